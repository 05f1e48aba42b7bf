/*
 * Passes the directory walks the running platform's constants, from which they take their open
 * flags.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryOpenOptions.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

namespace Veltor::Yarv2 {

bool DirectoryOpenOptions::Query(PlatformConstants& options) noexcept { return GetCurrentPlatformConstants(options); }

} // namespace Veltor::Yarv2
