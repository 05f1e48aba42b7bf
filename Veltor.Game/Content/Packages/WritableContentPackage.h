#pragma once

#include "Veltor.Game/Content/Packages/ContentPackage.h"

#include <cstdint>
#include <span>

namespace Veltor {

// A package whose files can be created, replaced and deleted. The package
// base is virtual, so that a writable kind of an existing package (a zip
// package kept in memory and written back) is one package.
class WritableContentPackage : public virtual ContentPackage {
public:
    // Creates or replaces the named file with the bytes.
    virtual void Update(std::string_view name, std::span<const uint8_t> bytes) = 0;
    virtual void Delete(std::string_view name) = 0;
};

} // namespace Veltor
