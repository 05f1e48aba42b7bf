/*
 * Registers the configuration and init classes of cargo holds, passengers, bounties and capture
 * rewards in one call.
 */
#include "Veltor.Mods.Common/Transport/Cargo/CargoTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Economy/CaptureRewardConfig.h"
#include "Veltor.Mods.Common/Economy/KillBountyConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoNamesInit.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

namespace Veltor::Common {

// CargoHold itself is not added here, because CargoHoldConfig::Create constructs it directly; a
// further configuration class in this group needs its own line.
void RegisterCargoTypes(TypeRegistry& registry) {
    registry.Add<CargoHoldConfig>();
    registry.Add<CargoNamesInit>();
    registry.Add<PassengerWeightConfig>();
    registry.Add<KillBountyConfig>();
    registry.Add<CaptureRewardConfig>();
    registry.Add<EventSourceComponentConfig>();
}

} // namespace Veltor::Common
