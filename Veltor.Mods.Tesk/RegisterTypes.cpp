#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Tesk/Formats/ContainerProbes.h"
#include "Veltor.Mods.Tesk/Formats/IsoTileFileLoader.h"
#include "Veltor.Mods.Tesk/Formats/LegacyArchiveLoader.h"
#include "Veltor.Mods.Tesk/Formats/LegacyAudioSoundLoader.h"
#include "Veltor.Mods.Tesk/Formats/SpriteFileALoader.h"
#include "Veltor.Mods.Tesk/Formats/TileFileLoaders.h"
#include "Veltor.Mods.Tesk/Rules/AirDeliveryComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/AlphaRampPaletteConfig.h"
#include "Veltor.Mods.Tesk/Rules/AnimatedStateComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/ConnectedResourceRendererConfig.h"
#include "Veltor.Mods.Tesk/Rules/AppearanceOverrideBodyConfig.h"
#include "Veltor.Mods.Tesk/Rules/CarriedEntityDisplayConfig.h"
#include "Veltor.Mods.Tesk/Rules/EventOverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Rules/NotifySequenceConfig.h"
#include "Veltor.Mods.Tesk/Rules/OverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Rules/ValueOverrideConfig.h"
#include "Veltor.Mods.Tesk/Rules/ConditionSequenceConfig.h"
#include "Veltor.Mods.Tesk/Rules/CooldownComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/CounterComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/EffectLauncherConfig.h"
#include "Veltor.Mods.Tesk/Rules/EntityCellTargetComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/FacingSequencePairConfig.h"
#include "Veltor.Mods.Tesk/Rules/GroupRelocationAbilityConfig.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/FootprintOverlayComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/LinkedEditorResourceLayerConfig.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelAlternatePartsConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelBarrelPartConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelPreviewPartConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Rules/ModelTurretPartConfig.h"
#include "Veltor.Mods.Tesk/Rules/PatternPaletteConfig.h"
#include "Veltor.Mods.Tesk/Rules/PercentSequenceConfig.h"
#include "Veltor.Mods.Tesk/Rules/ResourceCellEffectSpawnerConfig.h"
#include "Veltor.Mods.Tesk/Rules/SlopeDecorationLayerConfig.h"
#include "Veltor.Mods.Tesk/Rules/TargetMarkerLauncherConfig.h"
#include "Veltor.Mods.Tesk/Rules/VoxelBodyConfig.h"
#include "Veltor.Mods.Tesk/Rules/TableFacedSequenceLoader.h"
#include "Veltor.Mods.Tesk/Rules/TableFacedSequenceVariantLoader.h"
#include "Veltor.Mods.Tesk/Rules/VoxelNormalsPaletteConfig.h"
#include "Veltor.Mods.Tesk/Rules/HoldingAttackComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/StrikingAttackComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/ToggledPowerProviderConfig.h"
#include "Veltor.Mods.Tesk/Rules/RangeLimitedBehaviourConfig.h"
#include "Veltor.Mods.Tesk/Rules/TimedSelfEffectComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/CellReachConfig.h"

namespace Veltor::Tesk {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<LegacyArchiveLoader>();
    registry.Add<ContainerProbes>();
    registry.Add<SpriteFileALoader>();
    registry.Add<TileTemplateFileLoader>();
    registry.Add<TileFileLoader>();
    registry.Add<IsoTileFileLoader>();
    registry.Add<LegacyAudioSoundLoader>();
    registry.Add<LinkedResourceLayerConfig>();
    registry.Add<LinkedEditorResourceLayerConfig>();
    registry.Add<SlopeDecorationLayerConfig>();
    registry.Add<ConnectedResourceRendererConfig>();
    registry.Add<ResourceCellEffectSpawnerConfig>();
    registry.Add<PatternPaletteConfig>();
    registry.Add<AlphaRampPaletteConfig>();
    registry.Add<AnimatedStateComponentConfig>();
    registry.Add<VoxelNormalsPaletteConfig>();
    registry.Add<ModelRendererConfig>();
    registry.Add<ModelSequenceCacheConfig>();
    registry.Add<VoxelBodyConfig>();
    registry.Add<ModelBodyPartConfig>();
    registry.Add<ModelPreviewPartConfig>();
    registry.Add<ModelTurretPartConfig>();
    registry.Add<ModelBarrelPartConfig>();
    registry.Add<ModelAlternatePartsConfig>();
    registry.Add<CooldownComponentConfig>();
    registry.Add<CounterComponentConfig>();
    registry.Add<EntityCellTargetComponentConfig>();
    registry.Add<NameListComponentConfig>();
    registry.Add<GroupRelocationAbilityConfig>();
    registry.Add<TableFacedSequenceLoader>();
    registry.Add<TableFacedSequenceVariantLoader>();
    registry.Add<FootprintOverlayComponentConfig>();
    registry.Add<AirDeliveryComponentConfig>();
    registry.Add<TargetMarkerLauncherConfig>();
    registry.Add<EffectLauncherConfig>();
    registry.Add<FacingSequencePairConfig>();
    registry.Add<PercentSequenceConfig>();
    registry.Add<ConditionSequenceConfig>();
    registry.Add<CarriedEntityDisplayConfig>();
    registry.Add<AppearanceOverrideBodyConfig>();
    registry.Add<OverlayAnimationConfig>();
    registry.Add<EventOverlayAnimationConfig>();
    registry.Add<NotifySequenceConfig>();
    registry.Add<ValueOverrideConfig>();
    registry.Add<HoldingAttackComponentConfig>();
    registry.Add<StrikingAttackComponentConfig>();
    registry.Add<ToggledPowerProviderConfig>();
    registry.Add<RangeLimitedBehaviourConfig>();
    registry.Add<TimedSelfEffectComponentConfig>();
    registry.Add<CellReachConfig>();
}

} // namespace Veltor::Tesk
