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
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLinkConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/HeldReferenceConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProviderConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturnConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggleConfig.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargetingConfig.h"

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
    // Jumps to cells and flags granted to children.
    registry.Add<PendingCellMoveConfig>();
    registry.Add<ChildFlagGranterConfig>();
    // Creators and what happens on death.
    registry.Add<CreatorLinkConfig>();
    registry.Add<DeathDetonationConfig>();
    registry.Add<DeathSpawnConfig>();
    registry.Add<ParentReturnConfig>();
    registry.Add<InitFlagProviderConfig>();
    registry.Add<ProvidedFlagInit>();
    registry.Add<HeldReferenceConfig>();
    // Timed deploys.
    registry.Add<TimedDeployConfig>();
    // Idle entities and the participant's repair switch.
    registry.Add<AutoServiceToggleConfig>();
    registry.Add<IdleNearbyTargetingConfig>();
}

} // namespace Veltor::Yarv2
