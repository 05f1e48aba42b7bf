/*
 * Fills a TypeRegistry with the classes of this module, from server parts and entity component
 * configs to interface panels, script bindings, lint checks and migration rules. RegisterTypes is
 * one straight run of Add calls on the caller's registry, broken only by three helpers:
 * RegisterSquadStates, RegisterReactionTypes and RegisterCargoTypes. The last two receive the same
 * registry, the first receives nothing. For components it is normally the config class that is
 * added, and its Create then makes the object for an entity, as the round-robin queue configs do.
 */
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiCaptureModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiDecisionDefaultsConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiDeployManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiRepairModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiResponseModuleConfig.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/Flags/RandomFlagGrant.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateRegistration.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"
#include "Veltor.Mods.Common/UI/Aiming/DirectionMarkerWidget.h"
#include "Veltor.Mods.Common/UI/Displays/CallbackSpriteControl.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerTextList.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPalettePanel.h"
#include "Veltor.Mods.Common/UI/Stats/ChargeTimerStrip.h"
#include "Veltor.Mods.Common/UI/Stats/EntityCountStrip.h"
#include "Veltor.Mods.Common/UI/Stats/ProductionStrip.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/GradientRectControl.h"
#include "Veltor.Mods.Common/UI/Palette/GridTabButtonsPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/ItemCatalogPanel.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionTabsPanel.h"
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"
#include "Veltor.Mods.Common/UI/Touch/ButtonStripOverlay.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CenterOnSelectionHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleCategorisedEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleDisplayModeHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleOrderedEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/EngineFlagHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/JumpToRecordedPositionHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MusicHotkeys.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MuteHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MuteIndicator.h"
#include "Veltor.Mods.Common/UI/Hotkeys/RemoveFromGroupHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/SelectAllHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/SelectSameTypeHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/TogglePauseHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/ToggleRelationDisplayHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/ViewportActionHotkey.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorSaveHotkey.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Palette/ProviderShareIndicator.h"
#include "Veltor.Mods.Common/UI/Displays/LinkedStateLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/MarkupLabelControl.h"
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/ExponentialSliderControl.h"
#include "Veltor.Mods.Common/UI/Colours/HueStripSliderControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/PanelBackgroundControl.h"
#include "Veltor.Mods.Common/UI/Displays/NamedSpriteControl.h"
#include "Veltor.Mods.Common/UI/InGame/StateLevelBarLogic.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipAreaControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Displays/OutlineBoxControl.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"
#include "Veltor.Mods.Common/UI/InGame/PerformanceGraphControl.h"
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityStillPreviewControl.h"
#include "Veltor.Mods.Common/UI/Previews/PaletteSpriteControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/MaskedInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickCatcherControl.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/TaggedHintLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/DialogLayoutWatcher.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Layout/TwoGridPanelWatcher.h"
#include "Veltor.Mods.Common/UI/WorldView/CellInfoLabelLogic.h"
#include "Veltor.Mods.Common/UI/Hotkeys/GroupHotkeysControl.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldDragControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/ManifestTextLabelLogic.h"
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"
#include "Veltor.Mods.Common/UI/Tooltips/ButtonTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/ParticipantTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Tooltips/TextTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Palette/TimerTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Palette/PreviewCardsPanel.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldTooltipPanel.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/SystemInfoPrompt.h"
#include "Veltor.Mods.Common/UI/InGame/PerformanceOverlayPanel.h"
#include "Veltor.Mods.Common/UI/Settings/AdvancedSettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/AudioSettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/DisplaySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/FirstRunPromptPanel.h"
#include "Veltor.Mods.Common/UI/Settings/HotkeySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/InteractionSettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Tooltips/TagTooltipLayout.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectionFailedPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LatencyTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionsPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/Maps/SpawnPointTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Profiles/LocalProfilePanel.h"
#include "Veltor.Mods.Common/UI/Profiles/PlayerProfileTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryControl.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileSourceSection.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/ServerList/MultiplayerMenuPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"
#include "Veltor.Mods.Common/UI/Media/MusicPlayerPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ServerCreationPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/RemovePlayerConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/RemoveSpectatorsConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ContentSwitchPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/DeveloperOptionsPanel.h"
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextSection.h"
#include "Veltor.Mods.Common/UI/Colours/ColourChoicePanel.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackPanel.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"
#include "Veltor.Mods.Common/UI/Hotkeys/TuningHotkeysPanel.h"
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"
#include "Veltor.Mods.Common/Match/MatchExitConfig.h"
#include "Veltor.Mods.Common/Screens/DisconnectWatcherPanel.h"
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"
#include "Veltor.Mods.Common/Screens/MenuOverlayPanel.h"
#include "Veltor.Mods.Common/Screens/ParticipantViewPanel.h"
#include "Veltor.Mods.Common/Screens/TwoWidgetsPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoChildPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoNamedChildPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoSelfPanel.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"
#include "Veltor.Mods.Common/UI/Stats/MatchStatsPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionBrowserPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/WorldTextPanel.h"
#include "Veltor.Mods.Common/UI/Touch/ConditionalActionButtonPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchOutcomePanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/ObjectivesPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Controls/SwitchedTaggedButton.h"
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonPlusControl.h"
#include "Veltor.Mods.Common/UI/Displays/SpriteSourceControl.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/Warheads/AddResourceImpact.h"
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/AreaDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/ClusterImpact.h"
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectileConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Engagement/EngagedProgressBar.h"
#include "Veltor.Mods.Common/Engagement/EngagerColorFlash.h"
#include "Veltor.Mods.Common/Engagement/EngagingProgressBar.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceInit.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/FeedbackImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/FlashEntitiesImpact.h"
#include "Veltor.Mods.Common/Flags/GrantFlagImpact.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Combat/Warheads/HealthPercentDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeComponent.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/KillExperienceConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/MapPreviewColourConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/MarkCellsImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/OwnerChangeImpact.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlockerConfig.h"
#include "Veltor.Mods.Common/ReactionTypes.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Combat/Warheads/RemoveResourceImpact.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"
#include "Veltor.Mods.Common/Combat/Targeting/StartStanceValue.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"
#include "Veltor.Mods.Common/Combat/Weapons/TimedAmmoReload.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/WorldSettingImpact.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommandConfig.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/EntityKindConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/ExitWaypointsConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/HoldBoardingRelayConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMendableConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMendableNearConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMenderConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuerConfig.h"
#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/HostServices/MendableTargetConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/MoveRelayConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/NamedTargetRelayConfig.h"
#include "Veltor.Mods.Common/Commands/PassageEndpointsConfig.h"
#include "Veltor.Mods.Common/Commands/PassageIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/PassageRelayConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectCommandConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectedTargetConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/QueuedFollowUpRelayConfig.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Commands/Structures/SellComponentConfig.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandConfig.h"
#include "Veltor.Mods.Common/Orders/TargetAcceptanceConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToBoardConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToCommandConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMoveConfig.h"
#include "Veltor.Mods.Common/Markers/AcceptanceGateConfig.h"
#include "Veltor.Mods.Common/Combat/Crushing/AllyCrusherMarker.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceComponent.h"
#include "Veltor.Mods.Common/Markers/NamesAndValues.h"
#include "Veltor.Mods.Common/Markers/SwitchableNames.h"
#include "Veltor.Mods.Common/Capture/CaptureMorphComponentConfig.h"
#include "Veltor.Mods.Common/Spawners/CarrierDeliveredSpawnConfig.h"
#include "Veltor.Mods.Common/Markers/BaseMarker.h"
#include "Veltor.Mods.Common/Pickups/CashEffect.h"
#include "Veltor.Mods.Common/Capture/CellPresenceCaptureConfig.h"
#include "Veltor.Mods.Common/Footprints/CellSharer.h"
#include "Veltor.Mods.Common/Spawners/ChanceSpawnComponent.h"
#include "Veltor.Mods.Common/Combat/Crushing/ClassFilteredCrushable.h"
#include "Veltor.Mods.Common/Markers/ClassSetComponent.h"
#include "Veltor.Mods.Common/Pickups/ConcealMapEffect.h"
#include "Veltor.Mods.Common/Markers/ConditionalTagComponent.h"
#include "Veltor.Mods.Common/Markers/ConditionalValueProvider.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponentConfig.h"
#include "Veltor.Mods.Common/Spawners/DelayedKillComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistrationConfig.h"
#include "Veltor.Mods.Common/Spawners/DelayedRemoval.h"
#include "Veltor.Mods.Common/Pickups/DuplicateCollectorEffect.h"
#include "Veltor.Mods.Common/Data/EffectiveOwnerInit.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Pickups/FlagGrantEffect.h"
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"
#include "Veltor.Mods.Common/Flags/ConditionFlags.h"
#include "Veltor.Mods.Common/Flags/CreationFlags.h"
#include "Veltor.Mods.Common/Flags/DamageStateFlag.h"
#include "Veltor.Mods.Common/Flags/FactionFlag.h"
#include "Veltor.Mods.Common/Flags/FlagToggle.h"
#include "Veltor.Mods.Common/Flags/FlagWhileEnabled.h"
#include "Veltor.Mods.Common/Flags/HealthRangeFlag.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"
#include "Veltor.Mods.Common/Flags/LingeringEventFlag.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Common/Flags/OtherPartyFlags.h"
#include "Veltor.Mods.Common/Flags/OwnerFlags.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Flags/ProximityFlagGranter.h"
#include "Veltor.Mods.Common/Flags/RandomFlagSpread.h"
#include "Veltor.Mods.Common/Flags/SourceEventFlag.h"
#include "Veltor.Mods.Common/Flags/StackingAttackFlag.h"
#include "Veltor.Mods.Common/Flags/TerrainTypeFlag.h"
#include "Veltor.Mods.Common/Flags/TimedEventFlag.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Spawners/FootprintSpawnComponentConfig.h"
#include "Veltor.Mods.Common/Pickups/FullHealEffect.h"
#include "Veltor.Mods.Common/Economy/HealthSupplyModifier.h"
#include "Veltor.Mods.Common/Markers/InitialValueConfig.h"
#include "Veltor.Mods.Common/Data/IntegerInit.h"
#include "Veltor.Mods.Common/Data/StateInit.h"
#include "Veltor.Mods.Common/Markers/KindFilter.h"
#include "Veltor.Mods.Common/Transport/Cargo/LandingOutcome.h"
#include "Veltor.Mods.Common/Pickups/LevelUpEffect.h"
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Markers/NamedValueMarker.h"
#include "Veltor.Mods.Common/Markers/SecondNamedValueMarker.h"
#include "Veltor.Mods.Common/Placement/NamedComponent.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawnerConfig.h"
#include "Veltor.Mods.Common/Capture/OtherEntityMorphComponentConfig.h"
#include "Veltor.Mods.Common/Ownership/OwnerFateSwitch.h"
#include "Veltor.Mods.Common/Ownership/OwnerLoanComponent.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepairConfig.h"
#include "Veltor.Mods.Common/Markers/PartnerLinkComponent.h"
#include "Veltor.Mods.Common/Footprints/PassageBarrier.h"
#include "Veltor.Mods.Common/Modifiers/PercentModifierConfig.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxConfig.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxCounter.h"
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"
#include "Veltor.Mods.Common/Pickups/ReinforcementEffect.h"
#include "Veltor.Mods.Common/Placement/PlacementAreaSource.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Markers/PlainTagComponent.h"
#include "Veltor.Mods.Common/Capture/PresenceCapturerConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/RandomTurnComponent.h"
#include "Veltor.Mods.Common/Capture/RangePresenceCaptureConfig.h"
#include "Veltor.Mods.Common/Spawners/RemainsSpawnComponent.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceIntakeConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceSpreadComponent.h"
#include "Veltor.Mods.Common/Pickups/RevealMapEffect.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"
#include "Veltor.Mods.Common/Movement/Layers/SectionEntranceConfig.h"
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleConfig.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"
#include "Veltor.Mods.Common/HostServices/ServiceNearProviderComponentConfig.h"
#include "Veltor.Mods.Common/Markers/SoundTagComponent.h"
#include "Veltor.Mods.Common/Pickups/SpawnEntityEffect.h"
#include "Veltor.Mods.Common/Pickups/SpawnUnitsEffect.h"
#include "Veltor.Mods.Common/Data/SpawnPendingValue.h"
#include "Veltor.Mods.Common/Notifiers/SpeechSetComponentConfig.h"
#include "Veltor.Mods.Common/Economy/StorageCapacityComponent.h"
#include "Veltor.Mods.Common/Economy/StorageFullNotice.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyOutageFlagComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyUsageTooltip.h"
#include "Veltor.Mods.Common/Data/TagsInitValue.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamageComponentConfig.h"
#include "Veltor.Mods.Common/Notices/SoundPlayerNoticesConfig.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Economy/TypedResourceStorage.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Flags/VariantFlagValue.h"
#include "Veltor.Mods.Common/Markers/ViewerLineComponent.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Pickups/WeaponEffect.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"
#include "Veltor.Mods.Common/Data/SmallHolders.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Data/ValueHolders.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelayConfig.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Dialogs/NewMapPanel.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/ActorPalettePanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/EditorTemplatePanel.h"
#include "Veltor.Mods.Common/Editor/Panels/ActorEditPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditHistoryListPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorCellOverlayPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorSelectionPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorStatusPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorTabsPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorViewOptionsPanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorDataConfig.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorPlaceableConfig.h"
#include "Veltor.Mods.Common/Editor/Palettes/NamedBrushPalettePanel.h"
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawnerConfig.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOptionConfig.h"
#include "Veltor.Mods.Common/Match/EntitySpawnerConfig.h"
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrantConfig.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetupConfig.h"
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOptionConfig.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"
#include "Veltor.Mods.Common/Match/StartingUnitSet.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacerConfig.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseModeInit.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransitionConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTurretConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockHostsConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/IdleLandingSpotConfig.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayerConfig.h"
#include "Veltor.Mods.Common/Movement/FreePositionConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderServiceConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathGraphOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlayConfig.h"
#include "Veltor.Mods.Common/Data/SlideSpeedInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Debug/CommandIssuerCheckConfig.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponentConfig.h"
#include "Veltor.Mods.Common/Participants/DefeatObjectiveConfig.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptionsConfig.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotifierConfig.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/WorldServices/InertComponentConfig.h"
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"
#include "Veltor.Mods.Common/WorldServices/NamedNumberConfig.h"
#include "Veltor.Mods.Common/WorldServices/ObjectLatchConfig.h"
#include "Veltor.Mods.Common/WorldServices/OptionGatedNameSetConfig.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounterConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatisticsConfig.h"
#include "Veltor.Mods.Common/Participants/ShareOfProvidersConfig.h"
#include "Veltor.Mods.Common/Participants/ShareProviderConfig.h"
#include "Veltor.Mods.Common/Participants/StatisticsContributionConfig.h"
#include "Veltor.Mods.Common/WorldServices/TypedEventSourceConfig.h"
#include "Veltor.Mods.Common/UI/WorldView/ViewStateSaverConfig.h"
#include "Veltor.Mods.Common/WorldServices/WorkSpreaderConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/CarrierDeliveryProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveredProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeSpawnProductionConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/LevelGrantComponentConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/CatalogEntryConfig.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProductionPercentConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Production/ReplaceableComponent.h"
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"
#include "Veltor.Mods.Common/Production/RoundRobinProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/RoundRobinQueueConfig.h"
#include "Veltor.Mods.Common/Data/SpawnCellValue.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitterConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/AnimatedPlacementPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEventConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotifiedConfig.h"
#include "Veltor.Mods.Common/Notifiers/AttackNotifierConfig.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeperConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/CargoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ContentPipsConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTagConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ParticipantCycleDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/StoragePipsConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/CaptionDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplayConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreviewConfig.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentConfig.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Notifiers/DamageNotifierConfig.h"
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNoticeConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/DestructionShakeComponent.h"
#include "Veltor.Mods.Common/Visibility/DestructionSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/Notifiers/EventAnnouncerConfig.h"
#include "Veltor.Mods.Common/Notifiers/KillNotifierConfig.h"
#include "Veltor.Mods.Common/Notifiers/CaptureNotifierConfig.h"
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifierConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSoundConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSoundConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/EffectEmitter.h"
#include "Veltor.Mods.Common/Drawing/Palettes/EmbeddedFilePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FadingPathMarkers.h"
#include "Veltor.Mods.Common/Visibility/FiringSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/FixedRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunnerConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifierConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/FlungPieceComponent.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/ResourceKindPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/GreyRampPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/FrozenImageRendererConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExploredConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisibleConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/HighlightDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ImageFilePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Notifiers/MapMarkerConfig.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/MaxRadiusRingComponent.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/MotionTrail.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/OrderLines/OrderLineDisplayConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteFileConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteHighlightCycle.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteHighlightCycleConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHuePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHueTableConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantIndexRemapConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingComponent.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPickerConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRingConfig.h"
#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/RangedVisibilitySourceConfig.h"
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySourceConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/RenderableTintConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SequenceValueSourceConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingHuePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SolidColorPaletteConfig.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyVariantConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteFileConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivityConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransitionConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoopConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShotConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdleConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlayConfig.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponentConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPostConfig.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/RevealOnHitConfig.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencerConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPieceConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Spans/CellLookupComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"
#include "Veltor.Mods.Common/Spans/WorldTerrainLayerConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoTypes.h"
#include "Veltor.Mods.Common/Transport/Gathering/CellEventRelay.h"
#include "Veltor.Mods.Common/Transport/Links/FerryProviderConfig.h"
#include "Veltor.Mods.Common/Transport/Links/FerryRequestConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitchConfig.h"
#include "Veltor.Mods.Common/HostServices/IdleHostServiceConfig.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteTabSyncConfig.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CommandOverlay.h"
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FontSwitch.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"
#include "Veltor.Mods.Common/World/SelectableConfig.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"
#include "Veltor.Mods.Common/World/TextCommandHelp.h"
#include "Veltor.Mods.Common/World/DeveloperCommands.h"
#include "Veltor.Mods.Common/World/MatchControlCommands.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugToggleCommands.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TriggerCellOverlay.h"
#include "Veltor.Mods.Common/World/WorldEventNoticesConfig.h"
#include "Veltor.Mods.Common/World/WorldUiLoaderConfig.h"
// Hover, range circles, trails, death and ground effects, signatures, icon
// flags, debug texts.
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/HoverOffset.h"
#include "Veltor.Mods.Common/Drawing/Decorations/OutlineOverlay.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/AttackRangeCircle.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RotatingRangeCircle.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DeathAnimationSpawner.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/GroundContactEffect.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitter.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlay.h"
#include "Veltor.Mods.Common/Drawing/Decorations/TypeIconFlags.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignature.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainColourSignature.h"
#include "Veltor.Mods.Common/Markers/ClaimedNameList.h"
#include "Veltor.Mods.Common/Server/ClientTimeoutMonitor.h"
#include "Veltor.Mods.Common/Server/SkirmishSetupStore.h"
#include "Veltor.Mods.Common/Server/GameAdvertiser.h"
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellOffsetGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/BeaconConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptBeaconGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCameraGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptColourGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptDateTimeGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptFacingGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHighlightGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLabelGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLightingGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMediaGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptReinforcementGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptUtilityGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLengthGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptOffsetGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptParticipantGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptPositionGlobals.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/EntityActionQueueGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/EntityPlacementGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/EntityStatusGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ScanMoveGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/AirMoverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/AllianceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AmmoPoolGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AttackGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/BalanceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CargoGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ComponentQueryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredActionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredApproachGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ContributionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/CountdownReadyGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/ExperienceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ExternalFlagGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/FlyOverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/GroundMoverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/HealthGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/LevelGiftGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ObjectivesGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantFlagGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantStatusGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantValueGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/RelationAcceptorGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ResourceCommandGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/StatisticsGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TargetedActionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TypedApproachGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/WorldBoundActionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/EdgeDeliveryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CellDeliveryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/WideDeliveryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ToggleGroup.h"
#include "Veltor.Mods.Common/Participants/ParticipantListComponent.h"
#include "Veltor.Mods.Common/Orders/RepeatOnceComponent.h"
#include "Veltor.Mods.Common/Markers/SoundCycleComponent.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProductionOrderGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/BatchProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/RallyCellGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ParticipantProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ResourceAccountGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ParticipantAdmissionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/TimedStopGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/SoundCycleGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/FootprintActionGroup.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponentConfig.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"
// The rule lint checks, in the order the lint run calls them.
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ComponentListCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/DuplicateConfigNameCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutExpressionCheck.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPromptPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSetupEntry.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractLegacyArchiveAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractVolumeCabinetAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractCabinetAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractRawRegionAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractZipAction.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageFileCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeyCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ProductionChoiceCompanionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RequiredNamesCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/DeclaredNameReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedDefinitionReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/TableReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceFieldCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/RequiredPartnerCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/GridExtentCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/CompanionSupplyCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NameBalanceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/DefinitionKeyReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/EntrySetReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleFileReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/PaletteFileCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/SpriteImageCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/WarheadSequenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/SystemDescriptorPlacementCheck.h"
// Load screens, the in-game timing and view panels, the view choice service.
#include "Veltor.Mods.Common/UI/InGame/CatchUpOverlayPanel.h"
#include "Veltor.Mods.Common/UI/InGame/CashCounterPanel.h"
#include "Veltor.Mods.Common/UI/InGame/GameClockPanel.h"
#include "Veltor.Mods.Common/UI/InGame/NotificationLogPanel.h"
#include "Veltor.Mods.Common/UI/InGame/ReplayControlPanel.h"
#include "Veltor.Mods.Common/UI/InGame/ViewChoicePanel.h"
#include "Veltor.Mods.Common/UI/InGame/ComponentAlertPanel.h"
#include "Veltor.Mods.Common/UI/InGame/ParticipantSelectorPanel.h"
#include "Veltor.Mods.Common/UI/InGame/ParticipantStatsPanel.h"
#include "Veltor.Mods.Common/UI/InGame/StorageBarPanel.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyBarPanel.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyLabelPanel.h"
#include "Veltor.Mods.Common/UI/InGame/SelectionInfoPanel.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BackgroundLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BlankLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/MinimumWindowSection.h"
#include "Veltor.Mods.Common/World/WorldViewServiceConfig.h"
// The migration rules of the rules and maps.
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddCompanionEntryRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddAngleEightRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddAngleConstantRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/ReplaceWithTwoEntriesRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/RemoveEntriesRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/RescaleOffsetsRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovePropertiesReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovePropertiesNoticeRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/ExtractDefinitionsRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/TwoKindPropertyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ValueFilteredPropertyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/FourKeyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/PropertyShiftRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedEntryNoticeRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedPropertyFlagRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/PropertyCopyRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ScaledPropertyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ScaledPropertiesRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/BlendedValueArrayRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedPropertyReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/SingleRemovedPropertyReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/EntryRenameWithReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntryKindReplacementRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/DerivedNameListRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/DerivedNameListPairRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/PropertyPairRemovalReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/DefinitionPropertyRemovalReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/PropertyRemovalHeadedReportRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/PropertyPairRemovalRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/FivePropertyRemovalRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/SingleChildRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildKeyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildRenamePairRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/SecondChildRenamePairRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ValueFilteredSingleRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/RenameRemoveAndValueRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/RenamedChildValueCopyRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/MissingChildAdditionRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/DefaultPropertyAdditionRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntryExtractionRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/PropertyMoveRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ScopedScaledPropertyRenameRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ValueCleanupRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ValueTextSubstitutionRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/NegativeCountExpansionRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/PropertyToModePairRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntrySplitWithWorldOffsetRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/ExplicitVariantNamesRule.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/SequenceNameSettings.h"

namespace Veltor::Common {

// The registry is borrowed for the length of the call and nothing is returned. No condition guards
// any line, so one call attempts the full list, and an exception from any Add would leave the
// remaining types unregistered. A new class needs its header included above and its own Add here.
// A config is often declared in a header named after its component or in one that holds several
// classes, so a type's name doesn't always lead to its header.
void RegisterTypes(TypeRegistry& registry) {
    // These five come from the Server directory and are added as themselves, not through a config
    // class. The panels that show servers to the player are added much further down, with the
    // other interface types.
    registry.Add<LobbyRequestHandlers>();
    registry.Add<GameAdvertiser>();
    registry.Add<ClientTimeoutMonitor>();
    registry.Add<SkirmishSetupStore>();
    registry.Add<LobbyOptionNotifier>();
    // The computer player's types run from here to AiCaptureModuleConfig. All twelve are configs:
    // one for the controller itself, the others for its modules, managers, defaults and target
    // exclusion.
    registry.Add<BotControllerConfig>();
    // The config shares the header AiTargetExclusion.h instead of having one with the Config
    // suffix, unlike most of its neighbours in this group.
    registry.Add<AiTargetExclusionConfig>();
    registry.Add<AiBaseModuleConfig>();
    registry.Add<AiDecisionDefaultsConfig>();
    registry.Add<AiGathererManagerConfig>();
    // Only the squad manager's config is added to the registry here. The squad states have their
    // own registration call at the end of this group.
    registry.Add<AiSquadManagerConfig>();
    registry.Add<AiUnitBuilderConfig>();
    registry.Add<AiDeployManagerConfig>();
    registry.Add<AiChargeTimerModuleConfig>();
    registry.Add<AiRepairModuleConfig>();
    registry.Add<AiResponseModuleConfig>();
    registry.Add<AiCaptureModuleConfig>();
    // This config belongs to the Flags directory although it stands next to the computer player's
    // types. The bulk of the flag configs starts at ExternalFlagGranterConfig.
    registry.Add<RandomFlagGrantConfig>();
    // No registry is passed, so this call can't add anything through the parameter of
    // RegisterTypes. It has to be kept as a call of its own: replacing it with Add lines would not
    // do the same thing, and dropping it leaves the states unregistered by this function.
    RegisterSquadStates();
    // The tile set loader is added as itself, while the two types after it, which draw terrain and
    // sight, are added through their configs.
    registry.Add<TerrainTileSetLoader>();
    registry.Add<TerrainTileRendererConfig>();
    registry.Add<SightOverlayConfig>();
    // The table of text commands and the sets of commands are separate types, so a new set of
    // commands needs its own Add line. The first four come from the World directory and the last
    // two from the debug overlays.
    registry.Add<TextCommandTableConfig>();
    registry.Add<TextCommandHelpConfig>();
    registry.Add<DeveloperCommandsConfig>();
    registry.Add<MatchControlCommandsConfig>();
    registry.Add<DebugToggleCommandsConfig>();
    registry.Add<WorldDebugSwitchesConfig>();
    // Five terrain configs from three directories: the decoration layer and the restricted overlay
    // are drawing types, the cell lookup and the world terrain layer belong to Spans, and the
    // hidden cell terrain to the movement layers.
    registry.Add<CellDecorationLayerConfig>();
    registry.Add<CellLookupComponentConfig>();
    registry.Add<HiddenCellTerrainConfig>();
    registry.Add<RestrictedTerrainOverlayConfig>();
    registry.Add<WorldTerrainLayerConfig>();
    // File loaders are added as themselves, with no config between. The three sound loaders come
    // first, then five from the Loaders directory, then the install archive loader, which belongs
    // to Migration.
    registry.Add<WavSoundLoader>();
    registry.Add<OggVorbisSoundLoader>();
    registry.Add<Mp3SoundLoader>();
    registry.Add<PngSheetLoader>();
    registry.Add<DdsSpriteLoader>();
    registry.Add<TgaSpriteLoader>();
    registry.Add<ShapeSheetLoader>();
    // SpriteSequenceLoader is registered with the file loaders, whereas MapSpriteSequencesConfig,
    // from the same Loaders directory, is a config and stands with the sprite bodies.
    registry.Add<SpriteSequenceLoader>();
    registry.Add<InstallArchiveLoader>();
    // Three unrelated configs, from the weapon, geometry and movement directories. ExitPointConfig
    // here is not ExitWaypointsConfig, which belongs to docking and is added with the command
    // types.
    registry.Add<ProjectileBlockerConfig>();
    registry.Add<ModelFrameConfig>();
    registry.Add<ExitPointConfig>();
    // The flag configs come in two runs. This short one is followed by transport and engagement
    // types, and the longer run begins at BotTypeFlagConfig, so a search for a flag type has to
    // cover both.
    registry.Add<ExternalFlagGranterConfig>();
    registry.Add<DamageStateFlagConfig>();
    // FlagWhileEnabledConfig and EnabledFlagConfig, which stands in the longer run, are two
    // separate classes in spite of their names.
    registry.Add<FlagWhileEnabledConfig>();
    // Transport links and the ferry pair, followed by two configs for idle entities.
    // StagedFlagComponentConfig is named like the flag types but is declared with the transport
    // links.
    registry.Add<StagedFlagComponentConfig>();
    registry.Add<CellEventRelayConfig>();
    registry.Add<LinkToEntityConfig>();
    // The request and the provider are separate configs, so the two sides of the ferry arrangement
    // can be put on different descriptors.
    registry.Add<FerryRequestConfig>();
    registry.Add<FerryProviderConfig>();
    // The idle pair comes from two places: the host service from HostServices and the landing spot
    // from the docking part of Movement.
    registry.Add<IdleHostServiceConfig>();
    registry.Add<IdleLandingSpotConfig>();
    // These six are the whole Engagement directory. The two progress bars differ by one syllable,
    // Engaging and Engaged, and are separate classes.
    registry.Add<RelationEventReactorConfig>();
    registry.Add<EngageRuleConfig>();
    registry.Add<EngageableTypeProviderConfig>();
    registry.Add<EngagingProgressBarConfig>();
    registry.Add<EngagedProgressBarConfig>();
    registry.Add<EngagerColorFlashConfig>();
    // The longer run of flag configs goes from here to SubsurfaceLayerFlagConfig. Many of its
    // classes have no include with their own name, because headers with plural names such as
    // OwnerFlags.h and ConditionFlags.h hold several. BotTypeFlagConfig and
    // CombatantOwnerFlagConfig are examples.
    registry.Add<BotTypeFlagConfig>();
    registry.Add<LingeringEventFlagConfig>();
    registry.Add<CombatantOwnerFlagConfig>();
    // FactionFlagConfig is the flag type; FactionConfig and FactionInit, which are added further
    // down, are different classes from other directories.
    registry.Add<FactionFlagConfig>();
    registry.Add<HealthRangeFlagConfig>();
    registry.Add<TimedEventFlagConfig>();
    // Neither this config nor SupplyStateFlagConfig has an include with its own name, so both
    // arrive through a header named otherwise.
    registry.Add<StoredResourcesFlagConfig>();
    registry.Add<SupplyStateFlagConfig>();
    // A spawner config that stands among the flags. Its relative DelayedRemovalConfig, from the
    // same Spawners directory, is added later beside the pickup types.
    registry.Add<DelayedKillComponentConfig>();
    registry.Add<StackingAttackFlagConfig>();
    // The two party and member configs share the situation of the owner flags: no include bears
    // their names, and the plural OtherPartyFlags.h is the nearest by subject.
    registry.Add<FlagOnOtherPartyConfig>();
    registry.Add<FlagRelayToMembersConfig>();
    // Spreading takes two configs, one for the spreading side and one for the receiver. Only the
    // first has a header with its name.
    registry.Add<RandomFlagSpreadConfig>();
    registry.Add<FlagSpreadReceiverConfig>();
    registry.Add<ProximityFlagGranterConfig>();
    // Three toggles stand together: CommandFlagToggleConfig and FlagToggleConfig from Flags, and
    // the self-charging one from Toggles. TwoPhaseTransitionConfig, also from Toggles, is added
    // with the initial values.
    registry.Add<CommandFlagToggleConfig>();
    registry.Add<SelfChargingToggleConfig>();
    registry.Add<FlagToggleConfig>();
    // FlagPerKeyComponentConfig is another type without an include of its own name, as are the
    // InitValueFlagConfig and EnabledFlagConfig a little below.
    registry.Add<FlagPerKeyComponentConfig>();
    registry.Add<SourceEventFlagConfig>();
    registry.Add<InitValueFlagConfig>();
    registry.Add<EnabledFlagConfig>();
    registry.Add<StateMaskFlagConfig>();
    // Two separate terrain flags: TerrainTypeFlagConfig has a header of its own name,
    // MapTerrainSetFlagConfig has not.
    registry.Add<TerrainTypeFlagConfig>();
    registry.Add<MapTerrainSetFlagConfig>();
    registry.Add<NotificationPairFlagConfig>();
    registry.Add<ExternalGrantRelayConfig>();
    // The two layer flags close the flag run. They are the counterpart of the layer configs from
    // the movement directory, and LayerFlags.h there is the only include named after layer flags.
    registry.Add<LayerOneFlagConfig>();
    registry.Add<SubsurfaceLayerFlagConfig>();
    // Seven configs from the Spans directory. ElevatedSpanConfig is not among them: it belongs to
    // the movement layers and is added with the path finding types.
    registry.Add<SpanSectionConfig>();
    registry.Add<SectionRepairSequencerConfig>();
    registry.Add<CellOwnerGridConfig>();
    registry.Add<CellClaimComponentConfig>();
    registry.Add<LinkedRepairPostConfig>();
    registry.Add<RaisedSpanPieceConfig>();
    registry.Add<TerrainSpanPieceConfig>();
    // These two come from Production but are registered here, well before the rest of that
    // directory, which starts at ProducibleConfig.
    registry.Add<ExclusiveProducerMarkConfig>();
    registry.Add<GatheringPointConfig>();
    // Both configs come from directories whose other members are mostly added by
    // RegisterReactionTypes, yet these two are not in that function's list and would be lost if
    // their lines were removed as repeats.
    registry.Add<RevealOnHitConfig>();
    registry.Add<TerrainDamageComponentConfig>();
    // Adds fourteen further configs to this same registry. Types from the damage, reaction and
    // periodic groups that can't be found in this list should be looked for there.
    RegisterReactionTypes(registry);
    // The cargo types are added to the same registry by their own function. LandingOutcomeConfig
    // comes from the cargo directory too, but has its own line further down.
    RegisterCargoTypes(registry);
    // The override is a second class beside the plain value config and has no include with its own
    // name, so Accounts/TypeValueConfig.h is the first place to look for it.
    registry.Add<TypeValueConfig>();
    registry.Add<TypeValueOverrideConfig>();
    // Ground and air movers have one config each. A third mover, OffsetLayerMoverConfig, stands
    // with the movement layers below.
    registry.Add<GroundMoverConfig>();
    registry.Add<AirMoverConfig>();
    // AttackTurretConfig and TurretedAttackComponentConfig, a few lines on, are different classes.
    // The seven names that end in AttackComponentConfig are split into two runs, with ammunition,
    // movement and debug types between them.
    registry.Add<AttackTurretConfig>();
    registry.Add<TrackingAttackComponentConfig>();
    registry.Add<AirborneAttackComponentConfig>();
    registry.Add<FacingAttackComponentConfig>();
    // From here to CombatDebugDisplayConfig the attack components are interrupted by seven types
    // from other directories, so this stretch shouldn't be read as one feature.
    registry.Add<AmmoPoolConfig>();
    registry.Add<AttackEventSourceConfig>();
    registry.Add<ScanMoveComponentConfig>();
    registry.Add<CrashFallComponentConfig>();
    registry.Add<ConditionMarkerComponentConfig>();
    registry.Add<MapPreviewColourConfig>();
    registry.Add<CombatDebugDisplayConfig>();
    // The second run of attack components: charged, turreted, stationary and loophole. The first
    // run holds tracking, airborne and facing.
    registry.Add<ChargedAttackComponentConfig>();
    registry.Add<TurretedAttackComponentConfig>();
    registry.Add<StationaryAttackComponentConfig>();
    registry.Add<LoopholeAttackComponentConfig>();
    // Docking hosts and the landing reservation. The reservation's config is declared in
    // LandingReservation.h, without a header named for the config.
    registry.Add<DockHostsConfig>();
    registry.Add<LandingReservationConfig>();
    // Three tag components from Markers, kept as separate classes. EntityTagsComponentConfig, with
    // its initial value, is a fourth and is added with the later markers.
    registry.Add<SoundTagComponentConfig>();
    registry.Add<PlainTagComponentConfig>();
    registry.Add<ConditionalTagComponentConfig>();
    // FallRateSettings is registered under a name without the Config suffix, an exception among
    // the movement types.
    registry.Add<FallRateSettings>();
    registry.Add<ColourShiftConfig>();
    // Twelve small holder classes begin here, and several differ only by a final letter or one
    // word: ReferenceValueHolder, its B and C forms and ReferenceHolder are four classes, and
    // FlagListHolder and FlagHolder are two. No include is named after any single one;
    // SmallHolders.h and ValueHolders.h are the headers with that word.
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
    // Two classes with the same purpose in their names and a different size, beside the single
    // header TextDefaults.h. SectionedRecord after them has a header of its own.
    registry.Add<TwoTextDefaults>();
    registry.Add<SixTextDefaults>();
    registry.Add<SectionedRecord>();
    // An interface service standing alone among data and movement types. It is registered as
    // itself, whereas WorldViewServiceConfig near the end of the list is a config.
    registry.Add<RichPresenceService>();
    // Ten movement configs follow, covering cells, layers and path finding, and then the overlay
    // for path searches. The overlay for the path graph is a different class, added with the other
    // debug overlays.
    registry.Add<WorldCellMapConfig>();
    registry.Add<TerrainMovementRulesConfig>();
    registry.Add<KeyedEntityRegistryConfig>();
    registry.Add<OffsetLayerMoverConfig>();
    // The elevated layer and the elevated span are separate configs from the same directory, so
    // both lines are needed.
    registry.Add<ElevatedCellLayerConfig>();
    registry.Add<ElevatedSpanConfig>();
    registry.Add<FootprintSectionLayerConfig>();
    registry.Add<AreaTemplateConfig>();
    registry.Add<OffsetHeightLayerConfig>();
    registry.Add<PathFinderServiceConfig>();
    registry.Add<PathSearchOverlayConfig>();
    // The resource account leads the economy types: five for supply, then three for storage. The
    // components' configs share the components' headers, such as SupplyBalanceComponent.h.
    registry.Add<ResourceAccountConfig>();
    registry.Add<SupplyBalanceComponentConfig>();
    registry.Add<SupplyContributionComponentConfig>();
    registry.Add<HealthSupplyModifierConfig>();
    // SupplyOutageFlagComponentConfig is an economy type, while SupplyStateFlagConfig stands with
    // the flags. The two are easy to confuse when searching for what reacts to supply.
    registry.Add<SupplyOutageFlagComponentConfig>();
    registry.Add<SupplyUsageTooltipConfig>();
    registry.Add<StorageCapacityComponentConfig>();
    registry.Add<TypedResourceStorageConfig>();
    registry.Add<StorageFullNoticeConfig>();
    // Three percentage modifiers are registered side by side. Just the plain one has an include
    // with its name. ModifierListComponentConfig, from the same directory, is added by
    // RegisterReactionTypes.
    registry.Add<PercentModifierConfig>();
    registry.Add<LinkedPercentModifierConfig>();
    registry.Add<KindFilteredPercentModifierConfig>();
    // Footprints come as a component and an occupancy layer, and the resource field as a layer and
    // a renderer. In both cases the halves are separate types, and the renderer's header lies
    // under Drawing.
    registry.Add<FootprintComponentConfig>();
    registry.Add<FootprintOccupancyLayerConfig>();
    registry.Add<ResourceFieldLayerConfig>();
    registry.Add<ResourceFieldRendererConfig>();
    // The first of the value classes, named Init or Value and added without a config. They are
    // scattered through this list next to the components they go with, so a search by those
    // suffixes finds more than this block does.
    registry.Add<LocationInit>();
    registry.Add<FacingInit>();
    registry.Add<FrameInit>();
    // ConfigFacingInit comes from Geometry and FacingInit from Data. They are two classes, and
    // both are registered.
    registry.Add<ConfigFacingInit>();
    // Seven drawing configs from cosmetics, rings, screen effects and decorations. Each is
    // declared in its component's header, as the includes without the Config suffix show.
    registry.Add<FlungPieceComponentConfig>();
    registry.Add<RadiusRingComponentConfig>();
    registry.Add<MaxRadiusRingComponentConfig>();
    registry.Add<DestructionShakeComponentConfig>();
    registry.Add<CaptionDecorationConfig>();
    registry.Add<MotionTrailConfig>();
    registry.Add<EffectEmitterConfig>();
    // The initial mode value stands next to the config of its transition, both from Toggles.
    registry.Add<TwoPhaseModeInit>();
    registry.Add<TwoPhaseTransitionConfig>();
    // Two more value classes from Data, again registered as themselves.
    registry.Add<SlotInit>();
    registry.Add<SlideSpeedInit>();
    // Free and cell positions are two separate position configs. The movers above are separate
    // classes again.
    registry.Add<FreePositionConfig>();
    registry.Add<CellPositionConfig>();
    // Placement types run from here to PlacementAreaSourceConfig. PlacementRulesConfig,
    // AdjacencyRequirementConfig and CellSharingConfig have no include of their own name, and
    // PlacementRuleConfigs.h is the plural header for the group.
    registry.Add<PlacementProviderConfig>();
    registry.Add<PlacementRulesConfig>();
    registry.Add<AdjacencyRequirementConfig>();
    // CellSharingConfig and CellSharerConfig differ by three letters and are both needed: only the
    // second has a header named after it, CellSharer.h among the footprints.
    registry.Add<CellSharingConfig>();
    registry.Add<CellSharerConfig>();
    registry.Add<NamedComponentConfig>();
    registry.Add<RuleOverridesConfig>();
    registry.Add<PassageBarrierConfig>();
    // The segment types have no include of their own name, and LinePiece.h is the related header.
    // SegmentNode lacks the Config suffix that its builder has.
    registry.Add<SegmentBuilderConfig>();
    registry.Add<SegmentNode>();
    // Both initial values tie an entity to others, one to parent nodes of a line and the other to
    // a parent entity. The first is declared with the footprints, the second under Data.
    registry.Add<LineParentNodesInit>();
    registry.Add<ParentEntityInit>();
    registry.Add<PlacementAreaSourceConfig>();
    // All four placement previews of Drawing/Previews are added together here.
    registry.Add<FootprintPreviewConfig>();
    registry.Add<ResourceKindPreviewConfig>();
    registry.Add<CompositePreviewConfig>();
    registry.Add<AnimatedPlacementPreviewConfig>();
    // Both notice configs of the Notices directory. The types in Notifiers are a different family,
    // spread over the sprite and sound groups below.
    registry.Add<SoundPlayerNoticesConfig>();
    registry.Add<TimedHighlightListConfig>();
    // The seven projectiles are registered through configs, unlike the impacts that follow them,
    // which are registered as themselves.
    registry.Add<BallisticProjectileConfig>();
    registry.Add<DroppedBombProjectileConfig>();
    registry.Add<HelixBeamProjectileConfig>();
    registry.Add<InstantImpactProjectileConfig>();
    registry.Add<LineFlashProjectileConfig>();
    registry.Add<TravellingBeamProjectileConfig>();
    registry.Add<GuidedMissileProjectileConfig>();
    // Fourteen classes with names ending in Impact run to WorldSettingImpact. They have no Config
    // suffix because the class itself is what is added. GrantFlagImpact is the one declared under
    // Flags instead of the warhead directory.
    registry.Add<AreaDamageImpact>();
    registry.Add<TargetDamageImpact>();
    registry.Add<HealthPercentDamageImpact>();
    registry.Add<ClusterImpact>();
    // The weapon mount config interrupts the impacts and isn't one of them; the run goes on with
    // AddResourceImpact.
    registry.Add<WeaponMountConfig>();
    // Adding and removing a resource are two classes, not one with a sign, so each has its line.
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
    // Health, its hit shape component and the targetable config come together. The shapes the
    // component works with are separate classes and are registered further down, starting with
    // HitShapeCircle.
    registry.Add<HealthConfig>();
    registry.Add<HitShapeComponentConfig>();
    registry.Add<TargetableConfig>();
    // HealthInit is the initial value that goes with HealthConfig, and ExperienceInit below stands
    // in the same relation to ExperienceLevelsConfig.
    registry.Add<HealthInit>();
    registry.Add<ExperienceLevelsConfig>();
    registry.Add<ExperienceInit>();
    registry.Add<KillExperienceConfig>();
    // Automatic targeting, its priority rule and the starting stance value. The stance is a value
    // class, which is why it has no Config suffix.
    registry.Add<AutoTargetConfig>();
    registry.Add<TargetPriorityRuleConfig>();
    registry.Add<StartStanceValue>();
    // The seeker and the crushable component are the two basic crushing configs. Two more from the
    // same directory, AllyCrusherMarkerConfig and ClassFilteredCrushableConfig, come after the
    // spawners.
    registry.Add<CrushSeekerConfig>();
    registry.Add<CrushableComponentConfig>();
    // The pickup box, its counter and the general effect config. The eleven specific effects have
    // their own block, which starts at CashEffectConfig.
    registry.Add<PickupBoxConfig>();
    registry.Add<PickupBoxCounterConfig>();
    registry.Add<PickupEffectConfig>();
    // Spawners of the simpler sort, with an initial value for the effective owner between them.
    // Other spawners are added near the production types and near the end of the component
    // configs.
    registry.Add<ChanceSpawnComponentConfig>();
    registry.Add<RemainsSpawnComponentConfig>();
    registry.Add<EffectiveOwnerInit>();
    registry.Add<DelayedRemovalConfig>();
    registry.Add<AllyCrusherMarkerConfig>();
    registry.Add<ClassFilteredCrushableConfig>();
    registry.Add<ConditionalValueProviderConfig>();
    // LandingOutcomeConfig is declared with the cargo types but isn't left to RegisterCargoTypes,
    // so its line here matters.
    registry.Add<LandingOutcomeConfig>();
    registry.Add<OwnerFateSwitchConfig>();
    // The specific pickup effects begin here. Each has its own class and its config is declared in
    // the effect's header, so a new effect needs an include and a line of its own.
    registry.Add<CashEffectConfig>();
    registry.Add<ConcealMapEffectConfig>();
    registry.Add<FlagGrantEffectConfig>();
    registry.Add<FullHealEffectConfig>();
    registry.Add<LevelUpEffectConfig>();
    registry.Add<RevealMapEffectConfig>();
    // SpawnEntityEffectConfig and SpawnUnitsEffectConfig, a few lines on, are separate effects.
    // SpawnEffectImpact among the warheads is unrelated to either by directory.
    registry.Add<SpawnEntityEffectConfig>();
    // A marker config in the middle of the pickup effects; the four effects after it complete that
    // set.
    registry.Add<BaseMarkerConfig>();
    registry.Add<DuplicateCollectorEffectConfig>();
    registry.Add<ReinforcementEffectConfig>();
    registry.Add<SpawnUnitsEffectConfig>();
    registry.Add<WeaponEffectConfig>();
    // Attack movement, delayed registration and wandering attacks. ScanMoveComponentConfig, from
    // the same targeting directory as the first and last, stands with the attack components.
    registry.Add<AttackMoveConfig>();
    registry.Add<DelayedRegistrationConfig>();
    registry.Add<WanderAttackConfig>();
    // The participant types start with experience and developer options from Accounts.
    // ExperienceLevelsConfig above is a different class, from the combat directory.
    registry.Add<ParticipantExperienceConfig>();
    registry.Add<DeveloperOptionsConfig>();
    // The privilege config comes from Debug, and so does ParticipantCounterConfig below; neither
    // is declared in the Participants directory.
    registry.Add<DebugPrivilegeComponentConfig>();
    registry.Add<DiscoveryNotifierConfig>();
    // General services, mostly from WorldServices, with a debug counter and a view state saver
    // among them. InertComponentConfig belongs to the same directory but is added beside the match
    // options.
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
    // ShareOfProvidersConfig and ShareProviderConfig are the two halves of one arrangement and are
    // easily taken for each other. A third related type, ProviderShareIndicator, is an interface
    // control.
    registry.Add<ShareOfProvidersConfig>();
    registry.Add<ShareProviderConfig>();
    // Statistics also have two sides: the participant's own config and the contribution config.
    registry.Add<ParticipantStatisticsConfig>();
    registry.Add<StatisticsContributionConfig>();
    // MapEntitySpawnerConfig is not EntitySpawnerConfig, which comes from the same Match directory
    // and is added much later beside the crate spawner.
    registry.Add<MapEntitySpawnerConfig>();
    registry.Add<MatchParticipantsSetupConfig>();
    registry.Add<FactionConfig>();
    registry.Add<SpawnPointAssignmentConfig>();
    // StartingUnitSet is added under its plain name, while the placer that stands next to it is a
    // config.
    registry.Add<StartingUnitSet>();
    registry.Add<StartingUnitsPlacerConfig>();
    // The four hit shapes are registered as classes of their own, apart from
    // HitShapeComponentConfig. A fifth shape would need a header in Geometry and a line in this
    // block.
    registry.Add<HitShapeCircle>();
    registry.Add<HitShapeCapsule>();
    registry.Add<HitShapePolygon>();
    registry.Add<HitShapeRectangle>();
    // Selection comes as a set, a selectable config and an input mode. The input mode has no
    // Config suffix and is registered as itself.
    registry.Add<SelectionSetConfig>();
    registry.Add<SelectableConfig>();
    registry.Add<SelectionCommandInputMode>();
    // PaletteTabSyncConfig is declared with the palette interface types, but being a config it
    // stands here and not among the controls.
    registry.Add<PaletteTabSyncConfig>();
    registry.Add<ControlGroupsConfig>();
    registry.Add<MusicPlaylistConfig>();
    registry.Add<CommandTargetFlashConfig>();
    // The editor's types run to MapEditorPlaceableConfig. Five configs come first, then a control
    // and twelve panels registered as themselves, then two configs again.
    registry.Add<EditHistoryConfig>();
    // This editor type is declared under Economy, next to the ordinary resource field layer, and
    // not in the Editor directory.
    registry.Add<EditorResourceFieldConfig>();
    registry.Add<CellOverlayLayerConfig>();
    registry.Add<MapEntityRegistryConfig>();
    registry.Add<EditorRenderRelayConfig>();
    // From here to NamedBrushPalettePanel the editor's interface classes are added directly.
    // EditorSaveHotkey is declared with the editor dialogs but is added with the other hotkeys.
    registry.Add<EditorWorldViewControl>();
    registry.Add<NewMapPanel>();
    registry.Add<SaveMapPanel>();
    registry.Add<ActorPalettePanel>();
    registry.Add<EditorTemplatePanel>();
    registry.Add<EditorSelectionPanel>();
    registry.Add<EditorTabsPanel>();
    // The cell overlay has a panel here and a layer config above, two classes that both carry the
    // overlay's name. The edit history is divided in the same way.
    registry.Add<EditorCellOverlayPanel>();
    registry.Add<EditorViewOptionsPanel>();
    registry.Add<EditorStatusPanel>();
    registry.Add<EditHistoryListPanel>();
    registry.Add<ActorEditPanel>();
    registry.Add<NamedBrushPalettePanel>();
    registry.Add<MapEditorDataConfig>();
    registry.Add<MapEditorPlaceableConfig>();
    // Two configs from World: one for loading the interface and one for event notices. The panels
    // themselves are registered far below.
    registry.Add<WorldUiLoaderConfig>();
    registry.Add<WorldEventNoticesConfig>();
    // FactionInit is the value class under Data, while FactionConfig was added with the match
    // types.
    registry.Add<FactionInit>();
    // A component config and the value class that goes with it, both from Flags but outside the
    // flag runs above.
    registry.Add<VariantFlagComponentConfig>();
    registry.Add<VariantFlagValue>();
    // Sprite bodies, overlays and their sequences take up the list from here to
    // TransitionOverlayConfig. Types from Notifiers and Visibility are mixed in, so the block
    // isn't a single directory.
    registry.Add<MapSpriteSequencesConfig>();
    registry.Add<SpriteBodyConfig>();
    registry.Add<SpriteBodyVariantConfig>();
    // An animation for an event and one for the length of a notification are separate configs from
    // the same directory.
    registry.Add<AnimationOnEventConfig>();
    registry.Add<AnimationWhileNotifiedConfig>();
    // The attack notifier is separated from most other notifiers, which start at
    // DiscoveryAlertConfig. DamageNotifierConfig and DelayedCommandNoticeConfig stand alone in the
    // same way just below.
    registry.Add<AttackNotifierConfig>();
    // The keeper of frozen images comes from Visibility, and the renderer, added further down,
    // from the drawing bodies. They are separate types, so changing one leaves the other's line
    // alone.
    registry.Add<FrozenImageKeeperConfig>();
    registry.Add<BodyAnimationConfig>();
    registry.Add<ConcealmentConfig>();
    registry.Add<DamageNotifierConfig>();
    registry.Add<DelayedCommandNoticeConfig>();
    // The same facing subject has a body animation and an overlay. Pairs of a body and an overlay
    // recur below for storage fill and amount frames.
    registry.Add<FacingBodyAnimationConfig>();
    registry.Add<FacingOverlayConfig>();
    // The overlay and the runner for flagged sequences are two classes with almost the same name
    // and the same directory.
    registry.Add<FlaggedSequenceOverlayConfig>();
    registry.Add<FlaggedSequenceRunnerConfig>();
    // General overlays begin here: looping, single and untriggered. The untriggered one is
    // declared a level above the Triggered directory that holds the other two.
    registry.Add<LoopingOverlayConfig>();
    registry.Add<OneShotOverlayConfig>();
    registry.Add<UntriggeredOverlayConfig>();
    registry.Add<ProductionOverlayConfig>();
    // ActivitySequenceOverlayConfig, ActivityOverlayConfig and BodySequenceOnActivityConfig are
    // three separate classes, the last two added further down.
    registry.Add<ActivitySequenceOverlayConfig>();
    registry.Add<GroundShadowModifierConfig>();
    // WeaponMountOverlayConfig goes with the mount, and WeaponFlashOverlayConfig, a little later,
    // is a second weapon overlay from the same directory.
    registry.Add<WeaponMountOverlayConfig>();
    registry.Add<FrozenImageRendererConfig>();
    // The two hiding rules, unexplored and not visible, are separate configs, and both stand right
    // after the frozen image renderer from the same directory.
    registry.Add<HiddenUnlessExploredConfig>();
    registry.Add<HiddenUnlessVisibleConfig>();
    registry.Add<LinkedFrameOverlayConfig>();
    registry.Add<MapMarkerConfig>();
    registry.Add<OpeningOverlayConfig>();
    registry.Add<ProgressBodyConfig>();
    registry.Add<RandomAnimationPickerConfig>();
    registry.Add<RangeRingConfig>();
    // Storage fill exists as a body and as an overlay. StoragePipsConfig, among the markers beside
    // entities, is a third way of showing storage and a class of its own.
    registry.Add<StorageFillBodyConfig>();
    registry.Add<StorageFillOverlayConfig>();
    registry.Add<WeaponFlashOverlayConfig>();
    // Amount frames likewise have a body and an overlay, declared in different directories.
    registry.Add<AmountFrameBodyConfig>();
    registry.Add<AmountFrameOverlayConfig>();
    registry.Add<AttackOverlayConfig>();
    // Four body sequences for aiming, attacking, notifications and single runs, all from
    // Drawing/Bodies/Sequences.
    registry.Add<BodyAimSequenceConfig>();
    registry.Add<BodyAttackSequenceConfig>();
    registry.Add<BodyNotifiedSequenceConfig>();
    registry.Add<BodyOneShotSequenceConfig>();
    // Three bodies from the Neighbours directory are added around here: connected, dead neighbour
    // and neighbour type. The damage overlay between them belongs to another directory.
    registry.Add<ConnectedBodyConfig>();
    registry.Add<DamageOverlayConfig>();
    registry.Add<DeadNeighbourBodyConfig>();
    registry.Add<NeighbourTypeBodyConfig>();
    // Overlays and body sequences alternate here, so the full name matters when adding a similar
    // type.
    registry.Add<ReplayOverlayConfig>();
    registry.Add<TerrainTypeOverlayConfig>();
    registry.Add<ActivityOverlayConfig>();
    registry.Add<BodySequenceOnActivityConfig>();
    registry.Add<BodyTransitionConfig>();
    // The mounted types mirror the body ones above: an animation, an aiming sequence and an attack
    // sequence. The body versions and the mounted versions are registered separately.
    registry.Add<MountedAnimationConfig>();
    registry.Add<MountedAimSequenceConfig>();
    registry.Add<MountedAttackSequenceConfig>();
    // Notified sequences come as a loop and a single run. BodyNotifiedSequenceConfig above is
    // another class from another directory.
    registry.Add<NotifiedLoopConfig>();
    registry.Add<NotifiedOneShotConfig>();
    registry.Add<RandomBodyIdleConfig>();
    registry.Add<TransitionOverlayConfig>();
    // Sounds and an anchored decoration, then five progress bars from Drawing/Decorations. The
    // engagement bars were added with their own group.
    registry.Add<AmbientSoundEmitterConfig>();
    registry.Add<AnchoredDecorationConfig>();
    // ChargeProgressBarConfig and ChargeBarConfig are separate classes with separate headers in
    // the same directory.
    registry.Add<ChargeProgressBarConfig>();
    registry.Add<ChargeBarConfig>();
    registry.Add<ProgressBarConfig>();
    registry.Add<QueueProgressBarConfig>();
    registry.Add<WeaponDelayBarConfig>();
    // Five notifier configs for discovery, events, kills, captures and appearance.
    // SpeechSetComponentConfig and MapMarkerConfig also come from Notifiers but stand in other
    // blocks.
    registry.Add<DiscoveryAlertConfig>();
    registry.Add<EventAnnouncerConfig>();
    registry.Add<KillNotifierConfig>();
    registry.Add<CaptureNotifierConfig>();
    registry.Add<AppearanceNotifierConfig>();
    // Three sound configs from Drawing/Cosmetics. DamageSoundConfig and DamageStateSoundsConfig
    // are distinct, one named for damage and the other for damage states.
    registry.Add<DelayedSoundConfig>();
    registry.Add<DamageSoundConfig>();
    registry.Add<DamageStateSoundsConfig>();
    // RangedVisibilitySourceConfig and RangeVisibilitySourceComponentConfig, two lines below,
    // differ by little more than one letter and the word Component. Both classes exist, each with
    // its own header.
    registry.Add<RangedVisibilitySourceConfig>();
    registry.Add<MapVisibilitySourceComponentConfig>();
    registry.Add<RangeVisibilitySourceComponentConfig>();
    // Two sight pulses, on destruction and on firing, declared with the visibility sources they
    // stand among.
    registry.Add<DestructionSightPulseComponentConfig>();
    registry.Add<FiringSightPulseComponentConfig>();
    registry.Add<RelationVisibilitySourceConfig>();
    // The production types run from here to EdgeSpawnProductionConfig, with an ability manager and
    // a few spawners and values among them.
    registry.Add<ProducibleConfig>();
    registry.Add<PrerequisiteRegistryConfig>();
    // The charge timer manager is declared with the abilities, whose other configs follow the
    // production types. The strips and palettes that show charge timers are added near the end of
    // the list.
    registry.Add<ChargeTimerManagerConfig>();
    registry.Add<PrerequisiteSourceConfig>();
    registry.Add<OptionPrerequisiteSourceConfig>();
    registry.Add<ProductionExitSpawnerConfig>();
    // ProductionQueueConfig and ProducerQueueConfig are both registered, and each is also the base
    // of a round-robin config below. A base's own line doesn't stand in for its derived class, so
    // all four are listed.
    registry.Add<ProductionQueueConfig>();
    registry.Add<ProducerQueueConfig>();
    // This config derives from ProducerQueueConfig and the next from ProductionQueueConfig. The
    // queue classes themselves aren't added: they are described without Creatable and are made by
    // the configs' Create.
    registry.Add<RoundRobinProducerQueueConfig>();
    registry.Add<RoundRobinQueueConfig>();
    registry.Add<PriceConfig>();
    registry.Add<CatalogEntryConfig>();
    // Placement command and placement variants belong to Production, unlike the placement rules
    // above, which have a directory of their own.
    registry.Add<PlacementCommandComponentConfig>();
    registry.Add<PlacementVariantsConfig>();
    registry.Add<PlugConfig>();
    // This config and the next form the two sides of replacement. An entity that lists "wall" in
    // its Kinds can be removed by a placed structure whose ReplacesConfig also lists "wall", and
    // by none that lacks a common kind.
    registry.Add<ReplaceableComponentConfig>();
    // At run time the entity holds a ConfiguredValues object and not a class with a matching name,
    // so this config is the only type to register for the placing side.
    registry.Add<ReplacesConfig>();
    // The class has no fields, and its presence on a descriptor is what makes a finished
    // production wait for placement.
    registry.Add<StructureConfig>();
    registry.Add<ProductionPercentConfig>();
    registry.Add<LevelGrantComponentConfig>();
    // Two spawner configs and a pending value from Data separate the general production types from
    // the delivery variants.
    registry.Add<OneShotSpawnerConfig>();
    registry.Add<CarrierDeliveredSpawnConfig>();
    registry.Add<SpawnPendingValue>();
    // Three ways of delivering a production: from the edge, by carrier and by spawning at the
    // edge. EdgeDeliveredProductionConfig and EdgeSpawnProductionConfig are distinct classes.
    registry.Add<EdgeDeliveredProductionConfig>();
    registry.Add<CarrierDeliveryProductionConfig>();
    registry.Add<EdgeSpawnProductionConfig>();
    // SpawnCellValue has a header of its own, unlike the three spawn values added later after
    // ColourPickerConfig.
    registry.Add<SpawnCellValue>();
    // The six ability configs. Their manager, ChargeTimerManagerConfig, was added among the
    // production types.
    registry.Add<ProducerDispatchAbilityConfig>();
    registry.Add<SquadFlyoverAbilityConfig>();
    registry.Add<CargoDropAbilityConfig>();
    registry.Add<AreaFlagGrantAbilityConfig>();
    registry.Add<EntitySpawnAbilityConfig>();
    registry.Add<ProjectileLaunchAbilityConfig>();
    // The interface classes start here and run to PaletteSpriteControl. They are added as
    // themselves, and MatchExitConfig is the only one in the stretch with a Config suffix.
    registry.Add<DirectionMarkerWidget>();
    // Basic controls come first, including the scrolling area, labels, buttons and text inputs.
    // More controls follow after the menu panels, beginning with SwitchedTaggedButton.
    registry.Add<TooltipHostControl>();
    registry.Add<ScrollAreaControl>();
    registry.Add<TextLabelControl>();
    registry.Add<HintLabelControl>();
    registry.Add<ClickableControl>();
    // The plain and the masked text input are separate classes, each with its own line.
    registry.Add<TextInputControl>();
    registry.Add<MaskedInputControl>();
    registry.Add<KeyBindingEntryControl>();
    registry.Add<ListRowControl>();
    registry.Add<ChoiceButtonControl>();
    registry.Add<ClickCatcherControl>();
    registry.Add<MoviePlaybackControl>();
    registry.Add<ToggleBoxControl>();
    // The tagged button, the tagged hint label and the tag tooltip layout belong together by name
    // but come from three directories. TaggedButtonPlusControl and SwitchedTaggedButton are
    // further variants added later.
    registry.Add<TaggedButtonControl>();
    registry.Add<TaggedHintLabelControl>();
    registry.Add<TagTooltipLayout>();
    // One of three watchers from UI/Layout. The other two, for dialogs and responsive panels,
    // follow after the hotkeys.
    registry.Add<TwoGridPanelWatcher>();
    registry.Add<CommandBarLogic>();
    registry.Add<ButtonStripOverlay>();
    // The hotkey classes run from here to EditorSaveHotkey. MuteIndicator among them comes from
    // the hotkey directory without being named as one, and the hotkey settings, tuning and group
    // types are registered elsewhere.
    registry.Add<CenterOnSelectionHotkey>();
    registry.Add<CycleCategorisedEntitiesHotkey>();
    registry.Add<CycleDisplayModeHotkey>();
    // CycleEntitiesHotkey, CycleOrderedEntitiesHotkey and CycleCategorisedEntitiesHotkey are three
    // classes, so a change to one needs a look at the other two.
    registry.Add<CycleEntitiesHotkey>();
    registry.Add<CycleOrderedEntitiesHotkey>();
    registry.Add<JumpToRecordedPositionHotkey>();
    registry.Add<RemoveFromGroupHotkey>();
    registry.Add<SelectAllHotkey>();
    registry.Add<SelectSameTypeHotkey>();
    registry.Add<TogglePauseHotkey>();
    registry.Add<MusicHotkeys>();
    registry.Add<MuteHotkey>();
    registry.Add<MuteIndicator>();
    registry.Add<EngineFlagHotkey>();
    registry.Add<ToggleRelationDisplayHotkey>();
    registry.Add<ViewportActionHotkey>();
    registry.Add<EditorSaveHotkey>();
    // Five classes named Logic or Watcher from the layout, in-game and tooltip directories. They
    // are registered directly like the controls.
    registry.Add<StateLevelBarLogic>();
    registry.Add<SettingsPanelLogic>();
    registry.Add<DialogLayoutWatcher>();
    registry.Add<ResponsivePanelWatcher>();
    registry.Add<MultiLineTooltipLogic>();
    // Tooltip panels for buttons, participants, text, timers and the world, with the preview cards
    // among them. Further tooltip panels stand beside the feature they serve: latency, spawn
    // points, player profiles and production.
    registry.Add<ButtonTooltipPanel>();
    registry.Add<ParticipantTooltipPanel>();
    registry.Add<TextTooltipPanel>();
    registry.Add<TimerTooltipPanel>();
    registry.Add<PreviewCardsPanel>();
    registry.Add<WorldTooltipPanel>();
    // The settings pages begin after the system information prompt. Each page is a type of its
    // own.
    registry.Add<SystemInfoPrompt>();
    registry.Add<FirstRunPromptPanel>();
    registry.Add<InteractionSettingsPanel>();
    registry.Add<HotkeySettingsPanel>();
    // The type added is Page, a class nested in DisplaySettingsPanel, and not the enclosing class.
    // The other settings panels in this block are added as whole classes.
    registry.Add<DisplaySettingsPanel::Page>();
    registry.Add<AudioSettingsPanel>();
    registry.Add<AdvancedSettingsPanel>();
    registry.Add<PerformanceOverlayPanel>();
    // MinimumWindowSize comes from the settings, while MinimumWindowSection, added with the load
    // screens, is a different class.
    registry.Add<MinimumWindowSize>();
    registry.Add<ManifestTextLabelLogic>();
    registry.Add<CellInfoLabelLogic>();
    // Panels for connecting, for a failed connection, for switching content and for a direct
    // connection, all from UI/Servers.
    registry.Add<ConnectingPanel>();
    registry.Add<ConnectionFailedPanel>();
    registry.Add<ContentSwitchPanel>();
    registry.Add<DirectConnectPanel>();
    // The content text has both a panel and a section class, registered separately.
    registry.Add<ContentTextPanel>();
    registry.Add<ContentTextSection>();
    registry.Add<ProfileSourceSection>();
    registry.Add<ColourChoicePanel>();
    // The media browser is a section and the playback a panel. MoviePlaybackControl, added among
    // the controls, is a third class from the same directory.
    registry.Add<MediaBrowserSection>();
    registry.Add<MediaPlaybackPanel>();
    registry.Add<TuningHotkeysPanel>();
    // Panels shown in or after a match: chat, statistics, outcome, objectives, developer options
    // and briefing. DeveloperOptionsPanel here is the interface side, and DeveloperOptionsConfig
    // was added with the participant types.
    registry.Add<InMatchChatPanel>();
    registry.Add<MatchStatsPanel>();
    registry.Add<MatchOutcomePanel>();
    registry.Add<ObjectivesPanel>();
    registry.Add<DeveloperOptionsPanel>();
    registry.Add<MissionBriefingPanel>();
    // The mission browser comes from UI/Browsers, as do the saved game and replay browsers below.
    // The server browser belongs to the ServerList directory instead.
    registry.Add<MissionBrowserPanel>();
    registry.Add<WorldTextPanel>();
    registry.Add<ConditionalActionButtonPanel>();
    registry.Add<MatchInfoPanel>();
    registry.Add<SavedGameBrowserPanel>();
    registry.Add<ReplayBrowserPanel>();
    registry.Add<ServerBrowserPanel>();
    // The eight classes of the Screens directory. Three of them differ only in where the widget
    // goes: into a child, into itself or into a named child.
    registry.Add<MatchMenuPanel>();
    registry.Add<MenuOverlayPanel>();
    registry.Add<ParticipantViewPanel>();
    registry.Add<WidgetIntoChildPanel>();
    registry.Add<WidgetIntoSelfPanel>();
    registry.Add<WidgetIntoNamedChildPanel>();
    registry.Add<TwoWidgetsPanel>();
    registry.Add<DisconnectWatcherPanel>();
    registry.Add<MenuButtonControl>();
    // A config from Match placed among the interface panels. It is the only component config
    // between DirectionMarkerWidget and ResourceIntakeConfig.
    registry.Add<MatchExitConfig>();
    // Two confirmation panels, one for a player and one for spectators, open a mixed block of
    // lobby, map and profile panels.
    registry.Add<RemovePlayerConfirmPanel>();
    registry.Add<RemoveSpectatorsConfirmPanel>();
    registry.Add<LatencyTooltipPanel>();
    registry.Add<LobbyOptionsPanel>();
    registry.Add<MapChooserPanel>();
    registry.Add<MapPreviewPanel>();
    registry.Add<SpawnPointTooltipPanel>();
    // Profile classes follow: a tooltip, a list and the local profile. ProfileSourceSection was
    // added earlier, and ProfileEntryControl comes with the later controls.
    registry.Add<PlayerProfileTooltipPanel>();
    registry.Add<ProfileEntryListPanel>();
    registry.Add<LocalProfilePanel>();
    registry.Add<LobbyPanel>();
    registry.Add<MusicPlayerPanel>();
    // Server creation and the multiplayer menu. The second comes from ServerList, the directory of
    // the server browser.
    registry.Add<ServerCreationPanel>();
    registry.Add<MultiplayerMenuPanel>();
    // The main menu panel and two of its sections. The sections are separate types, so a section
    // added to the menu needs its own line.
    registry.Add<MainMenuPanel>();
    registry.Add<WebServicesSection>();
    registry.Add<ContentShortcutSection>();
    // The second group of controls starts here and runs to PaletteSpriteControl. It holds
    // displays, sliders, previews and graphs.
    registry.Add<SwitchedTaggedButton>();
    registry.Add<TaggedButtonPlusControl>();
    registry.Add<SpriteSourceControl>();
    registry.Add<PictureControl>();
    registry.Add<LinkedStateLabelControl>();
    registry.Add<MarkupLabelControl>();
    registry.Add<ChatLogControl>();
    // The exponential slider and the hue strip are registered beside the plain slider as classes
    // of their own.
    registry.Add<SliderControl>();
    registry.Add<ExponentialSliderControl>();
    registry.Add<HueStripSliderControl>();
    registry.Add<ColourFieldControl>();
    // MapPreviewControl is a control; MapPreviewPanel and MapPreviewColourConfig are two other
    // classes, added with the lobby panels and the attack components.
    registry.Add<MapPreviewControl>();
    registry.Add<ProgressBarControl>();
    registry.Add<PanelBackgroundControl>();
    registry.Add<NamedSpriteControl>();
    registry.Add<TooltipAreaControl>();
    registry.Add<ClientTooltipRegionControl>();
    registry.Add<ProfileEntryControl>();
    registry.Add<ColourBlockControl>();
    registry.Add<OutlineBoxControl>();
    registry.Add<LineGraphControl>();
    registry.Add<PerformanceGraphControl>();
    registry.Add<RenderablePreviewControl>();
    registry.Add<EntityStillPreviewControl>();
    registry.Add<PaletteSpriteControl>();
    // Component configs resume here. The two economy types are followed by commands, match
    // options, palettes and markers, until the overlay types end this long stretch.
    registry.Add<ResourceIntakeConfig>();
    registry.Add<ParticipantRepairConfig>();
    // Transform and relay configs are mixed with command issuers down to TransformToCommandConfig.
    // The transforms exist for moving, boarding and a general command, and the third is separated
    // from the other two.
    registry.Add<TransformToMoveConfig>();
    registry.Add<TransformToBoardConfig>();
    // The issuers are separate configs for accepting targets, configured actions, level-ups and
    // passages. TargetAcceptanceConfig, below, comes from Orders and is not an issuer by name.
    registry.Add<AcceptingTargetIssuerConfig>();
    registry.Add<CellTargetCommandConfig>();
    registry.Add<ConfiguredActionIssuerConfig>();
    registry.Add<EntityKindConfig>();
    registry.Add<HoldBoardingRelayConfig>();
    registry.Add<LevelUpTargetIssuerConfig>();
    registry.Add<MoveRelayConfig>();
    registry.Add<NamedTargetRelayConfig>();
    // A passage takes three types here: endpoints, issuer and relay. The barrier config with
    // Passage in its name belongs to the footprints.
    registry.Add<PassageEndpointsConfig>();
    registry.Add<PassageIssuerConfig>();
    registry.Add<PassageRelayConfig>();
    registry.Add<QueuedFollowUpRelayConfig>();
    registry.Add<TargetAcceptanceConfig>();
    registry.Add<TransformToCommandConfig>();
    // Options for a match, in several forms: plain, checkbox grant, dual, and switch with choice.
    // The last is declared under Match, while the other three are under MatchOptions.
    registry.Add<MatchOptionConfig>();
    registry.Add<LobbyCheckboxGrantConfig>();
    registry.Add<DualMatchOptionConfig>();
    registry.Add<SwitchAndChoiceOptionConfig>();
    registry.Add<MatchDeadlineConfig>();
    // Mission data is declared in MissionData.h, without the suffix. The panels for briefing and
    // browsing missions are separate interface types.
    registry.Add<MissionDataConfig>();
    registry.Add<RulesLobbyOptionConfig>();
    // Four unrelated configs from debugging, world services, match rules and colours close this
    // part.
    registry.Add<CommandIssuerCheckConfig>();
    registry.Add<InertComponentConfig>();
    registry.Add<OwnerRestrictionConfig>();
    registry.Add<ColourPickerConfig>();
    // These three value classes have no include with their own name; SpawnValues.h under Data is
    // the plural header for such values.
    registry.Add<CenterPositionInit>();
    registry.Add<ExitValueInit>();
    registry.Add<SpawnPathValue>();
    // Three gathering types: the switch, the berth host and the gatherer. CellEventRelayConfig
    // comes from the same directory but is added with the transport links.
    registry.Add<HandlerSwitchConfig>();
    registry.Add<BerthHostConfig>();
    registry.Add<ResourceGathererConfig>();
    // Protecting and mending each take two configs, one for the entity giving the command and one
    // for the target. Registering only one side would leave descriptors without the other.
    registry.Add<ProtectCommandConfig>();
    registry.Add<ProtectedTargetConfig>();
    registry.Add<MendCommandConfig>();
    registry.Add<MendableTargetConfig>();
    // Mending at a host has its own three types, declared under docking and not with the mend
    // command. HostMendableConfig and HostMendableNearConfig are separate classes.
    registry.Add<HostMenderConfig>();
    registry.Add<HostMendableConfig>();
    registry.Add<HostMendableNearConfig>();
    // Ammunition can be reloaded by two configs, one tied to a host and one timed. The timed one
    // is declared in TimedAmmoReload.h.
    registry.Add<ReloadAtHostConfig>();
    registry.Add<TimedAmmoReloadConfig>();
    registry.Add<OrderLineDisplayConfig>();
    registry.Add<ServiceHostCommandConfig>();
    registry.Add<ServiceNearProviderComponentConfig>();
    // The class name contains Component, but its header is StructureRepairCommandConfig.h, so a
    // search for a file with the class's name finds nothing.
    registry.Add<StructureRepairCommandComponentConfig>();
    registry.Add<SellComponentConfig>();
    registry.Add<FootprintSpawnComponentConfig>();
    registry.Add<ExitWaypointsConfig>();
    // Sixteen palette configs follow. Their names combine a source, such as a setting, a
    // participant or a file, with a treatment, such as hue, remap or scaling, and each combination
    // is a class of its own.
    registry.Add<SettingHuePaletteConfig>();
    registry.Add<SettingRemapPaletteConfig>();
    registry.Add<FixedRemapPaletteConfig>();
    // The hue table and the hue palette at the end of this block are two classes, as are the index
    // remap and its participant form just below.
    registry.Add<ParticipantHueTableConfig>();
    registry.Add<IndexRemapPaletteConfig>();
    registry.Add<ParticipantIndexRemapConfig>();
    // Palettes read from files have four separate types: embedded, plain, text and image.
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
    // Three screen effects from one directory. DestructionShakeComponentConfig is the fourth from
    // there and was added with the early drawing types.
    registry.Add<ScreenFlashEffectConfig>();
    registry.Add<ShaderValueTransitionConfig>();
    registry.Add<ScreenTintEffectConfig>();
    registry.Add<PaletteRotationConfig>();
    // Both the config and the highlight cycle itself are added here, each with its own header.
    // Most component classes reach the registry only through their config.
    registry.Add<PaletteHighlightCycleConfig>();
    registry.Add<PaletteHighlightCycle>();
    // Tint, bounds and highlight decorations. InteractionBoundsConfig and
    // BoundsDecorationHostConfig are separate types and each needs its line.
    registry.Add<RenderableTintConfig>();
    registry.Add<InteractionBoundsConfig>();
    registry.Add<BoundsDecorationHostConfig>();
    registry.Add<ScreenRectDecorationConfig>();
    registry.Add<HighlightDecorationConfig>();
    registry.Add<FootprintOverlayConfig>();
    // The area source has a registry config and a component config, both from Terrain.
    // PlacementAreaSourceConfig belongs to the placement types and is unrelated by directory.
    registry.Add<AreaSourceRegistryConfig>();
    registry.Add<AreaSourceComponentConfig>();
    registry.Add<ResourceSpreadComponentConfig>();
    registry.Add<OwnerLoanComponentConfig>();
    // Marker and data components make up the stretch from here to StateInit, and their directories
    // vary from line to line.
    registry.Add<ClassSetComponentConfig>();
    registry.Add<AcceptanceGateConfig>();
    registry.Add<SectionEntranceConfig>();
    registry.Add<SpeechSetComponentConfig>();
    // The tags component and its initial value are registered one after the other; the value is a
    // class from Data.
    registry.Add<EntityTagsComponentConfig>();
    registry.Add<TagsInitValue>();
    registry.Add<RandomTurnComponentConfig>();
    registry.Add<PartnerLinkComponentConfig>();
    // Two markers for viewers, one with a name and one with a line, each declared in its
    // component's header.
    registry.Add<ViewerNameComponentConfig>();
    registry.Add<ViewerLineComponentConfig>();
    // NamesAndValuesConfig, NamedValueMarkerConfig and SecondNamedValueMarkerConfig are three
    // marker classes with similar names, and the last two are not interchangeable by registration.
    registry.Add<NamesAndValuesConfig>();
    registry.Add<SwitchableNamesConfig>();
    registry.Add<NamedValueMarkerConfig>();
    registry.Add<SecondNamedValueMarkerConfig>();
    // A config for an initial value and two value classes, for an integer and for a state, follow
    // each other here.
    registry.Add<InitialValueConfig>();
    registry.Add<IntegerInit>();
    registry.Add<StateInit>();
    registry.Add<MountedEmitterConfig>();
    registry.Add<KindFilterConfig>();
    registry.Add<CommandOverlayConfig>();
    registry.Add<SequenceValueSourceConfig>();
    // Capture by presence needs a capturer config and one of two capture configs, by range or by
    // cell. The morph configs that follow the footprint action come from the same Capture
    // directory.
    registry.Add<PresenceCapturerConfig>();
    registry.Add<RangePresenceCaptureConfig>();
    registry.Add<CellPresenceCaptureConfig>();
    registry.Add<FootprintActionComponentConfig>();
    registry.Add<OtherEntityMorphComponentConfig>();
    registry.Add<CaptureMorphComponentConfig>();
    // The crate spawner comes from Pickups and the entity spawner from Match.
    registry.Add<CrateSpawnerConfig>();
    registry.Add<EntitySpawnerConfig>();
    registry.Add<FallingParticleLayerConfig>();
    // Five debug overlays from one directory, each with its config declared in the overlay's
    // header. CommandOverlayConfig and PathSearchOverlayConfig belong to the same directory but
    // stand elsewhere.
    registry.Add<TriggerCellOverlayConfig>();
    registry.Add<FontSwitchConfig>();
    registry.Add<PathGraphOverlayConfig>();
    registry.Add<TerrainSlopeOverlayConfig>();
    registry.Add<FadingPathMarkersConfig>();
    // Hover, range circles, trails, death and ground effects, signatures,
    // icon flags, debug texts.
    registry.Add<HoverOffsetConfig>();
    // Two circles from the RangeRings directory. RangeRingConfig and the two radius ring
    // components are the other types from there, added in earlier blocks.
    registry.Add<AttackRangeCircleConfig>();
    registry.Add<RotatingRangeCircleConfig>();
    registry.Add<OutlineOverlayConfig>();
    registry.Add<TrailEmitterConfig>();
    registry.Add<DeathAnimationSpawnerConfig>();
    registry.Add<GroundContactEffectConfig>();
    // The cell signature and the terrain colour signature are two classes from Drawing/Terrain.
    registry.Add<CellSignatureConfig>();
    registry.Add<TerrainColourSignatureConfig>();
    registry.Add<TypeIconFlagsConfig>();
    registry.Add<DebugTextOverlayConfig>();
    // The class is ClaimedNamesConfig, but the header is ClaimedNameList.h in Markers.
    registry.Add<ClaimedNamesConfig>();
    // The markers beside entities.
    registry.Add<AnimatedDecorationConfig>();
    registry.Add<ParticipantCycleDecorationConfig>();
    // Four pip displays, for ammunition, cargo, contents and storage, each with its own class.
    registry.Add<AmmoPipsDecorationConfig>();
    registry.Add<CargoPipsDecorationConfig>();
    registry.Add<ContentPipsConfig>();
    registry.Add<StoragePipsConfig>();
    registry.Add<TextDecorationConfig>();
    registry.Add<OwnerNameTagConfig>();
    // The number badge and the number text badge are separate types with separate headers.
    registry.Add<NumberBadgeConfig>();
    registry.Add<NumberTextBadgeConfig>();
    // The event hooks are added here, apart from ScriptComponentConfig, which follows the script
    // property groups.
    registry.Add<ScriptEventHooksConfig>();
    // The rule lint checks.
    registry.Add<SpriteImageCheck>();
    // The checks registered in this first block are nine. Fifteen more come after the interface
    // controls, starting at DeclaredNameReferenceCheck, and neither block follows the order of the
    // includes.
    registry.Add<SequenceReferenceCheck>();
    registry.Add<WarheadSequenceCheck>();
    registry.Add<PaletteFileCheck>();
    registry.Add<DuplicateConfigNameCheck>();
    registry.Add<ProductionChoiceCompanionCheck>();
    registry.Add<SystemDescriptorPlacementCheck>();
    registry.Add<ComponentListCheck>();
    registry.Add<RequiredNamesCheck>();
    // Twenty classes named Script...Globals are added from here to ScriptPositionGlobals, as
    // themselves. BeaconConfig stands among them as the only component config.
    registry.Add<ScriptCellGlobals>();
    // Cells and cell offsets have separate globals, as positions and offsets do at the end of this
    // block.
    registry.Add<ScriptCellOffsetGlobals>();
    registry.Add<ScriptEntityGlobals>();
    registry.Add<ScriptHookGlobals>();
    registry.Add<ScriptReinforcementGlobals>();
    registry.Add<ScriptCameraGlobals>();
    registry.Add<ScriptBeaconGlobals>();
    registry.Add<ScriptHighlightGlobals>();
    // The beacon's config is declared in the same directory as the script globals, which is why it
    // sits here and not with the other components.
    registry.Add<BeaconConfig>();
    registry.Add<ScriptDateTimeGlobals>();
    registry.Add<ScriptUtilityGlobals>();
    registry.Add<ScriptMediaGlobals>();
    registry.Add<ScriptFacingGlobals>();
    registry.Add<ScriptColourGlobals>();
    registry.Add<ScriptLightingGlobals>();
    registry.Add<ScriptLabelGlobals>();
    registry.Add<ScriptMapGlobals>();
    registry.Add<ScriptParticipantGlobals>();
    registry.Add<ScriptLengthGlobals>();
    registry.Add<ScriptOffsetGlobals>();
    registry.Add<ScriptPositionGlobals>();
    // The script property groups start here: thirty-five down to EdgeDeliveryGroup, then nine more
    // after three component configs. Each is a class of its own and is added directly.
    registry.Add<EntityActionQueueGroup>();
    registry.Add<EntityPlacementGroup>();
    registry.Add<EntityStatusGroup>();
    registry.Add<ScanMoveGroup>();
    registry.Add<AirMoverGroup>();
    registry.Add<AllianceGroup>();
    registry.Add<AmmoPoolGroup>();
    registry.Add<AttackGroup>();
    registry.Add<BalanceGroup>();
    registry.Add<CargoGroup>();
    registry.Add<ComponentQueryGroup>();
    // The configured action and the configured approach are two groups. TargetedActionGroup and
    // TypedApproachGroup, further down, are different classes again.
    registry.Add<ConfiguredActionGroup>();
    registry.Add<ConfiguredApproachGroup>();
    registry.Add<ContributionGroup>();
    registry.Add<CountdownReadyGroup>();
    registry.Add<ExperienceGroup>();
    registry.Add<ExternalFlagGroup>();
    registry.Add<FlyOverGroup>();
    registry.Add<GroundMoverGroup>();
    registry.Add<HealthGroup>();
    registry.Add<LevelGiftGroup>();
    registry.Add<ObjectivesGroup>();
    // Participants have several groups, for flags, status and values here and for production,
    // admission and accounts in the second run.
    registry.Add<ParticipantFlagGroup>();
    registry.Add<ParticipantStatusGroup>();
    registry.Add<ParticipantValueGroup>();
    registry.Add<RelationAcceptorGroup>();
    registry.Add<ResourceCommandGroup>();
    registry.Add<StatisticsGroup>();
    registry.Add<TargetedActionGroup>();
    registry.Add<TypedApproachGroup>();
    registry.Add<WorldBoundActionGroup>();
    registry.Add<ToggleGroup>();
    // The three delivery groups differ by where or how wide they deliver and come from the
    // Transport directory.
    registry.Add<WideDeliveryGroup>();
    registry.Add<CellDeliveryGroup>();
    registry.Add<EdgeDeliveryGroup>();
    // Three component configs interrupt the property groups. SoundCycleComponentConfig is the
    // component whose name SoundCycleGroup, two lines further, shares.
    registry.Add<ParticipantListComponentConfig>();
    registry.Add<RepeatOnceComponentConfig>();
    registry.Add<SoundCycleComponentConfig>();
    // The second run of property groups, nine in all, ends with the production groups.
    registry.Add<FootprintActionGroup>();
    registry.Add<SoundCycleGroup>();
    registry.Add<TimedStopGroup>();
    registry.Add<ParticipantAdmissionGroup>();
    registry.Add<ResourceAccountGroup>();
    registry.Add<ParticipantProductionGroup>();
    registry.Add<RallyCellGroup>();
    registry.Add<BatchProductionGroup>();
    registry.Add<ProductionOrderGroup>();
    // The script component's config follows the groups and closes the scripting types.
    registry.Add<ScriptComponentConfig>();
    // Interface classes resume here with the palette, strip and preview types. They are added
    // directly, as in the first interface stretch.
    registry.Add<CallbackSpriteControl>();
    registry.Add<ProviderShareIndicator>();
    // Four types show charge timers: a text list, a palette control, a palette panel and a strip.
    // They come from two directories, Palette and Stats.
    registry.Add<ChargeTimerTextList>();
    registry.Add<ChargeTimerPaletteControl>();
    registry.Add<ChargeTimerPalettePanel>();
    registry.Add<ProductionStrip>();
    registry.Add<ChargeTimerStrip>();
    registry.Add<EntityCountStrip>();
    registry.Add<SpritePreviewControl>();
    registry.Add<GradientRectControl>();
    // The icon grid and its tabs are two controls. GridTabButtonsPanel and ProductionTabsPanel,
    // below, are panels with their own classes.
    registry.Add<IconGridControl>();
    registry.Add<IconGridTabsControl>();
    // The match screen's world view: its scrolling, its selection and its radar.
    registry.Add<WorldViewportControl>();
    registry.Add<WorldDragControl>();
    registry.Add<MinimapControl>();
    // The group hotkeys are a control from the hotkey directory, added here beside the world view
    // controls and not with the other hotkeys.
    registry.Add<GroupHotkeysControl>();
    registry.Add<ProductionTabsPanel>();
    registry.Add<GridTabButtonsPanel>();
    registry.Add<ItemCatalogPanel>();
    registry.Add<ProductionTooltipPanel>();
    // Two controls that aren't tied to the palette types before them: a list of key handlers and
    // an action hook.
    registry.Add<KeyHandlerListControl>();
    registry.Add<ActionHookControl>();
    // The remaining fifteen lint checks start here. A new check needs one line in either block,
    // since both use the same registry.
    registry.Add<DeclaredNameReferenceCheck>();
    registry.Add<NamedDefinitionReferenceCheck>();
    registry.Add<TableReferenceCheck>();
    registry.Add<ReferenceFieldCheck>();
    registry.Add<RequiredPartnerCheck>();
    registry.Add<GridExtentCheck>();
    registry.Add<CompanionSupplyCheck>();
    registry.Add<NameBalanceCheck>();
    registry.Add<DefinitionKeyReferenceCheck>();
    registry.Add<EntrySetReferenceCheck>();
    registry.Add<RuleFileReferenceCheck>();
    // Messages have a check for keys and one for files, and layouts have one for references and
    // one for expressions.
    registry.Add<MessageKeyCheck>();
    registry.Add<MessageFileCheck>();
    registry.Add<LayoutReferenceCheck>();
    registry.Add<LayoutExpressionCheck>();
    // Load screens, the in-game timing and view panels, the view choice service.
    registry.Add<GameClockPanel>();
    // The remaining timing and view panels; the catch-up overlay is listed here although it is the
    // first of them among the includes.
    registry.Add<CashCounterPanel>();
    registry.Add<NotificationLogPanel>();
    registry.Add<ReplayControlPanel>();
    registry.Add<CatchUpOverlayPanel>();
    registry.Add<ViewChoicePanel>();
    // The participant displays: indicators, statistics and the view selector.
    registry.Add<SupplyBarPanel>();
    // The supply bar and the supply label are separate panels. StorageBarPanel below is the one
    // for storage.
    registry.Add<SupplyLabelPanel>();
    registry.Add<SelectionInfoPanel>();
    registry.Add<ComponentAlertPanel>();
    registry.Add<StorageBarPanel>();
    registry.Add<ParticipantStatsPanel>();
    registry.Add<ParticipantSelectorPanel>();
    // Three load screens, followed by a section class from the same directory.
    registry.Add<BlankLoadScreen>();
    registry.Add<LogoStripeLoadScreen>();
    registry.Add<BackgroundLoadScreen>();
    registry.Add<MinimumWindowSection>();
    // The last component config in the list. The rest, content setup, install actions and
    // migration rules, are added as themselves.
    registry.Add<WorldViewServiceConfig>();
    // The six content setup classes: a definition, an entry and four panels.
    registry.Add<ContentDefinition>();
    registry.Add<ContentSetupEntry>();
    registry.Add<ContentPanel>();
    registry.Add<ContentPromptPanel>();
    registry.Add<DownloadPanel>();
    registry.Add<SourceInstallPanel>();
    // Six install actions, one for copying and five for extracting. The two cabinet actions are
    // different classes, one of them for volumes.
    registry.Add<CopyFilesAction>();
    registry.Add<ExtractLegacyArchiveAction>();
    registry.Add<ExtractVolumeCabinetAction>();
    registry.Add<ExtractCabinetAction>();
    registry.Add<ExtractRawRegionAction>();
    registry.Add<ExtractZipAction>();
    // The migration rules of the rules and maps.
    registry.Add<AddCompanionEntryRule>();
    // The rules below stand in the same order as their includes, which makes it easy to check that
    // none has been left out. They come from five directories: Entries, Values, Renames, Reports
    // and Derived.
    registry.Add<AddAngleEightRule>();
    registry.Add<AddAngleConstantRule>();
    registry.Add<ReplaceWithTwoEntriesRule>();
    registry.Add<RemoveEntriesRule>();
    registry.Add<RescaleOffsetsRule>();
    // A Report rule and a Notice rule for removed properties are separate classes, and
    // RemovedPropertyReportRule further down is a third.
    registry.Add<RemovePropertiesReportRule>();
    registry.Add<RemovePropertiesNoticeRule>();
    // ExtractDefinitionsRule and EntryExtractionRule are two rules with similar names, both from
    // the Entries directory.
    registry.Add<ExtractDefinitionsRule>();
    registry.Add<TwoKindPropertyRenameRule>();
    // This rule and ValueFilteredSingleRenameRule both depend on a value by name; they are
    // registered separately.
    registry.Add<ValueFilteredPropertyRenameRule>();
    registry.Add<FourKeyRenameRule>();
    registry.Add<PropertyShiftRule>();
    registry.Add<RemovedEntryNoticeRule>();
    registry.Add<RemovedPropertyFlagRule>();
    registry.Add<PropertyCopyRule>();
    // Three scaling rules have close names: this one, ScaledPropertiesRule and
    // ScopedScaledPropertyRenameRule near the end.
    registry.Add<ScaledPropertyRenameRule>();
    registry.Add<ScaledPropertiesRule>();
    registry.Add<BlendedValueArrayRule>();
    registry.Add<RemovedPropertyReportRule>();
    registry.Add<SingleRemovedPropertyReportRule>();
    registry.Add<EntryRenameWithReportRule>();
    registry.Add<EntryKindReplacementRule>();
    registry.Add<DerivedNameListRule>();
    registry.Add<DerivedNameListPairRule>();
    // The removal of a property pair has one rule under Reports and another,
    // PropertyPairRemovalRule, under Entries.
    registry.Add<PropertyPairRemovalReportRule>();
    registry.Add<DefinitionPropertyRemovalReportRule>();
    registry.Add<PropertyRemovalHeadedReportRule>();
    registry.Add<PropertyPairRemovalRule>();
    registry.Add<FivePropertyRemovalRule>();
    registry.Add<SingleChildRenameRule>();
    registry.Add<ChildKeyRenameRule>();
    // ChildRenamePairRule and SecondChildRenamePairRule are two classes, not one class added
    // twice.
    registry.Add<ChildRenamePairRule>();
    registry.Add<SecondChildRenamePairRule>();
    registry.Add<ValueFilteredSingleRenameRule>();
    registry.Add<RenameRemoveAndValueRule>();
    registry.Add<RenamedChildValueCopyRule>();
    registry.Add<MissingChildAdditionRule>();
    registry.Add<DefaultPropertyAdditionRule>();
    registry.Add<EntryExtractionRule>();
    registry.Add<PropertyMoveRule>();
    registry.Add<ScopedScaledPropertyRenameRule>();
    registry.Add<ValueCleanupRule>();
    registry.Add<ValueTextSubstitutionRule>();
    // The last rules mix derived values with an entry split. DerivedNameListRule and its pair form
    // come from the same Derived directory and were added above.
    registry.Add<NegativeCountExpansionRule>();
    registry.Add<PropertyToModePairRule>();
    registry.Add<EntrySplitWithWorldOffsetRule>();
    registry.Add<ExplicitVariantNamesRule>();
    // The only class in this block without the Rule suffix. It is declared with the derived rules
    // and is registered in the same way.
    registry.Add<SequenceNameSettings>();
}

} // namespace Veltor::Common
