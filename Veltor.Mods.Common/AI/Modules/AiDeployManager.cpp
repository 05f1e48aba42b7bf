/*
 * Sends idle deployers to unpack and asks for a new one when none is left. Tick drives it:
 * DeployAll hands each idle unit to DeployUnit, which either falls back to DeployInPlace or, for
 * units that turn into a building, uses FindDeployCell and FindPlacement to choose a spot and
 * queues a move followed by the transform. Three indexes of the participant's deployers, anchors
 * and producers feed both the search and the request. OnCreated collects the listeners that these
 * steps notify, and OnEnabled draws the first check, so both come before the first Tick.
 */
#include "Veltor.Mods.Common/AI/Modules/AiDeployManager.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/AI/Modules/AiDeployManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/UnitRequestListener.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponent.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DeployCommandSource.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace Veltor::Common {

AiDeployManager::AiDeployManager(SimEntity& entity, const AiDeployManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config), player_(&Participant()),
      deployerIndex_(entity.World(), config.DeployerTypes, *player_),
      anchorIndex_(entity.World(), config.AnchorTypes, *player_),
      producerIndex_(entity.World(), config.ProducerTypes, *player_) {}

AiDeployManager::~AiDeployManager() = default;

void AiDeployManager::OnCreated(SimEntity& entity) {
    AiModuleComponent::OnCreated(entity);
    // Cleared first so that a repeated call does not list a listener twice.
    positionListeners_.clear();
    unitRequestListeners_.clear();
    // The module sits on the participant's own entity, which may not be
    // filed as such yet while it is being built.
    for (const std::unique_ptr<Object>& component : entity.Components()) {
        if (auto* listener = TypeCast<PositionListener>(component.get())) positionListeners_.push_back(listener);
        if (auto* builder = TypeCast<UnitRequestListener>(component.get())) unitRequestListeners_.push_back(builder);
    }
}

// Enabling again draws a new countdown but leaves firstTickPending_ alone, so the deploy in place
// is not repeated.
void AiDeployManager::OnEnabled(SimEntity& entity) {
    AiModuleComponent::OnEnabled(entity);
    // CheckInterval..2 x CheckInterval - 1; negative intervals (and a
    // doubled one past the int32 range) are held to what Next accepts.
    const int64_t interval = config_->CheckInterval;
    const auto low = static_cast<int32_t>(std::clamp<int64_t>(interval, 0, std::numeric_limits<int32_t>::max()));
    // Doubling in 64 bits avoids overflow: an interval of 2,000,000,000 gives 4,000,000,000, held
    // to 2,147,483,647. An interval of -5 gives 0 for both bounds.
    const auto high = static_cast<int32_t>(std::clamp<int64_t>(2 * interval, low, std::numeric_limits<int32_t>::max()));
    MutableCountdown().Set(Random().Next(low, high));
}

void AiDeployManager::Tick(BotController& bot) {
    // Runs before the countdown test, so the first deploy does not wait for a check to fall due.
    if (firstTickPending_) {
        DeployAll(bot, false);
        firstTickPending_ = false;
    }
    if (!CountdownElapsed(config_->CheckInterval)) return;
    DeployAll(bot, true);
    // An empty type set must stop here, since the draw below would have nothing to pick and would
    // dereference the set's end.
    if (unitRequestListeners_.empty() || config_->DeployerTypes.empty()) return;
    if (!ShouldRequestDeployer()) return;
    UnitRequestListener& listener = *unitRequestListeners_.front();
    auto pick = config_->DeployerTypes.begin();
    std::advance(pick, Random().Next(static_cast<int32_t>(config_->DeployerTypes.size())));
    // Only the first listener is asked, and an outstanding request for the drawn type prevents a
    // second one.
    if (listener.RequestedCount(bot, *pick) != 0) return;
    listener.RequestUnit(bot, *pick);
}

// All three conditions must hold. With MinimumAnchors 1, no deployers, no anchors and one producer
// it is true; one anchor makes it false. A minimum of 0 never asks.
bool AiDeployManager::ShouldRequestDeployer() const {
    return deployerIndex_.Count() == 0 && anchorIndex_.Count() < config_->MinimumAnchors && producerIndex_.Count() >= 1;
}

// Idleness is tested at each unit's turn, so effects of orders given earlier in the same walk are
// taken into account.
void AiDeployManager::DeployAll(BotController& bot, bool elsewhere) {
    // A deploy order may change the index (a unit that unpacks at once), so
    // walk a copy.
    const std::vector<SimEntity*> deployers = deployerIndex_.Entities();
    for (SimEntity* unit : deployers)
        if (unit->IsIdle()) DeployUnit(bot, *unit, elsewhere);
}

void AiDeployManager::DeployUnit(BotController& bot, SimEntity& unit, bool elsewhere) {
    const EntityDescriptor* kind = unit.Descriptor();
    // Without a transform config there is no building to find room for, so the unit takes the
    // deploy command path.
    if (kind == nullptr || !kind->HasConfig<FootprintActionComponentConfig>()) {
        DeployInPlace(bot, unit);
        return;
    }
    if (elsewhere) {
        // Without an anchor the near search has nothing to be near to, so the flag drops and the
        // search may span the whole map.
        const bool nearAnchor = config_->DeployNearAnchor && anchorIndex_.Count() != 0;
        const EntityDescriptor* descriptor = unit.Descriptor();
        const FootprintActionComponentConfig* deploy =
            descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<FootprintActionComponentConfig>();
        if (deploy == nullptr) return;
        const std::optional<PackedCell> cell = FindDeployCell(deploy->TargetDescriptor, deploy->Offset, nearAnchor);
        // No spot means no order at all: the unit neither moves nor unpacks where it stands, and
        // if still idle it is tried again at the next check.
        if (!cell.has_value() || World().Map() == nullptr) return;
        // The move has to be queued before the transform below; the other way round the unit would
        // unpack before leaving.
        bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(CommandNames::Move), unit.shared_from_this(),
                                                         CommandTarget::Cell(*World().Map(), *cell, 0), true));
    }
    // This is where the unit stands now, even if a move to another cell was just queued.
    const PackedCell here = unit.Location();
    for (PositionListener* listener : positionListeners_) {
        listener->BaseCellChanged(here);
        listener->DefenseCellChanged(here);
    }
    bot.QueueCommand(CommandRecord::CreateBasic(std::string(FootprintActionComponent::TransformCommandName),
                                                unit.shared_from_this(), true));
}

void AiDeployManager::DeployInPlace(BotController& bot, SimEntity& unit) {
    // One already deployed (or on its way) is left alone.
    for (const DeployStateSource& state : unit.All<DeployStateSource>())
        if (state.CurrentDeployState() != DeployStateSource::Undeployed) return;
    // The first source able to deploy settles it: the loop ends there even if that source returns
    // no command, so a unit gets at most one.
    for (DeployCommandSource& source : unit.All<DeployCommandSource>()) {
        if (!source.CanDeploy(unit, true)) continue;
        if (std::optional<CommandRecord> command = source.DeployCommand(unit, true))
            bot.QueueCommand(std::move(*command));
        return;
    }
}

// Gives up without an answer when the building is unknown or has no footprint, as there would be
// nothing to test for room.
std::optional<PackedCell> AiDeployManager::FindDeployCell(const std::string& buildingType, CellOffset offset,
                                                          bool nearAnchor) {
    const ReadOnlyLookup* table = World().EntityDescriptors();
    const GridMap* map = World().Map();
    if (table == nullptr || map == nullptr) return std::nullopt;
    // The table is searched by lower-case name, so a config value such as ConYard is looked up as
    // conyard.
    const EntityDescriptor* building = table->TryGetValue(AsciiLowerCase(buildingType));
    if (building == nullptr || !building->HasConfig<FootprintComponentConfig>()) return std::nullopt;
    const PackedCell centre = RandomBaseCell(anchorIndex_);
    // The minimum distance applies in both cases; only the outer limit changes, from
    // DeployMaxDistance to the largest range of the map's shape.
    const int32_t outer = nearAnchor ? config_->DeployMaxDistance : map->Shape().MaximumRange();
    return FindPlacement(centre, config_->DeployMinDistance, outer, *building,
                         building->GetConfig<FootprintComponentConfig>(), offset);
}

std::optional<PackedCell> AiDeployManager::FindPlacement(PackedCell centre, int32_t minDistance, int32_t maxDistance,
                                                         const EntityDescriptor& building,
                                                         const FootprintComponentConfig& footprint, CellOffset offset) {
    const GridMap* map = World().Map();
    if (map == nullptr) return std::nullopt;
    SimulationWorld& world = World();
    // The ring is shuffled and the first fit is taken, so the result is a random fitting cell, not
    // the nearest. The footprint is tested at the shifted cell but the unshifted one is returned,
    // as that is where the unit must go: offset (-1, -1) and cell (10, 10) test (9, 9) and return
    // (10, 10).
    for (PackedCell cell : ShuffleSequence(MapRingCells(*map, centre, minDistance, maxDistance), Random()))
        if (CanPlaceFootprint(world, cell + offset, &building, footprint, nullptr)) return cell;
    return std::nullopt;
}

std::optional<std::vector<TextEntry>> AiDeployManager::SavedData(SimEntity&) { return SaveState(); }

// The cell is written as text that LoadState parses back under the same key; a disabled module
// writes nothing.
std::optional<std::vector<TextEntry>> AiDeployManager::SaveState() const {
    if (IsDisabled()) return std::nullopt;
    std::vector<TextEntry> entries;
    entries.push_back(SavedLeaf(SavedBaseCellKey, TypedObjectSaver::FormatValueAsText(BaseCell())));
    return entries;
}

void AiDeployManager::LoadState(const TextNode& node) {
    if (World().IsReplay()) return;
    // Calling the base class directly restores this module's own cell without announcing it to the
    // position listeners. Without a saved cell the current one stays.
    if (const std::optional<PackedCell> base = ParseSavedEntry<PackedCell>(node, SavedBaseCellKey))
        AiModuleComponent::BaseCellChanged(*base);
}

// Reached through Disposing when the entity goes; all three indexes were set up on the world in
// the constructor and are given up together.
void AiDeployManager::Dispose() {
    deployerIndex_.Dispose();
    anchorIndex_.Dispose();
    producerIndex_.Dispose();
}

// The two interface entries match the C++ bases for saved data and for disposal.
const TypeInfo& AiDeployManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiDeployManager>("AiDeployManager")
                                      .Base<AiModuleComponent>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
