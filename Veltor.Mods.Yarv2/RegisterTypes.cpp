#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

namespace Veltor::Yarv2 {

void RegisterTypes(TypeRegistry& registry) {
    // Parents owning child entities.
    registry.Add<ChildSpawnerConfig>();
    registry.Add<OffsetChildSpawnerConfig>();
    registry.Add<DockingChildSpawnerConfig>();
    registry.Add<OffsetLaunchingSpawnerConfig>();
    registry.Add<ChildLinkConfig>();
    registry.Add<OffsetChildLinkConfig>();
    registry.Add<ReturningChildLinkConfig>();
}

} // namespace Veltor::Yarv2
