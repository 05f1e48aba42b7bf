/*
 * Gives the type registry one registration function for each module, under the module's name.
 * RegisterAllTypes only hands over function addresses; each function adds its own module's
 * classes.
 */
#include "Veltor.iOS/RegisterTypes.h"

#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"
#include "Veltor.Platforms.Default/RegisterTypes.h"

namespace Veltor::iOS {

// Needed even while it is empty, because RegisterAllTypes passes its address for the "Veltor.iOS"
// module.
void RegisterTypes(TypeRegistry& registry) {
    (void)registry; // no creatable classes yet
}

void RegisterAllTypes(TypeRegistry& registry) {
    // Each module under the name content lists it by (manifest CodeModules).
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    // The order is part of the contract: lower modules come before those built on them.
    registry.AddModule("Veltor.Platforms.Default", &Veltor::Platforms::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &Veltor::Common::RegisterTypes);
    registry.AddModule("Veltor.Mods.Tesk", &Veltor::Tesk::RegisterTypes);
    registry.AddModule("Veltor.Mods.Yarv2", &Veltor::Yarv2::RegisterTypes);
    registry.AddModule("Veltor.iOS", &Veltor::iOS::RegisterTypes);
}

} // namespace Veltor::iOS
