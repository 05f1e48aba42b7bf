#include "Veltor.Game/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"

namespace Veltor {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // the engine core has no creatable classes yet
}

} // namespace Veltor
