/*
 * Fills a caller's TypeRegistry with a fixed list of classes, one Add call for each. The classes
 * are given as template arguments, so a misspelt or removed class stops the build instead of
 * failing when content is loaded. Nothing is registered by static initialisers here: the registry
 * gains these entries only when RegisterTypes runs, so that has to happen before content naming
 * them is resolved through it.
 */
#include "Veltor.Game/RegisterTypes.h"

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Application/SampleLoadScreen.h"
#include "Veltor.Game/Content/RetailImport/ContentStatusProbe.h"
#include "Veltor.Game/Content/Packages/DefaultLoader.h"
#include "Veltor.Game/Content/Manifest/DefinitionLoaderSection.h"
#include "Veltor.Game/Content/Manifest/MapFoldersSection.h"
#include "Veltor.Game/Content/Manifest/NodeBackedSection.h"
#include "Veltor.Game/Graphics/DepthSection.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Hosting/ConsoleHostLog.h"
#include "Veltor.Game/Hosting/ServerAdvertisingSection.h"
#include "Veltor.Game/Hosting/ServerExtensionsSection.h"
#include "Veltor.Game/Presentation/ScreenShakerConfig.h"
#include "Veltor.Game/Services/CallbackWidget.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

namespace Veltor {

// The function keeps no state and has no guard against repetition, so a second call with the same
// registry repeats every Add. A new class that content must name needs its header above and its
// own line here; including the header alone registers nothing.
void RegisterTypes(TypeRegistry& registry) {
    registry.Add<NodeBackedSectionA>();
    registry.Add<NodeBackedSectionB>();
    registry.Add<DefaultLoader>();
    registry.Add<DefinitionLoaderSection>();
    registry.Add<AuxiliaryLoaderSection>();
    registry.Add<MapFoldersSection>();
    registry.Add<CallbackWidget>();
    registry.Add<ContainerWidget>();
    registry.Add<ConsoleHostLog>();
    registry.Add<ServerAdvertisingSection>();
    registry.Add<ServerExtensionsSection>();
    registry.Add<OwnerInit>();
    registry.Add<VisibilityLayerConfig>();
    registry.Add<FrozenImageLayerConfig>();
    registry.Add<SpeedSection>();
    registry.Add<FontsSection>();
    registry.Add<DepthSection>();
    registry.Add<ScreenShakerConfig>();
    registry.Add<SampleLoadScreen>();
    registry.Add<PassiveInputMode>();
    registry.Add<ContentStatusProbe>();
    registry.Add<WeaponDefinition>();
}

} // namespace Veltor
