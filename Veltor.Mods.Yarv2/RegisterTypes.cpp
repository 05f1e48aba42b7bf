#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Yarv2/Carrying/AiUnloadModuleConfig.h"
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
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFramesConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/CellOverlayConfig.h"
#include "Veltor.Mods.Yarv2/Effects/PaletteFlashConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Packages/IndexedPackageProbe.h"
#include "Veltor.Mods.Yarv2/Packages/RejectingPackageProbe.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlArcConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/CarrierPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/ChildPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/SlotPipsConfig.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwnerConfig.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifierConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBodyConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimationConfig.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManagerConfig.h"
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
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPowerConfig.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/AspectCropImageWidget.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/SegmentBarWidget.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarPanel.h"
#include "Veltor.Mods.Yarv2/UI/LoadScreens/HintLoadScreen.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/ViewDragScrollWidget.h"
#include "Veltor.Mods.Yarv2/UI/Logics/CommandToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/GlobalToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/ItemBarCommandsLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/LocalToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/RandomPickLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/RandomTextSection.h"
#include "Veltor.Mods.Yarv2/UI/Logics/SelectionBarLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/SettingToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/TemplateOpenLogic.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffectsConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelayConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManagerConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReportConfig.h"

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
    // The computer players' unloading of their carriers.
    registry.Add<AiUnloadModuleConfig>();
    // Flying bodies.
    registry.Add<AltitudeComponentConfig>();
    // Tethers between entities.
    registry.Add<TetherBeamConfig>();
    registry.Add<TetheredConfig>();
    // Package loaders content can list: audio banks, refused legacy files.
    registry.Add<IndexedPackageProbe>();
    registry.Add<RejectingPackageProbe>();
    // Contaminated ground.
    registry.Add<CellContaminationLayerConfig>();
    registry.Add<ContaminationWarhead>();
    registry.Add<ContaminationDamageConfig>();
    // Idle gatherers.
    registry.Add<ResourceSeekerConfig>();
    registry.Add<ResourceIdleWatchConfig>();
    // Control links and their arcs.
    registry.Add<ControlSourceConfig>();
    registry.Add<ControlledEntityConfig>();
    registry.Add<ControlArcConfig>();
    // Pip rows over holders.
    registry.Add<ChildPipsConfig>();
    registry.Add<ControlPipsConfig>();
    registry.Add<SlotPipsConfig>();
    registry.Add<CarrierPipsConfig>();
    // Concealment with an apparent owner.
    registry.Add<ConcealmentConfig>();
    registry.Add<ApparentOwnerConfig>();
    // Sprite animations: disguises, overlays and notifying bodies.
    registry.Add<DisguiseBodyConfig>();
    registry.Add<OverlayAnimationConfig>();
    registry.Add<BodyAnimationNotifierConfig>();
    // Contact attacks and the slots they occupy.
    registry.Add<OccupantSlotConfig>();
    registry.Add<ContactFlagAttackConfig>();
    // Jumps to cells and flags granted to children.
    registry.Add<PendingCellMoveConfig>();
    registry.Add<AiJumpManagerConfig>();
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
    // Beam and bolt shots.
    registry.Add<ZigzagBoltProjectileConfig>();
    registry.Add<WaveBeamProjectileConfig>();
    registry.Add<ArcBeamProjectileConfig>();
    // Weapons that go off by themselves.
    registry.Add<PeriodicWeaponConfig>();
    // The weapon storm and its screen flash.
    registry.Add<WeaponStormPowerConfig>();
    registry.Add<PaletteFlashConfig>();
    // Overlays and model animations.
    registry.Add<CellOverlayConfig>();
    registry.Add<AirborneModelFramesConfig>();
    // Interface widgets.
    registry.Add<AspectCropImageWidget>();
    registry.Add<SegmentBarWidget>();
    // The item bar and the load screen with hints.
    registry.Add<ItemBarPanel>();
    registry.Add<HintLoadScreen>();
    registry.Add<ViewDragScrollWidget>();
    // The small button logics and the texts the random label picks from.
    registry.Add<CommandToggleLogic>();
    registry.Add<GlobalToggleLogic>();
    registry.Add<SettingToggleLogic>();
    registry.Add<TemplateOpenLogic>();
    registry.Add<LocalToggleLogic>();
    registry.Add<RandomPickLogic>();
    registry.Add<RandomTextSection>();
    registry.Add<SelectionBarLogic>();
    registry.Add<ItemBarCommandsLogic>();
    // Ground movers that mark both ends of their moves.
    registry.Add<OriginDestinationEffectsConfig>();
    // Child types handed on to a gatherer's replacement.
    registry.Add<InitRelayConfig>();
    // The unattended scenario runner, started when a local match is shown.
    registry.Add<ScenarioManagerConfig>();
    // The name a flight runner's probe reports when it arrives.
    registry.Add<ProbeArrivalReportConfig>();
}

} // namespace Veltor::Yarv2
