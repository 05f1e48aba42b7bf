#!/usr/bin/env bash
# Writes the seeds of the fuzz targets that read the shared rules' data-tree
# text: each seed holds the entries a target looks for, every field of the
# configuration written out with its default value by the engine's own
# saver (so that the seeds follow the fields as they change), with the bytes
# some targets read before or after the text. Run after a default build
# (make build-default); it overwrites the seeds it names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tools
g++ -std=c++20 -O1 -I. -o build/tools/make-rules-seeds -x c++ - -x none \
  build/default/libVeltor.Mods.Common.a build/default/libVeltor.Game.a \
  $(pkg-config --libs libzip libutf8proc libcurl lua5.4 vorbisfile libmpg123 fuzzylite) -lfmt -lz -lcrypto -lpthread <<'CPP'
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include <fstream>
#include <string>
#include <vector>
using namespace Veltor;
// make-rules-seeds <file> <Key=Type>...: one entry per pair, or the fields
// alone for an empty key.
int main(int argc, char** argv) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &Common::RegisterTypes);
    std::string text;
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const TextNode fields = TypedObjectSaver::SaveObjectNode(*registry.Create(pair.substr(equals + 1)), true);
        if (key.empty()) {
            text += WriteTextNodesToString(fields.Children());
        } else {
            const TextEntry entry(SharedText(key), fields, SharedText());
            text += WriteTextNodesToString(std::span<const TextEntry>(&entry, 1));
        }
    }
    std::ofstream(argv[1], std::ios::binary) << text;
}
CPP

out=fuzz/corpus
# seed <target>/<name> <prefix> <suffix> <Key=Type>...: the prefix and suffix
# are printf formats.
seed() {
  local file=$out/$1 prefix=$2 suffix=$3
  shift 3
  mkdir -p "$(dirname "$file")"
  build/tools/make-rules-seeds "$file.text" "$@"
  { printf "$prefix"; cat "$file.text"; printf "$suffix"; } > "$file"
  rm "$file.text"
}

seed AbilityRulesText/all '' '' Grant=AreaFlagGrantAbilityConfig Spawn=EntitySpawnAbilityConfig \
  Launch=ProjectileLaunchAbilityConfig
seed AirMoverText/defaults '' '' Config=AirMoverConfig
seed AreaDecisionText/defaults '' '\0\1\2\3\4\5\6\7\10\11' =AiChargeTimerModuleConfig
seed BaseModuleText/defaults '' '\0\0\1\2\3\4\5\6\7\10' Module=AiBaseModuleConfig
seed BotModuleText/controller '' '\0\1\2\3' Controller=BotControllerConfig
seed CrushSeekerText/defaults '' '' CrushSeeker=CrushSeekerConfig
seed DecorationMarkersText/all '\14' '' Animated=AnimatedDecorationConfig Cycle=ParticipantCycleDecorationConfig \
  AmmoPips=AmmoPipsDecorationConfig CargoPips=CargoPipsDecorationConfig ContentPips=ContentPipsConfig \
  StoragePips=StoragePipsConfig Text=TextDecorationConfig NameTag=OwnerNameTagConfig Badge=NumberBadgeConfig \
  NumberText=NumberTextBadgeConfig
seed DeliveryRulesText/all '' '' Carrier=CarrierDeliveryProductionConfig Edge=EdgeSpawnProductionConfig \
  Dispatch=ProducerDispatchAbilityConfig Squad=SquadFlyoverAbilityConfig Drop=CargoDropAbilityConfig
seed GathererManagerText/defaults '' '\0\1\2\3\4\5\6\7' =AiGathererManagerConfig
seed MarkerComponentsText/all '' '' Ambient=AmbientSoundEmitterConfig Alert=DiscoveryAlertConfig \
  ChargeBar=ChargeProgressBarConfig Checkbox=LobbyCheckboxGrantConfig TargetFlash=CommandTargetFlashConfig \
  HighlightList=TimedHighlightListConfig
seed PaletteEffectsText/palettes '' '' GreyRampPalette=GreyRampPaletteConfig SolidColorPalette=SolidColorPaletteConfig \
  IndexRemapPalette=IndexRemapPaletteConfig ParticipantIndexRemap=ParticipantIndexRemapConfig \
  ParticipantHueTable=ParticipantHueTableConfig TextPaletteFile=TextPaletteFileConfig PaletteRotation=PaletteRotationConfig
seed PaletteEffectsText/effects '' '' ScreenFlashEffect=ScreenFlashEffectConfig InteractionBounds=InteractionBoundsConfig \
  ScreenRectDecoration=ScreenRectDecorationConfig FootprintOverlay=FootprintOverlayConfig
seed PickupBoxText/effects '' '\1\2\3\4' PickupBox=PickupBoxConfig Effect=PickupEffectConfig \
  DuplicateCollectorEffect=DuplicateCollectorEffectConfig SpawnUnitsEffect=SpawnUnitsEffectConfig \
  ReinforcementEffect=ReinforcementEffectConfig WeaponEffect=WeaponEffectConfig OwnerFateSwitch=OwnerFateSwitchConfig \
  ClassFilteredCrushable=ClassFilteredCrushableConfig LandingOutcome=LandingOutcomeConfig
for kind in 0:ResourceGathererConfig 1:BerthHostConfig 2:HandlerSwitchConfig 3:MendCommandConfig \
            4:ReloadAtHostConfig 5:HostMenderConfig; do
  seed "ServiceRulesText/${kind#*:}" "\\${kind%%:*}" '' "Config=${kind#*:}"
done
seed SmallComponentsText/all '' '\1\2\3\4\5\6\7' AreaSource=AreaSourceComponentConfig Spread=ResourceSpreadComponentConfig \
  Loan=OwnerLoanComponentConfig ClassSet=ClassSetComponentConfig Turn=RandomTurnComponentConfig \
  Partner=PartnerLinkComponentConfig Flung=FlungPieceComponentConfig Ring=RadiusRingComponentConfig \
  MaxRing=MaxRadiusRingComponentConfig Shake=DestructionShakeComponentConfig Caption=CaptionDecorationConfig \
  Trail=MotionTrailConfig Emitter=EffectEmitterConfig
# 64 bytes of links, then the sections' settings.
links='\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17\20\21\22\23\24\25\26\27\30\31\32\33\34\35\36\37\40'
links="$links$links"
seed SpanChainLinks/section "$links" '' Section=SpanSectionConfig
seed SpanChainLinks/producer-mark "$links" '' Mark=ExclusiveProducerMarkConfig
seed DrawingEffectsText/defaults '' '' Hover=HoverOffsetConfig Trail=TrailEmitterConfig \
  Death=DeathAnimationSpawnerConfig Contact=GroundContactEffectConfig Claims=ClaimedNamesConfig
seed SpriteBodyText/defaults '' '' Sprites=SpriteBodyConfig Animation=BodyAnimationConfig
seed StructureRulesText/all '' '\1\2\3\4\5\6' Repair=ParticipantRepairConfig Intake=ResourceIntakeConfig \
  Value=TypeValueConfig Options=SwitchAndChoiceOptionConfig Spawner=OneShotSpawnerConfig
seed TargetingRulesText/all '' '\1\2\3\4\5\6\7' AutoTarget=AutoTargetConfig Priority=TargetPriorityRuleConfig
seed TerrainLayersText/all '' '' Sight=SightOverlayConfig Decorations=CellDecorationLayerConfig
seed UnitBuilderState/defaults '' '\0' Module=AiUnitBuilderConfig
seed VisibilityComponentsText/all '' '\1\2\3\4\5\6\7\10\11\12' Concealment=ConcealmentConfig \
  HiddenUnlessExplored=HiddenUnlessExploredConfig HiddenUnlessVisible=HiddenUnlessVisibleConfig \
  RelationSource=RelationVisibilitySourceConfig AttackNotifier=AttackNotifierConfig DamageNotifier=DamageNotifierConfig \
  MapMarker=MapMarkerConfig DelayedNotice=DelayedCommandNoticeConfig MapSource=MapVisibilitySourceComponentConfig \
  RangeSource=RangeVisibilitySourceComponentConfig DestructionPulse=DestructionSightPulseComponentConfig \
  FiringPulse=FiringSightPulseComponentConfig
seed FlagGranterText/all '' '\1\2\3\4\5\6\7\10' LingeringEventFlag=LingeringEventFlagConfig \
  CombatantOwnerFlag=CombatantOwnerFlagConfig FactionFlag=FactionFlagConfig HealthRangeFlag=HealthRangeFlagConfig \
  TimedEventFlag=TimedEventFlagConfig StoredResourcesFlag=StoredResourcesFlagConfig \
  SupplyStateFlag=SupplyStateFlagConfig StackingAttackFlag=StackingAttackFlagConfig
seed FlagSwitchText/all '' '\1\2\3\4\5\6\7\10' CommandFlagToggle=CommandFlagToggleConfig EnabledFlag=EnabledFlagConfig \
  NotificationPairFlag=NotificationPairFlagConfig ExternalGrantRelay=ExternalGrantRelayConfig \
  FlagRelayToMembers=FlagRelayToMembersConfig RandomFlagSpread=RandomFlagSpreadConfig \
  ProximityFlagGranter=ProximityFlagGranterConfig ExternalFlagGranter=ExternalFlagGranterConfig \
  SubsurfaceLayerFlag=SubsurfaceLayerFlagConfig FlagToggle=FlagToggleConfig
seed MountRoamingGateText/all '' '\1\2\3\4' RotatingMount=RotatingMountConfig IdleRoaming=DelayedRegistrationConfig \
  AcceptanceGate=AcceptanceGateConfig
seed ReactionComponentsText/all '' '\1\2\3\4\5\6\7\10' DeathBlast=DeathBlastConfig PeriodicWeapon=PeriodicWeaponConfig \
  WeaponVolley=WeaponVolleyComponentConfig PanicResponse=PanicResponseConfig CoverStance=CoverStanceConfig \
  TerrainDamagePercent=TerrainDamagePercentConfig ModifierList=ModifierListComponentConfig \
  PeriodicExperience=PeriodicExperienceConfig PeriodicCashGrant=PeriodicCashGrantConfig SelfRepair=SelfRepairConfig \
  MountedEmitter=MountedEmitterConfig RemainsSpawn=RemainsSpawnComponentConfig
seed SpriteOverlayText/all '' '\1\2\3\4\5\6' FlaggedSequenceRunner=FlaggedSequenceRunnerConfig \
  FlaggedSequenceOverlay=FlaggedSequenceOverlayConfig AnimationOnEvent=AnimationOnEventConfig \
  AnimationWhileNotified=AnimationWhileNotifiedConfig OpeningOverlay=OpeningOverlayConfig \
  LinkedFrameOverlay=LinkedFrameOverlayConfig RangeRing=RangeRingConfig
