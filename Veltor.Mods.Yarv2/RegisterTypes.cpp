#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnershipConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttackConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeamConfig.h"
#include "Veltor.Mods.Yarv2/Control/TetheredConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/AspectCropImageWidget.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/SegmentBarWidget.h"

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
    // Carriers and their passengers.
    registry.Add<CarrierHoldConfig>();
    registry.Add<CarriedEntityConfig>();
    registry.Add<PortFireAttackConfig>();
    registry.Add<OccupantOwnershipConfig>();
    // Flying bodies.
    registry.Add<AltitudeComponentConfig>();
    // Tethers between entities.
    registry.Add<TetherBeamConfig>();
    registry.Add<TetheredConfig>();
    // Interface widgets.
    registry.Add<AspectCropImageWidget>();
    registry.Add<SegmentBarWidget>();
}

} // namespace Veltor::Yarv2
