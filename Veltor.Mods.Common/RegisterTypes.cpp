#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiCaptureModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiDecisionDefaultsConfig.h"
#include "Veltor.Mods.Common/AI/AiDeployManagerConfig.h"
#include "Veltor.Mods.Common/AI/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/AI/AiRepairModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiResponseModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/AI/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/AI/RandomFlagGrant.h"
#include "Veltor.Mods.Common/AI/SquadStateRegistration.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"
#include "Veltor.Mods.Common/Abilities/DirectionMarkerWidget.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/AddResourceImpact.h"
#include "Veltor.Mods.Common/Combat/AirborneAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Combat/AreaDamageImpact.h"
#include "Veltor.Mods.Common/Combat/AttackEventSourceConfig.h"
#include "Veltor.Mods.Common/Combat/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Combat/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Combat/BallisticProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/ChargedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/ClusterImpact.h"
#include "Veltor.Mods.Common/Combat/ConditionMarkerComponentConfig.h"
#include "Veltor.Mods.Common/Combat/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Combat/CrushSeekerConfig.h"
#include "Veltor.Mods.Common/Combat/DroppedBombProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Combat/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Combat/EngagedProgressBar.h"
#include "Veltor.Mods.Common/Combat/EngagerColorFlash.h"
#include "Veltor.Mods.Common/Combat/EngagingProgressBar.h"
#include "Veltor.Mods.Common/Combat/ExperienceInit.h"
#include "Veltor.Mods.Common/Combat/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/FacingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/FeedbackImpact.h"
#include "Veltor.Mods.Common/Combat/FlashEntitiesImpact.h"
#include "Veltor.Mods.Common/Combat/GrantFlagImpact.h"
#include "Veltor.Mods.Common/Combat/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/HealthConfig.h"
#include "Veltor.Mods.Common/Combat/HealthInit.h"
#include "Veltor.Mods.Common/Combat/HealthPercentDamageImpact.h"
#include "Veltor.Mods.Common/Combat/HelixBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Combat/HitShapeCircle.h"
#include "Veltor.Mods.Common/Combat/HitShapeComponent.h"
#include "Veltor.Mods.Common/Combat/HitShapePolygon.h"
#include "Veltor.Mods.Common/Combat/HitShapeRectangle.h"
#include "Veltor.Mods.Common/Combat/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/KillExperienceConfig.h"
#include "Veltor.Mods.Common/Combat/LineFlashProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/MapPreviewColourConfig.h"
#include "Veltor.Mods.Common/Combat/MarkCellsImpact.h"
#include "Veltor.Mods.Common/Combat/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Combat/OwnerChangeImpact.h"
#include "Veltor.Mods.Common/Combat/ParticipantExperience.h"
#include "Veltor.Mods.Common/Combat/ProjectileBlockerConfig.h"
#include "Veltor.Mods.Common/Combat/ReactionTypes.h"
#include "Veltor.Mods.Common/Combat/RelationEventReactor.h"
#include "Veltor.Mods.Common/Combat/RemoveResourceImpact.h"
#include "Veltor.Mods.Common/Combat/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Combat/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/SpawnEffectImpact.h"
#include "Veltor.Mods.Common/Combat/StartStanceValue.h"
#include "Veltor.Mods.Common/Combat/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/TargetDamageImpact.h"
#include "Veltor.Mods.Common/Combat/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Combat/Targetable.h"
#include "Veltor.Mods.Common/Combat/TimedAmmoReload.h"
#include "Veltor.Mods.Common/Combat/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/TravellingBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/WanderAttackConfig.h"
#include "Veltor.Mods.Common/Combat/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Combat/WorldSettingImpact.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommandConfig.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/EntityKindConfig.h"
#include "Veltor.Mods.Common/Commands/ExitWaypointsConfig.h"
#include "Veltor.Mods.Common/Commands/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Commands/HoldBoardingRelayConfig.h"
#include "Veltor.Mods.Common/Commands/HostMendableConfig.h"
#include "Veltor.Mods.Common/Commands/HostMendableNearConfig.h"
#include "Veltor.Mods.Common/Commands/HostMenderConfig.h"
#include "Veltor.Mods.Common/Commands/LevelUpTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/MendCommandConfig.h"
#include "Veltor.Mods.Common/Commands/MendableTargetConfig.h"
#include "Veltor.Mods.Common/Commands/MoveRelayConfig.h"
#include "Veltor.Mods.Common/Commands/NamedTargetRelayConfig.h"
#include "Veltor.Mods.Common/Commands/PassageEndpointsConfig.h"
#include "Veltor.Mods.Common/Commands/PassageIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/PassageRelayConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectCommandConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectedTargetConfig.h"
#include "Veltor.Mods.Common/Commands/QueuedFollowUpRelayConfig.h"
#include "Veltor.Mods.Common/Commands/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Commands/SellComponentConfig.h"
#include "Veltor.Mods.Common/Commands/StructureRepairCommandConfig.h"
#include "Veltor.Mods.Common/Commands/TargetAcceptanceConfig.h"
#include "Veltor.Mods.Common/Commands/TransformToBoardConfig.h"
#include "Veltor.Mods.Common/Commands/TransformToCommandConfig.h"
#include "Veltor.Mods.Common/Commands/TransformToMoveConfig.h"
#include "Veltor.Mods.Common/Components/AcceptanceGateConfig.h"
#include "Veltor.Mods.Common/Components/AllyCrusherMarker.h"
#include "Veltor.Mods.Common/Components/AreaSourceComponent.h"
#include "Veltor.Mods.Common/Components/BaseOnlyComponentA.h"
#include "Veltor.Mods.Common/Components/BaseOnlyComponentB.h"
#include "Veltor.Mods.Common/Components/CaptureMorphComponentConfig.h"
#include "Veltor.Mods.Common/Components/CarrierDeliveredSpawnConfig.h"
#include "Veltor.Mods.Common/Components/BaseMarker.h"
#include "Veltor.Mods.Common/Components/CashEffect.h"
#include "Veltor.Mods.Common/Components/CellPresenceCaptureConfig.h"
#include "Veltor.Mods.Common/Components/CellSharer.h"
#include "Veltor.Mods.Common/Components/ChanceSpawnComponent.h"
#include "Veltor.Mods.Common/Components/ClassFilteredCrushable.h"
#include "Veltor.Mods.Common/Components/ClassSetComponent.h"
#include "Veltor.Mods.Common/Components/ConcealMapEffect.h"
#include "Veltor.Mods.Common/Components/ConditionalTagComponent.h"
#include "Veltor.Mods.Common/Components/ConditionalValueProvider.h"
#include "Veltor.Mods.Common/Components/CrushableComponentConfig.h"
#include "Veltor.Mods.Common/Components/DelayedKillComponent.h"
#include "Veltor.Mods.Common/Components/DelayedRegistrationConfig.h"
#include "Veltor.Mods.Common/Components/DelayedRemoval.h"
#include "Veltor.Mods.Common/Components/DuplicateCollectorEffect.h"
#include "Veltor.Mods.Common/Components/EffectiveOwnerInit.h"
#include "Veltor.Mods.Common/Components/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Components/ExitPointConfig.h"
#include "Veltor.Mods.Common/Components/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Components/FactionInit.h"
#include "Veltor.Mods.Common/Components/FlagGrantEffect.h"
#include "Veltor.Mods.Common/Components/Flags/CommandFlagToggle.h"
#include "Veltor.Mods.Common/Components/Flags/ConditionFlags.h"
#include "Veltor.Mods.Common/Components/Flags/CreationFlags.h"
#include "Veltor.Mods.Common/Components/Flags/DamageStateFlag.h"
#include "Veltor.Mods.Common/Components/Flags/FactionFlag.h"
#include "Veltor.Mods.Common/Components/Flags/FlagToggle.h"
#include "Veltor.Mods.Common/Components/Flags/FlagWhileEnabled.h"
#include "Veltor.Mods.Common/Components/Flags/HealthRangeFlag.h"
#include "Veltor.Mods.Common/Components/Flags/LayerFlags.h"
#include "Veltor.Mods.Common/Components/Flags/LingeringEventFlag.h"
#include "Veltor.Mods.Common/Components/Flags/NoticeFlags.h"
#include "Veltor.Mods.Common/Components/Flags/OtherPartyFlags.h"
#include "Veltor.Mods.Common/Components/Flags/OwnerFlags.h"
#include "Veltor.Mods.Common/Components/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Components/Flags/ProximityFlagGranter.h"
#include "Veltor.Mods.Common/Components/Flags/RandomFlagSpread.h"
#include "Veltor.Mods.Common/Components/Flags/SourceEventFlag.h"
#include "Veltor.Mods.Common/Components/Flags/StackingAttackFlag.h"
#include "Veltor.Mods.Common/Components/Flags/TerrainTypeFlag.h"
#include "Veltor.Mods.Common/Components/Flags/TimedEventFlag.h"
#include "Veltor.Mods.Common/Components/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Components/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Components/FootprintSpawnComponentConfig.h"
#include "Veltor.Mods.Common/Components/FullHealEffect.h"
#include "Veltor.Mods.Common/Components/HealthSupplyModifier.h"
#include "Veltor.Mods.Common/Components/InitialValueConfig.h"
#include "Veltor.Mods.Common/Components/IntegerInit.h"
#include "Veltor.Mods.Common/Components/KindFilter.h"
#include "Veltor.Mods.Common/Components/LandingOutcome.h"
#include "Veltor.Mods.Common/Components/LevelUpEffect.h"
#include "Veltor.Mods.Common/Components/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Components/LinePiece.h"
#include "Veltor.Mods.Common/Components/LocationInit.h"
#include "Veltor.Mods.Common/Components/MarkerComponentA.h"
#include "Veltor.Mods.Common/Components/MarkerComponentB.h"
#include "Veltor.Mods.Common/Components/NamedComponent.h"
#include "Veltor.Mods.Common/Components/OneShotSpawnerConfig.h"
#include "Veltor.Mods.Common/Components/OtherEntityMorphComponentConfig.h"
#include "Veltor.Mods.Common/Components/OwnerFateSwitch.h"
#include "Veltor.Mods.Common/Components/OwnerLoanComponent.h"
#include "Veltor.Mods.Common/Components/ParticipantRepairConfig.h"
#include "Veltor.Mods.Common/Components/PartnerLinkComponent.h"
#include "Veltor.Mods.Common/Components/PassageBarrier.h"
#include "Veltor.Mods.Common/Components/PercentModifierConfig.h"
#include "Veltor.Mods.Common/Components/PickupBoxConfig.h"
#include "Veltor.Mods.Common/Components/PickupBoxCounter.h"
#include "Veltor.Mods.Common/Components/PickupEffectConfig.h"
#include "Veltor.Mods.Common/Components/ReinforcementEffect.h"
#include "Veltor.Mods.Common/Components/PlacementAreaSource.h"
#include "Veltor.Mods.Common/Components/PlacementProvider.h"
#include "Veltor.Mods.Common/Components/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Components/PlainTagComponent.h"
#include "Veltor.Mods.Common/Components/PresenceCapturerConfig.h"
#include "Veltor.Mods.Common/Components/RandomTurnComponent.h"
#include "Veltor.Mods.Common/Components/RangePresenceCaptureConfig.h"
#include "Veltor.Mods.Common/Components/RemainsSpawnComponent.h"
#include "Veltor.Mods.Common/Components/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Components/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Components/ResourceIntakeConfig.h"
#include "Veltor.Mods.Common/Components/ResourceSpreadComponent.h"
#include "Veltor.Mods.Common/Components/RevealMapEffect.h"
#include "Veltor.Mods.Common/Components/RuleOverrides.h"
#include "Veltor.Mods.Common/Components/SectionEntranceConfig.h"
#include "Veltor.Mods.Common/Components/SelfChargingToggleConfig.h"
#include "Veltor.Mods.Common/Components/ServiceHostCommandConfig.h"
#include "Veltor.Mods.Common/Components/ServiceNearProviderComponentConfig.h"
#include "Veltor.Mods.Common/Components/SoundTagComponent.h"
#include "Veltor.Mods.Common/Components/SpawnEntityEffect.h"
#include "Veltor.Mods.Common/Components/SpawnUnitsEffect.h"
#include "Veltor.Mods.Common/Components/SpawnPendingValue.h"
#include "Veltor.Mods.Common/Components/SpeechSetComponentConfig.h"
#include "Veltor.Mods.Common/Components/StorageCapacityComponent.h"
#include "Veltor.Mods.Common/Components/StorageFullNotice.h"
#include "Veltor.Mods.Common/Components/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Components/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Components/SupplyOutageFlagComponent.h"
#include "Veltor.Mods.Common/Components/SupplyUsageTooltip.h"
#include "Veltor.Mods.Common/Components/TagsInitValue.h"
#include "Veltor.Mods.Common/Components/TerrainDamageComponentConfig.h"
#include "Veltor.Mods.Common/Components/TimedHighlightListConfig.h"
#include "Veltor.Mods.Common/Components/TypeValueConfig.h"
#include "Veltor.Mods.Common/Components/TypedResourceStorage.h"
#include "Veltor.Mods.Common/Components/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Components/VariantFlagValue.h"
#include "Veltor.Mods.Common/Components/ViewerLineComponent.h"
#include "Veltor.Mods.Common/Components/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Components/WeaponEffect.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"
#include "Veltor.Mods.Common/Data/SmallHolders.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Data/ValueHolders.h"
#include "Veltor.Mods.Common/Editor/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Editor/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Editor/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"
#include "Veltor.Mods.Common/Match/ColourPickerConfig.h"
#include "Veltor.Mods.Common/Match/CrateSpawnerConfig.h"
#include "Veltor.Mods.Common/Match/DualMatchOptionConfig.h"
#include "Veltor.Mods.Common/Match/EntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Match/LobbyCheckboxGrantConfig.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"
#include "Veltor.Mods.Common/Match/MatchOptionConfig.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetupConfig.h"
#include "Veltor.Mods.Common/Match/RulesLobbyOptionConfig.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"
#include "Veltor.Mods.Common/Match/StartingUnitSet.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacerConfig.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"
#include "Veltor.Mods.Common/Movement/Actions/TwoPhaseModeInit.h"
#include "Veltor.Mods.Common/Movement/Actions/TwoPhaseTransitionConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AttackTurretConfig.h"
#include "Veltor.Mods.Common/Movement/Air/DockHostsConfig.h"
#include "Veltor.Mods.Common/Movement/Air/IdleLandingSpotConfig.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Movement/ElevatedCellLayerConfig.h"
#include "Veltor.Mods.Common/Movement/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Movement/FacingInit.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/FootprintSectionLayerConfig.h"
#include "Veltor.Mods.Common/Movement/FreePositionConfig.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/KeyedEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Movement/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/OffsetLayerMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderServiceConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphOverlay.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchOverlayConfig.h"
#include "Veltor.Mods.Common/Movement/SlideSpeedInit.h"
#include "Veltor.Mods.Common/Movement/SlotInit.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Movement/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Participants/CommandIssuerCheckConfig.h"
#include "Veltor.Mods.Common/Participants/DebugPrivilegeComponentConfig.h"
#include "Veltor.Mods.Common/Participants/DefeatObjectiveConfig.h"
#include "Veltor.Mods.Common/Participants/DeveloperOptionsConfig.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotifierConfig.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Participants/InertComponentConfig.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"
#include "Veltor.Mods.Common/Participants/NamedNumberConfig.h"
#include "Veltor.Mods.Common/Participants/ObjectLatchConfig.h"
#include "Veltor.Mods.Common/Participants/OptionGatedNameSetConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantCounterConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatisticsConfig.h"
#include "Veltor.Mods.Common/Participants/ShareOfProvidersConfig.h"
#include "Veltor.Mods.Common/Participants/ShareProviderConfig.h"
#include "Veltor.Mods.Common/Participants/StatisticsContributionConfig.h"
#include "Veltor.Mods.Common/Participants/TypedEventSourceConfig.h"
#include "Veltor.Mods.Common/Participants/ViewStateSaverConfig.h"
#include "Veltor.Mods.Common/Participants/WorkSpreaderConfig.h"
#include "Veltor.Mods.Common/Production/CarrierDeliveryProductionConfig.h"
#include "Veltor.Mods.Common/Production/EdgeDeliveredProductionConfig.h"
#include "Veltor.Mods.Common/Production/EdgeSpawnProductionConfig.h"
#include "Veltor.Mods.Common/Production/LevelGrantComponentConfig.h"
#include "Veltor.Mods.Common/Production/OptionPrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProductionPercentConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Production/ReplaceableComponent.h"
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"
#include "Veltor.Mods.Common/Production/RoundRobinProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/RoundRobinQueueConfig.h"
#include "Veltor.Mods.Common/Production/SpawnCellValue.h"
#include "Veltor.Mods.Common/Production/SpawnValues.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/Rendering/AmbientSoundEmitterConfig.h"
#include "Veltor.Mods.Common/Rendering/AnchoredDecorationConfig.h"
#include "Veltor.Mods.Common/Rendering/AnimatedPlacementPreviewConfig.h"
#include "Veltor.Mods.Common/Rendering/AnimationOnEventConfig.h"
#include "Veltor.Mods.Common/Rendering/AnimationWhileNotifiedConfig.h"
#include "Veltor.Mods.Common/Rendering/AttackNotifierConfig.h"
#include "Veltor.Mods.Common/Rendering/BitFlagComponentConfig.h"
#include "Veltor.Mods.Common/Rendering/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Rendering/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Rendering/CaptionDecoration.h"
#include "Veltor.Mods.Common/Rendering/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Rendering/ColourShiftConfig.h"
#include "Veltor.Mods.Common/Rendering/CombatDebugDisplayConfig.h"
#include "Veltor.Mods.Common/Rendering/CompositePreviewConfig.h"
#include "Veltor.Mods.Common/Rendering/ConcealmentConfig.h"
#include "Veltor.Mods.Common/Rendering/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Rendering/DamageNotifierConfig.h"
#include "Veltor.Mods.Common/Rendering/DelayedCommandNoticeConfig.h"
#include "Veltor.Mods.Common/Rendering/DestructionShakeComponent.h"
#include "Veltor.Mods.Common/Rendering/DestructionSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Rendering/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/Rendering/EffectEmitter.h"
#include "Veltor.Mods.Common/Rendering/EmbeddedFilePaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/FacingBodyAnimationConfig.h"
#include "Veltor.Mods.Common/Rendering/FacingOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/FadingPathMarkers.h"
#include "Veltor.Mods.Common/Rendering/FiringSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Rendering/FixedRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/FlaggedSequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/FlaggedSequenceRunnerConfig.h"
#include "Veltor.Mods.Common/Rendering/FlungPieceComponent.h"
#include "Veltor.Mods.Common/Rendering/FootprintOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/FootprintPreviewConfig.h"
#include "Veltor.Mods.Common/Rendering/GreyRampPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/HiddenUnlessExploredConfig.h"
#include "Veltor.Mods.Common/Rendering/HiddenUnlessVisibleConfig.h"
#include "Veltor.Mods.Common/Rendering/HighlightDecorationConfig.h"
#include "Veltor.Mods.Common/Rendering/ImageFilePaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/IndexRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Rendering/LinkedFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/MapMarkerConfig.h"
#include "Veltor.Mods.Common/Rendering/MapVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Rendering/MaxRadiusRingComponent.h"
#include "Veltor.Mods.Common/Rendering/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Rendering/MotionTrail.h"
#include "Veltor.Mods.Common/Rendering/OpeningOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/OrderLineDisplayConfig.h"
#include "Veltor.Mods.Common/Rendering/PaletteFileConfig.h"
#include "Veltor.Mods.Common/Rendering/PaletteHighlightCycle.h"
#include "Veltor.Mods.Common/Rendering/PaletteHighlightCycleConfig.h"
#include "Veltor.Mods.Common/Rendering/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Rendering/ParticipantHuePaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/ParticipantHueTableConfig.h"
#include "Veltor.Mods.Common/Rendering/ParticipantIndexRemapConfig.h"
#include "Veltor.Mods.Common/Rendering/ParticipantRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/ParticipantScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/ProgressBodyConfig.h"
#include "Veltor.Mods.Common/Rendering/RadiusRingComponent.h"
#include "Veltor.Mods.Common/Rendering/RandomAnimationPickerConfig.h"
#include "Veltor.Mods.Common/Rendering/RangeRingConfig.h"
#include "Veltor.Mods.Common/Rendering/RangeVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Rendering/RangedVisibilitySourceConfig.h"
#include "Veltor.Mods.Common/Rendering/RelationVisibilitySourceConfig.h"
#include "Veltor.Mods.Common/Rendering/RenderableTintConfig.h"
#include "Veltor.Mods.Common/Rendering/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Rendering/ScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/ScreenFlashEffectConfig.h"
#include "Veltor.Mods.Common/Rendering/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Rendering/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/Rendering/SequenceValueSourceConfig.h"
#include "Veltor.Mods.Common/Rendering/SettingHuePaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/SettingRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/ShaderValueTransitionConfig.h"
#include "Veltor.Mods.Common/Rendering/SolidColorPaletteConfig.h"
#include "Veltor.Mods.Common/Rendering/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Rendering/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Rendering/SpriteBodyVariantConfig.h"
#include "Veltor.Mods.Common/Rendering/StorageFillBodyConfig.h"
#include "Veltor.Mods.Common/Rendering/StorageFillOverlayConfig.h"
#include "Veltor.Mods.Common/Rendering/TextPaletteFileConfig.h"
#include "Veltor.Mods.Common/Rendering/WeaponFlashOverlayConfig.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponentConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"
#include "Veltor.Mods.Common/Spans/ExclusiveProducerMarkConfig.h"
#include "Veltor.Mods.Common/Spans/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPostConfig.h"
#include "Veltor.Mods.Common/Spans/ParentEntityInit.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Spans/RevealOnHitConfig.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencerConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPieceConfig.h"
#include "Veltor.Mods.Common/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Terrain/CellLookupComponentConfig.h"
#include "Veltor.Mods.Common/Terrain/FallingParticleLayerConfig.h"
#include "Veltor.Mods.Common/Terrain/HiddenCellTerrainConfig.h"
#include "Veltor.Mods.Common/Terrain/RestrictedTerrainOverlayConfig.h"
#include "Veltor.Mods.Common/Terrain/SightOverlayConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"
#include "Veltor.Mods.Common/Terrain/WorldTerrainLayerConfig.h"
#include "Veltor.Mods.Common/Transport/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/CargoTypes.h"
#include "Veltor.Mods.Common/Transport/CellEventRelay.h"
#include "Veltor.Mods.Common/Transport/FerryProviderConfig.h"
#include "Veltor.Mods.Common/Transport/FerryRequestConfig.h"
#include "Veltor.Mods.Common/Transport/HandlerSwitchConfig.h"
#include "Veltor.Mods.Common/Transport/IdleHostServiceConfig.h"
#include "Veltor.Mods.Common/Transport/LinkToEntityConfig.h"
#include "Veltor.Mods.Common/Transport/ResourceGathererConfig.h"
#include "Veltor.Mods.Common/Transport/StagedFlagComponent.h"
#include "Veltor.Mods.Common/UI/PaletteTabSyncConfig.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/World/AreaSourceRegistry.h"
#include "Veltor.Mods.Common/World/CommandOverlay.h"
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/FontSwitch.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"
#include "Veltor.Mods.Common/World/TriggerCellOverlay.h"
#include "Veltor.Mods.Common/World/WorldEventNoticesConfig.h"
#include "Veltor.Mods.Common/World/WorldUiLoaderConfig.h"

namespace Veltor::Common {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<BotControllerConfig>();
    registry.Add<AiTargetExclusionConfig>();
    registry.Add<AiBaseModuleConfig>();
    registry.Add<AiDecisionDefaultsConfig>();
    registry.Add<AiGathererManagerConfig>();
    registry.Add<AiSquadManagerConfig>();
    registry.Add<AiUnitBuilderConfig>();
    registry.Add<AiDeployManagerConfig>();
    registry.Add<AiChargeTimerModuleConfig>();
    registry.Add<AiRepairModuleConfig>();
    registry.Add<AiResponseModuleConfig>();
    registry.Add<AiCaptureModuleConfig>();
    registry.Add<RandomFlagGrantConfig>();
    RegisterSquadStates();
    registry.Add<TerrainTileSetLoader>();
    registry.Add<TerrainTileRendererConfig>();
    registry.Add<SightOverlayConfig>();
    registry.Add<TextCommandTableConfig>();
    registry.Add<CellDecorationLayerConfig>();
    registry.Add<CellLookupComponentConfig>();
    registry.Add<HiddenCellTerrainConfig>();
    registry.Add<RestrictedTerrainOverlayConfig>();
    registry.Add<WorldTerrainLayerConfig>();
    registry.Add<WavSoundLoader>();
    registry.Add<OggVorbisSoundLoader>();
    registry.Add<Mp3SoundLoader>();
    registry.Add<PngSheetLoader>();
    registry.Add<DdsSpriteLoader>();
    registry.Add<TgaSpriteLoader>();
    registry.Add<ShapeSheetLoader>();
    registry.Add<SpriteSequenceLoader>();
    registry.Add<InstallArchiveLoader>();
    registry.Add<ProjectileBlockerConfig>();
    registry.Add<ModelFrameConfig>();
    registry.Add<ExitPointConfig>();
    registry.Add<ExternalFlagGranterConfig>();
    registry.Add<DamageStateFlagConfig>();
    registry.Add<FlagWhileEnabledConfig>();
    registry.Add<StagedFlagComponentConfig>();
    registry.Add<CellEventRelayConfig>();
    registry.Add<LinkToEntityConfig>();
    registry.Add<FerryRequestConfig>();
    registry.Add<FerryProviderConfig>();
    registry.Add<IdleHostServiceConfig>();
    registry.Add<IdleLandingSpotConfig>();
    registry.Add<RelationEventReactorConfig>();
    registry.Add<EngageRuleConfig>();
    registry.Add<EngageableTypeProviderConfig>();
    registry.Add<EngagingProgressBarConfig>();
    registry.Add<EngagedProgressBarConfig>();
    registry.Add<EngagerColorFlashConfig>();
    registry.Add<BotTypeFlagConfig>();
    registry.Add<LingeringEventFlagConfig>();
    registry.Add<CombatantOwnerFlagConfig>();
    registry.Add<FactionFlagConfig>();
    registry.Add<HealthRangeFlagConfig>();
    registry.Add<TimedEventFlagConfig>();
    registry.Add<StoredResourcesFlagConfig>();
    registry.Add<SupplyStateFlagConfig>();
    registry.Add<DelayedKillComponentConfig>();
    registry.Add<StackingAttackFlagConfig>();
    registry.Add<FlagOnOtherPartyConfig>();
    registry.Add<FlagRelayToMembersConfig>();
    registry.Add<RandomFlagSpreadConfig>();
    registry.Add<FlagSpreadReceiverConfig>();
    registry.Add<ProximityFlagGranterConfig>();
    registry.Add<CommandFlagToggleConfig>();
    registry.Add<SelfChargingToggleConfig>();
    registry.Add<FlagToggleConfig>();
    registry.Add<FlagPerKeyComponentConfig>();
    registry.Add<SourceEventFlagConfig>();
    registry.Add<InitValueFlagConfig>();
    registry.Add<EnabledFlagConfig>();
    registry.Add<StateMaskFlagConfig>();
    registry.Add<TerrainTypeFlagConfig>();
    registry.Add<MapTerrainSetFlagConfig>();
    registry.Add<NotificationPairFlagConfig>();
    registry.Add<ExternalGrantRelayConfig>();
    registry.Add<LayerOneFlagConfig>();
    registry.Add<SubsurfaceLayerFlagConfig>();
    registry.Add<SpanSectionConfig>();
    registry.Add<SectionRepairSequencerConfig>();
    registry.Add<CellOwnerGridConfig>();
    registry.Add<CellClaimComponentConfig>();
    registry.Add<LinkedRepairPostConfig>();
    registry.Add<RaisedSpanPieceConfig>();
    registry.Add<TerrainSpanPieceConfig>();
    registry.Add<ExclusiveProducerMarkConfig>();
    registry.Add<GatheringPointConfig>();
    registry.Add<RevealOnHitConfig>();
    registry.Add<TerrainDamageComponentConfig>();
    RegisterReactionTypes(registry);
    RegisterCargoTypes(registry);
    registry.Add<TypeValueConfig>();
    registry.Add<TypeValueOverrideConfig>();
    registry.Add<GroundMoverConfig>();
    registry.Add<AirMoverConfig>();
    registry.Add<AttackTurretConfig>();
    registry.Add<TrackingAttackComponentConfig>();
    registry.Add<AirborneAttackComponentConfig>();
    registry.Add<FacingAttackComponentConfig>();
    registry.Add<AmmoPoolConfig>();
    registry.Add<AttackEventSourceConfig>();
    registry.Add<ScanMoveComponentConfig>();
    registry.Add<CrashFallComponentConfig>();
    registry.Add<ConditionMarkerComponentConfig>();
    registry.Add<MapPreviewColourConfig>();
    registry.Add<CombatDebugDisplayConfig>();
    registry.Add<ChargedAttackComponentConfig>();
    registry.Add<TurretedAttackComponentConfig>();
    registry.Add<StationaryAttackComponentConfig>();
    registry.Add<LoopholeAttackComponentConfig>();
    registry.Add<DockHostsConfig>();
    registry.Add<LandingReservationConfig>();
    registry.Add<SoundTagComponentConfig>();
    registry.Add<PlainTagComponentConfig>();
    registry.Add<ConditionalTagComponentConfig>();
    registry.Add<FallRateSettings>();
    registry.Add<ColourShiftConfig>();
    registry.Add<IntValueHolderA>();
    registry.Add<IntValueHolderB>();
    registry.Add<ByteValueHolder>();
    registry.Add<SpanValueHolder>();
    registry.Add<PairValueHolder>();
    registry.Add<ReferenceValueHolder>();
    registry.Add<ReferenceValueHolderB>();
    registry.Add<ReferenceValueHolderC>();
    registry.Add<FlagListHolder>();
    registry.Add<ReferenceHolder>();
    registry.Add<FlagHolder>();
    registry.Add<FourListHolder>();
    registry.Add<TwoTextDefaults>();
    registry.Add<SixTextDefaults>();
    registry.Add<SectionedRecord>();
    registry.Add<RichPresenceService>();
    registry.Add<WorldCellMapConfig>();
    registry.Add<TerrainMovementRulesConfig>();
    registry.Add<KeyedEntityRegistryConfig>();
    registry.Add<OffsetLayerMoverConfig>();
    registry.Add<ElevatedCellLayerConfig>();
    registry.Add<ElevatedSpanConfig>();
    registry.Add<FootprintSectionLayerConfig>();
    registry.Add<AreaTemplateConfig>();
    registry.Add<OffsetHeightLayerConfig>();
    registry.Add<PathFinderServiceConfig>();
    registry.Add<PathSearchOverlayConfig>();
    registry.Add<ResourceAccountConfig>();
    registry.Add<SupplyBalanceComponentConfig>();
    registry.Add<SupplyContributionComponentConfig>();
    registry.Add<HealthSupplyModifierConfig>();
    registry.Add<SupplyOutageFlagComponentConfig>();
    registry.Add<SupplyUsageTooltipConfig>();
    registry.Add<StorageCapacityComponentConfig>();
    registry.Add<TypedResourceStorageConfig>();
    registry.Add<StorageFullNoticeConfig>();
    registry.Add<PercentModifierConfig>();
    registry.Add<LinkedPercentModifierConfig>();
    registry.Add<KindFilteredPercentModifierConfig>();
    registry.Add<FootprintComponentConfig>();
    registry.Add<FootprintOccupancyLayerConfig>();
    registry.Add<ResourceFieldLayerConfig>();
    registry.Add<ResourceFieldRendererConfig>();
    registry.Add<LocationInit>();
    registry.Add<FacingInit>();
    registry.Add<ConfigFacingInit>();
    registry.Add<FlungPieceComponentConfig>();
    registry.Add<RadiusRingComponentConfig>();
    registry.Add<MaxRadiusRingComponentConfig>();
    registry.Add<DestructionShakeComponentConfig>();
    registry.Add<CaptionDecorationConfig>();
    registry.Add<MotionTrailConfig>();
    registry.Add<EffectEmitterConfig>();
    registry.Add<TwoPhaseModeInit>();
    registry.Add<TwoPhaseTransitionConfig>();
    registry.Add<SlotInit>();
    registry.Add<SlideSpeedInit>();
    registry.Add<FreePositionConfig>();
    registry.Add<CellPositionConfig>();
    registry.Add<PlacementProviderConfig>();
    registry.Add<PlacementRulesConfig>();
    registry.Add<AdjacencyRequirementConfig>();
    registry.Add<CellSharingConfig>();
    registry.Add<CellSharerConfig>();
    registry.Add<NamedComponentConfig>();
    registry.Add<RuleOverridesConfig>();
    registry.Add<PassageBarrierConfig>();
    registry.Add<SegmentBuilderConfig>();
    registry.Add<SegmentNode>();
    registry.Add<LineParentNodesInit>();
    registry.Add<ParentEntityInit>();
    registry.Add<PlacementAreaSourceConfig>();
    registry.Add<FootprintPreviewConfig>();
    registry.Add<CompositePreviewConfig>();
    registry.Add<AnimatedPlacementPreviewConfig>();
    registry.Add<TimedHighlightListConfig>();
    registry.Add<BallisticProjectileConfig>();
    registry.Add<DroppedBombProjectileConfig>();
    registry.Add<HelixBeamProjectileConfig>();
    registry.Add<InstantImpactProjectileConfig>();
    registry.Add<LineFlashProjectileConfig>();
    registry.Add<TravellingBeamProjectileConfig>();
    registry.Add<GuidedMissileProjectileConfig>();
    registry.Add<AreaDamageImpact>();
    registry.Add<TargetDamageImpact>();
    registry.Add<HealthPercentDamageImpact>();
    registry.Add<ClusterImpact>();
    registry.Add<WeaponMountConfig>();
    registry.Add<AddResourceImpact>();
    registry.Add<RemoveResourceImpact>();
    registry.Add<MarkCellsImpact>();
    registry.Add<SpawnEffectImpact>();
    registry.Add<FeedbackImpact>();
    registry.Add<FlashEntitiesImpact>();
    registry.Add<GrantFlagImpact>();
    registry.Add<OwnerChangeImpact>();
    registry.Add<ScreenShakeImpact>();
    registry.Add<WorldSettingImpact>();
    registry.Add<HealthConfig>();
    registry.Add<HitShapeComponentConfig>();
    registry.Add<TargetableConfig>();
    registry.Add<HealthInit>();
    registry.Add<ExperienceLevelsConfig>();
    registry.Add<ExperienceInit>();
    registry.Add<KillExperienceConfig>();
    registry.Add<AutoTargetConfig>();
    registry.Add<TargetPriorityRuleConfig>();
    registry.Add<StartStanceValue>();
    registry.Add<CrushSeekerConfig>();
    registry.Add<CrushableComponentConfig>();
    registry.Add<PickupBoxConfig>();
    registry.Add<PickupBoxCounterConfig>();
    registry.Add<PickupEffectConfig>();
    registry.Add<ChanceSpawnComponentConfig>();
    registry.Add<RemainsSpawnComponentConfig>();
    registry.Add<EffectiveOwnerInit>();
    registry.Add<DelayedRemovalConfig>();
    registry.Add<AllyCrusherMarkerConfig>();
    registry.Add<ClassFilteredCrushableConfig>();
    registry.Add<ConditionalValueProviderConfig>();
    registry.Add<LandingOutcomeConfig>();
    registry.Add<OwnerFateSwitchConfig>();
    registry.Add<CashEffectConfig>();
    registry.Add<ConcealMapEffectConfig>();
    registry.Add<FlagGrantEffectConfig>();
    registry.Add<FullHealEffectConfig>();
    registry.Add<LevelUpEffectConfig>();
    registry.Add<RevealMapEffectConfig>();
    registry.Add<SpawnEntityEffectConfig>();
    registry.Add<BaseMarkerConfig>();
    registry.Add<DuplicateCollectorEffectConfig>();
    registry.Add<ReinforcementEffectConfig>();
    registry.Add<SpawnUnitsEffectConfig>();
    registry.Add<WeaponEffectConfig>();
    registry.Add<AttackMoveConfig>();
    registry.Add<DelayedRegistrationConfig>();
    registry.Add<WanderAttackConfig>();
    registry.Add<ParticipantExperienceConfig>();
    registry.Add<DeveloperOptionsConfig>();
    registry.Add<DebugPrivilegeComponentConfig>();
    registry.Add<DiscoveryNotifierConfig>();
    registry.Add<NamedNumberConfig>();
    registry.Add<ObjectLatchConfig>();
    registry.Add<OptionGatedNameSetConfig>();
    registry.Add<ParticipantCounterConfig>();
    registry.Add<TypedEventSourceConfig>();
    registry.Add<ViewStateSaverConfig>();
    registry.Add<WorkSpreaderConfig>();
    registry.Add<IndexedEntryListConfig>();
    registry.Add<DefeatObjectiveConfig>();
    registry.Add<KeepsParticipantConfig>();
    registry.Add<ShareOfProvidersConfig>();
    registry.Add<ShareProviderConfig>();
    registry.Add<ParticipantStatisticsConfig>();
    registry.Add<StatisticsContributionConfig>();
    registry.Add<MapEntitySpawnerConfig>();
    registry.Add<MatchParticipantsSetupConfig>();
    registry.Add<FactionConfig>();
    registry.Add<SpawnPointAssignmentConfig>();
    registry.Add<StartingUnitSet>();
    registry.Add<StartingUnitsPlacerConfig>();
    registry.Add<HitShapeCircle>();
    registry.Add<HitShapeCapsule>();
    registry.Add<HitShapePolygon>();
    registry.Add<HitShapeRectangle>();
    registry.Add<SelectionSetConfig>();
    registry.Add<PaletteTabSyncConfig>();
    registry.Add<ControlGroupsConfig>();
    registry.Add<MusicPlaylistConfig>();
    registry.Add<CommandTargetFlashConfig>();
    registry.Add<EditHistoryConfig>();
    registry.Add<EditorResourceFieldConfig>();
    registry.Add<CellOverlayLayerConfig>();
    registry.Add<MapEntityRegistryConfig>();
    registry.Add<WorldUiLoaderConfig>();
    registry.Add<WorldEventNoticesConfig>();
    registry.Add<FactionInit>();
    registry.Add<VariantFlagComponentConfig>();
    registry.Add<VariantFlagValue>();
    registry.Add<MapSpriteSequencesConfig>();
    registry.Add<SpriteBodyConfig>();
    registry.Add<SpriteBodyVariantConfig>();
    registry.Add<AnimationOnEventConfig>();
    registry.Add<AnimationWhileNotifiedConfig>();
    registry.Add<AttackNotifierConfig>();
    registry.Add<BitFlagComponentConfig>();
    registry.Add<BodyAnimationConfig>();
    registry.Add<ConcealmentConfig>();
    registry.Add<DamageNotifierConfig>();
    registry.Add<DelayedCommandNoticeConfig>();
    registry.Add<FacingBodyAnimationConfig>();
    registry.Add<FacingOverlayConfig>();
    registry.Add<FlaggedSequenceOverlayConfig>();
    registry.Add<FlaggedSequenceRunnerConfig>();
    registry.Add<HiddenUnlessExploredConfig>();
    registry.Add<HiddenUnlessVisibleConfig>();
    registry.Add<LinkedFrameOverlayConfig>();
    registry.Add<MapMarkerConfig>();
    registry.Add<OpeningOverlayConfig>();
    registry.Add<ProgressBodyConfig>();
    registry.Add<RandomAnimationPickerConfig>();
    registry.Add<RangeRingConfig>();
    registry.Add<StorageFillBodyConfig>();
    registry.Add<StorageFillOverlayConfig>();
    registry.Add<WeaponFlashOverlayConfig>();
    registry.Add<AmbientSoundEmitterConfig>();
    registry.Add<AnchoredDecorationConfig>();
    registry.Add<ChargeProgressBarConfig>();
    registry.Add<DiscoveryAlertConfig>();
    registry.Add<RangedVisibilitySourceConfig>();
    registry.Add<MapVisibilitySourceComponentConfig>();
    registry.Add<RangeVisibilitySourceComponentConfig>();
    registry.Add<DestructionSightPulseComponentConfig>();
    registry.Add<FiringSightPulseComponentConfig>();
    registry.Add<RelationVisibilitySourceConfig>();
    registry.Add<ProducibleConfig>();
    registry.Add<PrerequisiteRegistryConfig>();
    registry.Add<ChargeTimerManagerConfig>();
    registry.Add<PrerequisiteSourceConfig>();
    registry.Add<OptionPrerequisiteSourceConfig>();
    registry.Add<ProductionExitSpawnerConfig>();
    registry.Add<ProductionQueueConfig>();
    registry.Add<ProducerQueueConfig>();
    registry.Add<RoundRobinProducerQueueConfig>();
    registry.Add<RoundRobinQueueConfig>();
    registry.Add<PriceConfig>();
    registry.Add<PlacementCommandComponentConfig>();
    registry.Add<PlacementVariantsConfig>();
    registry.Add<PlugConfig>();
    registry.Add<ReplaceableComponentConfig>();
    registry.Add<ReplacesConfig>();
    registry.Add<StructureConfig>();
    registry.Add<ProductionPercentConfig>();
    registry.Add<LevelGrantComponentConfig>();
    registry.Add<OneShotSpawnerConfig>();
    registry.Add<CarrierDeliveredSpawnConfig>();
    registry.Add<SpawnPendingValue>();
    registry.Add<EdgeDeliveredProductionConfig>();
    registry.Add<CarrierDeliveryProductionConfig>();
    registry.Add<EdgeSpawnProductionConfig>();
    registry.Add<SpawnCellValue>();
    registry.Add<ProducerDispatchAbilityConfig>();
    registry.Add<SquadFlyoverAbilityConfig>();
    registry.Add<CargoDropAbilityConfig>();
    registry.Add<AreaFlagGrantAbilityConfig>();
    registry.Add<EntitySpawnAbilityConfig>();
    registry.Add<ProjectileLaunchAbilityConfig>();
    registry.Add<DirectionMarkerWidget>();
    registry.Add<ResourceIntakeConfig>();
    registry.Add<ParticipantRepairConfig>();
    registry.Add<TransformToMoveConfig>();
    registry.Add<TransformToBoardConfig>();
    registry.Add<AcceptingTargetIssuerConfig>();
    registry.Add<CellTargetCommandConfig>();
    registry.Add<ConfiguredActionIssuerConfig>();
    registry.Add<EntityKindConfig>();
    registry.Add<HoldBoardingRelayConfig>();
    registry.Add<LevelUpTargetIssuerConfig>();
    registry.Add<MoveRelayConfig>();
    registry.Add<NamedTargetRelayConfig>();
    registry.Add<PassageEndpointsConfig>();
    registry.Add<PassageIssuerConfig>();
    registry.Add<PassageRelayConfig>();
    registry.Add<QueuedFollowUpRelayConfig>();
    registry.Add<TargetAcceptanceConfig>();
    registry.Add<TransformToCommandConfig>();
    registry.Add<MatchOptionConfig>();
    registry.Add<LobbyCheckboxGrantConfig>();
    registry.Add<DualMatchOptionConfig>();
    registry.Add<SwitchAndChoiceOptionConfig>();
    registry.Add<MatchDeadlineConfig>();
    registry.Add<RulesLobbyOptionConfig>();
    registry.Add<CommandIssuerCheckConfig>();
    registry.Add<InertComponentConfig>();
    registry.Add<ColourPickerConfig>();
    registry.Add<CenterPositionInit>();
    registry.Add<ExitValueInit>();
    registry.Add<SpawnPathValue>();
    registry.Add<HandlerSwitchConfig>();
    registry.Add<BerthHostConfig>();
    registry.Add<ResourceGathererConfig>();
    registry.Add<ProtectCommandConfig>();
    registry.Add<ProtectedTargetConfig>();
    registry.Add<MendCommandConfig>();
    registry.Add<MendableTargetConfig>();
    registry.Add<HostMenderConfig>();
    registry.Add<HostMendableConfig>();
    registry.Add<HostMendableNearConfig>();
    registry.Add<ReloadAtHostConfig>();
    registry.Add<TimedAmmoReloadConfig>();
    registry.Add<OrderLineDisplayConfig>();
    registry.Add<ServiceHostCommandConfig>();
    registry.Add<ServiceNearProviderComponentConfig>();
    registry.Add<StructureRepairCommandComponentConfig>();
    registry.Add<SellComponentConfig>();
    registry.Add<FootprintSpawnComponentConfig>();
    registry.Add<ExitWaypointsConfig>();
    registry.Add<SettingHuePaletteConfig>();
    registry.Add<SettingRemapPaletteConfig>();
    registry.Add<FixedRemapPaletteConfig>();
    registry.Add<ParticipantHueTableConfig>();
    registry.Add<IndexRemapPaletteConfig>();
    registry.Add<ParticipantIndexRemapConfig>();
    registry.Add<EmbeddedFilePaletteConfig>();
    registry.Add<PaletteFileConfig>();
    registry.Add<TextPaletteFileConfig>();
    registry.Add<GreyRampPaletteConfig>();
    registry.Add<ScaledPaletteConfig>();
    registry.Add<ParticipantScaledPaletteConfig>();
    registry.Add<ImageFilePaletteConfig>();
    registry.Add<SolidColorPaletteConfig>();
    registry.Add<ParticipantRemapPaletteConfig>();
    registry.Add<ParticipantHuePaletteConfig>();
    registry.Add<ScreenFlashEffectConfig>();
    registry.Add<ShaderValueTransitionConfig>();
    registry.Add<ScreenTintEffectConfig>();
    registry.Add<PaletteRotationConfig>();
    registry.Add<PaletteHighlightCycleConfig>();
    registry.Add<PaletteHighlightCycle>();
    registry.Add<RenderableTintConfig>();
    registry.Add<InteractionBoundsConfig>();
    registry.Add<BoundsDecorationHostConfig>();
    registry.Add<ScreenRectDecorationConfig>();
    registry.Add<HighlightDecorationConfig>();
    registry.Add<FootprintOverlayConfig>();
    registry.Add<AreaSourceRegistryConfig>();
    registry.Add<AreaSourceComponentConfig>();
    registry.Add<ResourceSpreadComponentConfig>();
    registry.Add<OwnerLoanComponentConfig>();
    registry.Add<ClassSetComponentConfig>();
    registry.Add<AcceptanceGateConfig>();
    registry.Add<SectionEntranceConfig>();
    registry.Add<SpeechSetComponentConfig>();
    registry.Add<EntityTagsComponentConfig>();
    registry.Add<TagsInitValue>();
    registry.Add<RandomTurnComponentConfig>();
    registry.Add<PartnerLinkComponentConfig>();
    registry.Add<ViewerNameComponentConfig>();
    registry.Add<ViewerLineComponentConfig>();
    registry.Add<BaseOnlyComponentAConfig>();
    registry.Add<BaseOnlyComponentBConfig>();
    registry.Add<MarkerComponentAConfig>();
    registry.Add<MarkerComponentBConfig>();
    registry.Add<InitialValueConfig>();
    registry.Add<IntegerInit>();
    registry.Add<MountedEmitterConfig>();
    registry.Add<KindFilterConfig>();
    registry.Add<CommandOverlayConfig>();
    registry.Add<SequenceValueSourceConfig>();
    registry.Add<PresenceCapturerConfig>();
    registry.Add<RangePresenceCaptureConfig>();
    registry.Add<CellPresenceCaptureConfig>();
    registry.Add<FootprintActionComponentConfig>();
    registry.Add<OtherEntityMorphComponentConfig>();
    registry.Add<CaptureMorphComponentConfig>();
    registry.Add<CrateSpawnerConfig>();
    registry.Add<EntitySpawnerConfig>();
    registry.Add<FallingParticleLayerConfig>();
    registry.Add<TriggerCellOverlayConfig>();
    registry.Add<FontSwitchConfig>();
    registry.Add<PathGraphOverlayConfig>();
    registry.Add<TerrainSlopeOverlayConfig>();
    registry.Add<FadingPathMarkersConfig>();
}

} // namespace Veltor::Common
