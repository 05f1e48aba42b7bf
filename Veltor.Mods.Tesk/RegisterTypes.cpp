/*
 * Registers this module's loaders, rule configs and interface logic classes with the registry the
 * caller passes in, one template call per class. The function keeps no state and no call uses the
 * result of another; everything it does ends up in that registry. For components with separate
 * config and runtime classes, such as AiToggledChargeManagerConfig and AirDeliveryComponentConfig,
 * it is the config that is listed. The runtime object is made later by the config's Create, so it
 * needs no entry here. Content that names one of these classes therefore depends on this call
 * having been made first.
 */
#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Tesk/Formats/Containers/ContainerProbes.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFileLoader.h"
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveLoader.h"
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSoundLoader.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileALoader.h"
#include "Veltor.Mods.Tesk/Formats/Frames/TileFileLoaders.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/AlphaRampPaletteConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBodyConfig.h"
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplayConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequenceConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverrideConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequenceConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/AiRelocationManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncherConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePairConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbilityConfig.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponentConfig.h"
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayerConfig.h"
#include "Veltor.Mods.Tesk/UI/RelocationCommandsLogic.h"
#include "Veltor.Mods.Tesk/Rules/LinkedHarvestNoticeConfig.h"
#include "Veltor.Mods.Tesk/UI/TimedSelfEffectCommandsLogic.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePartsConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequenceConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawnerConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncherConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceLoader.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariantLoader.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/VoxelNormalsPaletteConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AiToggledChargeManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviourConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/CellReachConfig.h"

namespace Veltor::Tesk {

// A new class that content names takes two edits in this file: the include of its header and an
// Add line, since Add is instantiated with the class itself. Forgetting the Add line still
// compiles, so the gap shows only once content asks for the class. A runtime component made by a
// config's Create is not added; its config is.
void RegisterTypes(TypeRegistry& registry) {
    // The first seven entries come from the Formats folders: the archive loader, the container
    // probes, and the loaders for sprites, tiles and sound.
    registry.Add<LegacyArchiveLoader>();
    registry.Add<ContainerProbes>();
    registry.Add<SpriteFileALoader>();
    // This class and the next have no include of their own name above; their header is the shared
    // TileFileLoaders.h. Splitting that header means changing the include list too.
    registry.Add<TileTemplateFileLoader>();
    registry.Add<TileFileLoader>();
    registry.Add<IsoTileFileLoader>();
    registry.Add<LegacyAudioSoundLoader>();
    // The rules layer and its editor counterpart are separate classes from separate folders, Rules
    // and UI, and each needs its own entry.
    registry.Add<LinkedResourceLayerConfig>();
    registry.Add<LinkedEditorResourceLayerConfig>();
    registry.Add<SlopeDecorationLayerConfig>();
    registry.Add<ConnectedResourceRendererConfig>();
    registry.Add<ResourceCellEffectSpawnerConfig>();
    registry.Add<LinkedHarvestNoticeConfig>();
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
    registry.Add<AiRelocationManagerConfig>();
    // A logic class from the UI folder is registered itself, with no config class standing in for
    // it as with the components around it.
    registry.Add<RelocationCommandsLogic>();
    registry.Add<TableFacedSequenceLoader>();
    registry.Add<TableFacedSequenceVariantLoader>();
    registry.Add<FootprintOverlayComponentConfig>();
    // The methods of this config are defined in AirDeliveryComponent.cpp, together with the
    // component that its Create makes.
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
    // Registering this config is enough for the computer participant's module: its Create builds
    // the AiToggledChargeManager. The timed self-effect manager below has a separate config and
    // entry.
    registry.Add<AiToggledChargeManagerConfig>();
    registry.Add<RangeLimitedBehaviourConfig>();
    registry.Add<TimedSelfEffectComponentConfig>();
    registry.Add<AiSelfEffectManagerConfig>();
    // Like RelocationCommandsLogic, this is a logic class listed directly. The config of the
    // similarly named component is a separate entry above.
    registry.Add<TimedSelfEffectCommandsLogic>();
    registry.Add<CellReachConfig>();
}

} // namespace Veltor::Tesk
