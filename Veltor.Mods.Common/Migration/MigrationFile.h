#pragma once

// One data-tree file a migration run loaded: the package it is written back
// to, its name inside that package and its top-level entries, edited in
// place. Entries that live inside another file of the run (a map section's
// inline entries, saved with the map's description file) have no package;
// their list is the one inside that file's tree, which it keeps alive.

#include "Veltor.Game/DataTree/MutableTextEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class WritableContentPackage;
}

namespace Veltor::Common {

struct MigrationFile {
    std::shared_ptr<WritableContentPackage> Package;
    std::string FileName;
    // Never null.
    std::shared_ptr<std::vector<MutableTextEntry>> EntryList;

    std::vector<MutableTextEntry>& Entries() const noexcept { return *EntryList; }
};

} // namespace Veltor::Common
