#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"

namespace Veltor::Yarv2 {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

} // namespace Veltor::Yarv2
