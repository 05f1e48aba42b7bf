/*
 * Maps a platform name to a new PlatformService owned by the caller; the match is exact, including
 * case.
 */
#include "Veltor.Platforms.Default/PlatformBackends.h"

#include "Veltor.Platforms.Default/PlatformService.h"

namespace Veltor::Platforms {

std::unique_ptr<PlatformApi> PlatformBackends::Create(std::string_view name) {
    if (name == DefaultName) return std::make_unique<PlatformService>();
    return nullptr;
}

} // namespace Veltor::Platforms
