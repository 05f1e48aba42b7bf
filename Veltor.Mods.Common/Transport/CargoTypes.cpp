/*
 * Adds the transport group's types to the registry in one call; a new type of this group needs its
 * own line here to be registered with them.
 */
#include "Veltor.Mods.Common/Transport/CargoTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Transport/CaptureRewardConfig.h"
#include "Veltor.Mods.Common/Transport/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/CargoNamesInit.h"
#include "Veltor.Mods.Common/Transport/EventSourceComponentConfig.h"
#include "Veltor.Mods.Common/Transport/KillBountyConfig.h"
#include "Veltor.Mods.Common/Transport/PassengerWeightConfig.h"

namespace Veltor::Common {

void RegisterCargoTypes(TypeRegistry& registry) {
    // Add takes the type as a template argument, so its header must be included above.
    registry.Add<CargoHoldConfig>();
    registry.Add<CargoNamesInit>();
    registry.Add<PassengerWeightConfig>();
    registry.Add<KillBountyConfig>();
    registry.Add<CaptureRewardConfig>();
    registry.Add<EventSourceComponentConfig>();
}

} // namespace Veltor::Common
