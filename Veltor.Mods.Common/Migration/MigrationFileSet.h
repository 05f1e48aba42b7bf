#pragma once

// The files of one migration run, in the order they were loaded; files are
// appended, never reordered.

#include "Veltor.Mods.Common/Migration/MigrationFile.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentPackage;
}

namespace Veltor::Common {

class MigrationFileSet {
public:
    // NullReferenceError for a file without an entry list.
    void Add(MigrationFile file);
    void Append(const MigrationFileSet& other);
    // Whether a file of that package object and that name is in the set.
    bool Contains(const ContentPackage* package, std::string_view fileName) const noexcept;

    std::size_t Size() const noexcept { return files_.size(); }
    bool Empty() const noexcept { return files_.empty(); }
    const MigrationFile& operator[](std::size_t index) const { return files_.at(index); }
    std::vector<MigrationFile>::const_iterator begin() const noexcept { return files_.begin(); }
    std::vector<MigrationFile>::const_iterator end() const noexcept { return files_.end(); }

private:
    std::vector<MigrationFile> files_;
};

} // namespace Veltor::Common
