#include "Veltor.iOS/RegisterTypes.h"

#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"
#include "Veltor.Platforms.Default/RegisterTypes.h"

namespace Veltor::iOS {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

void RegisterAllTypes(TypeRegistry& registry) {
    Veltor::RegisterTypes(registry);
    Veltor::Platforms::RegisterTypes(registry);
    Veltor::Common::RegisterTypes(registry);
    Veltor::Tesk::RegisterTypes(registry);
    Veltor::Yarv2::RegisterTypes(registry);
    Veltor::iOS::RegisterTypes(registry);
}

} // namespace Veltor::iOS
