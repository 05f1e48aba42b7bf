#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"

namespace Veltor::Tesk {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

} // namespace Veltor::Tesk
