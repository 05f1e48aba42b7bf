#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"

namespace Veltor::Common {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

} // namespace Veltor::Common
