#pragma once

// The constants of every supported platform: Darwin on x64 and arm64, and
// Linux on x64 and arm64. The running platform's row is built from its own
// headers (the flag macros and `struct stat`); the other rows are data.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformIdentity.h"

namespace Veltor::Yarv2 {

// The row of the table; false and the all-zero value for a combination it
// does not list.
bool GetPlatformConstants(StoragePlatform platform, ProcessorArchitecture architecture,
                          PlatformConstants& constants) noexcept;
// The row of the running system and process.
bool GetCurrentPlatformConstants(PlatformConstants& constants) noexcept;

} // namespace Veltor::Yarv2
