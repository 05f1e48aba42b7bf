#pragma once

// Turns the name hashes of a legacy archive's index back into names. The
// prober asks it for the names an archive's entries may have and whether a
// hash is already named, so the built-in catalogue and a test's own table
// serve alike.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class EntryNameResolver {
public:
    virtual ~EntryNameResolver() = default;

    // True with the name for a hash of that algorithm of the archive index.
    virtual bool ResolveName(uint32_t hash, int32_t algorithm, std::string& name) const = 0;
    // Every name it can resolve, as the archive reader takes them.
    virtual const std::vector<std::string>& ResolvableNames() const = 0;
};

} // namespace Veltor::Yarv2
