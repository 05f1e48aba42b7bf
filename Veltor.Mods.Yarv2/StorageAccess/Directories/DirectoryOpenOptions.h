#pragma once

// The open flags of the directory walks: read-only, directories only, never
// through a link, never inherited by a child process.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

namespace Veltor::Yarv2 {

struct DirectoryOpenOptions {
    // Fills the options; false when the platform has none, and the walk
    // then fails.
    static bool Query(PlatformConstants& options) noexcept;
};

} // namespace Veltor::Yarv2
