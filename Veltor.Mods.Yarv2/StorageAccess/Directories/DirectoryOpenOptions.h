#pragma once

// The open flags of the directory walks: read-only, directories only, never
// through a link, never inherited by a child process; files also
// non-blocking, so that a FIFO planted in the store cannot stall the open
// (the walk refuses anything but a regular file right after).

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

namespace Veltor::Yarv2 {

struct DirectoryOpenOptions {
    // The running platform's constants; false when the platform has none,
    // and the walk then fails.
    static bool Query(PlatformConstants& options) noexcept;
};

} // namespace Veltor::Yarv2
