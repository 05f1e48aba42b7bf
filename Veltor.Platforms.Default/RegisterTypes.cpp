/*
 * Registers PlatformService as the one type this layer adds to the given TypeRegistry.
 */
#include "Veltor.Platforms.Default/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Platforms.Default/PlatformService.h"

namespace Veltor::Platforms {

void RegisterTypes(TypeRegistry& registry) { registry.Add<PlatformService>(); }

} // namespace Veltor::Platforms
