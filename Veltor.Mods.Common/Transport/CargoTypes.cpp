#include "Veltor.Mods.Common/Transport/CargoTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Transport/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/CargoNamesInit.h"
#include "Veltor.Mods.Common/Transport/PassengerWeightConfig.h"

namespace Veltor::Common {

void RegisterCargoTypes(TypeRegistry& registry) {
    registry.Add<CargoHoldConfig>();
    registry.Add<CargoNamesInit>();
    registry.Add<PassengerWeightConfig>();
}

} // namespace Veltor::Common
