#include "Veltor.Platforms.Default/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"

namespace Veltor::Platforms {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

} // namespace Veltor::Platforms
