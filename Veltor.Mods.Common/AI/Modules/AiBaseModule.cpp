/*
 * Runs base building and rally points for one computer participant. OnCreated looks up the
 * services, position listeners and queue builders; Tick then sweeps rally points, refreshes the
 * counts of items in production and lets one builder act on its queues. A sweep spreads the
 * participant's buildings over an interval and sends a command for those whose rally cell is not
 * valid. Separately, OnAttacked tells the listeners where an enemy stands, and SaveState and
 * LoadState carry the base and defense cells.
 */
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"

#include <algorithm>

namespace Veltor::Common {

// The four indexes dereference participant_, so it has to be initialised before them. Members are
// initialised in the order of their declaration, not of this list, so the class must declare
// participant_ first.
AiBaseModule::AiBaseModule(SimEntity& entity, const AiBaseModuleConfig& config)
    : AiModuleComponent(entity, config), config_(&config), participant_(&Participant()),
      economyIndex_(entity.World(), config.EconomyNames, *participant_),
      powerIndex_(entity.World(), config.PowerNames, *participant_),
      anchorIndex_(entity.World(), config.AnchorNames, *participant_),
      unitFactoryIndex_(entity.World(), config.UnitFactoryNames, *participant_) {
    builders_.reserve(config.BuildQueueTypes.size() + config.DefenseQueueTypes.size());
}

AiBaseModule::~AiBaseModule() = default;

void AiBaseModule::OnCreated(SimEntity& entity) {
    AiModuleComponent::OnCreated(entity);
    // Both live on the participant's own entity, which is this one.
    power_ = entity.GetOrDefault<SupplyBalanceComponent>();
    account_ = entity.GetOrDefault<ResourceAccount>();
    // The world's services are optional and stay null when absent. A null path service leaves out
    // the connectivity test for rally cells, and null movement services mean that no movement
    // classes are found.
    SimEntity* worldEntity = World().WorldEntity();
    resourceLayer_ = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<ResourceLayer>();
    pathService_ = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<PathConnectivityService>();
    movementServices_ = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<GroundMovementServices>();
    listeners_.clear();
    // The module sits on the participant's own entity, which may not be
    // filed as such yet while it is being built.
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (auto* listener = TypeCast<PositionListener>(component.get())) listeners_.push_back(listener);
    // Builders stand in the order of the build queue types, then the defense queue types, each
    // sorted by name as a std::set is. A type in both sets gets two builders. currentBuilder_ is
    // an index into this order.
    builders_.clear();
    for (const std::set<std::string>* types : {&config_->BuildQueueTypes, &config_->DefenseQueueTypes})
        for (const std::string& type : *types)
            builders_.push_back(
                std::make_unique<AiQueueBuilder>(type, *this, *participant_, power_, account_, resourceLayer_));
}

void AiBaseModule::OnEnabled(SimEntity& entity) {
    AiModuleComponent::OnEnabled(entity);
    // The random start keeps bots that are enabled together from all sweeping on the same tick. A
    // negative interval counts as 0.
    rallyCountdown_ = Random().Next(0, std::max(config_->RallyInterval, 0));
}

// A 0 can also mean that nothing was counted: Tick empties the table first and fills it only while
// cash plus resources reach BuildCashFloor.
int32_t AiBaseModule::ProducingCountOf(const std::string& name) const {
    const int32_t* count = producingCount_.Find(name);
    return count == nullptr ? 0 : *count;
}

// With economy names configured, false needs three things at once: too few economy entries, at
// least one power entry and at least one anchor. With EconomyMinimum 2 and EconomyExtra 3, the
// count needed is 2 without a unit factory and 5 with one or more. The sum is formed in 64 bits,
// so large settings do not overflow it.
bool AiBaseModule::HasEnoughEconomy() const {
    if (config_->EconomyNames.empty()) return true;
    const int64_t minimum =
        int64_t{config_->EconomyMinimum} + (unitFactoryIndex_.Count() == 0 ? 0 : int64_t{config_->EconomyExtra});
    if (economyIndex_.Count() >= minimum) return true;
    if (powerIndex_.Count() == 0) return true;
    return anchorIndex_.Count() == 0;
}

// Spreads the queued entries over the remaining ticks by dividing upwards. Ten entries with 4
// ticks left give (10 + 3) / 4 = 3; then 7 with 3 give 3, 4 with 2 give 2, and 2 with 1 give 2, so
// nothing is left after the last tick.
int32_t AiBaseModule::RallyStepCount(std::size_t queued, int32_t countdown) noexcept {
    if (countdown < 1) return 0;
    const int64_t n = static_cast<int64_t>(queued);
    return static_cast<int32_t>((n + countdown - 1) / countdown);
}

std::vector<ProductionQueue*> AiBaseModule::QueuesOfType(const std::string& type) const {
    std::vector<ProductionQueue*> queues;
    for (const auto& [entity, queue] : World().Components().All<ProductionQueue>())
        if (IsOwn(*entity) && queue->Active() && queue->QueueConfig().QueueKind == type) queues.push_back(queue);
    return queues;
}

void AiBaseModule::SweepRallyPoints(BotController& bot) {
    --rallyCountdown_;
    if (rallyCountdown_ >= 1) {
        int32_t steps = RallyStepCount(rallyQueue_.size(), rallyCountdown_);
        while (steps-- > 0 && !rallyQueue_.empty()) {
            // Ticks may pass between queueing and this check. The entry's shared pointer keeps the
            // building object alive meanwhile, but it may have died, left the world or changed
            // owner, so that is tested again below.
            RallyEntry entry = std::move(rallyQueue_.back());
            rallyQueue_.pop_back();
            if (IsOwn(*entry.Building) && !entry.Building->IsDead() && entry.Building->InWorld())
                CheckRallyPoint(bot, *entry.Building, *entry.Rally);
        }
        return;
    }
    // The countdown drops before it is tested, so at least 2 is needed: it falls to 1, where the
    // whole queue is worked off, and then to 0, where the queue is refilled. Starting from 1 it
    // would refill on each tick and check nothing.
    rallyCountdown_ = std::max(config_->RallyInterval, 2);
    for (const auto& [entity, rally] : World().Components().All<GatheringPoint>())
        if (IsOwn(*entity)) rallyQueue_.push_back({entity->shared_from_this(), rally});
}

void AiBaseModule::Tick(BotController& bot) {
    // Comes before the test for builders, so a module without queue types still looks after its
    // rally points.
    SweepRallyPoints(bot);
    producingCount_.Clear();
    const int32_t count = static_cast<int32_t>(builders_.size());
    // Without builders there is nothing to rotate or tick.
    if (count == 0) return;
    const bool countItems =
        account_ != nullptr && int64_t{account_->Cash()} + account_->Resources() >= config_->BuildCashFloor;
    std::vector<ProductionQueue*> currentQueues;
    bool found = false;
    for (int32_t step = 0; step < count; ++step) {
        const int32_t index = (currentBuilder_ + 1 + step) % count;
        AiQueueBuilder& builder = *builders_[static_cast<std::size_t>(index)];
        builder.SetWaitTicks(builder.WaitTicks() - 1);
        std::vector<ProductionQueue*> queues = QueuesOfType(builder.QueueType());
        if (queues.empty()) continue;
        if (!found) {
            found = true;
            currentBuilder_ = index;
            currentQueues = queues;
        }
        if (countItems)
            for (ProductionQueue* queue : queues)
                if (const ProductionItem* head = queue->HeadItem()) producingCount_[head->Name()] += 1;
    }
    AiQueueBuilder& current = *builders_[static_cast<std::size_t>(currentBuilder_ % count)];
    if (!found) currentQueues = QueuesOfType(current.QueueType());
    current.Tick(bot, currentQueues);
}

void AiBaseModule::CheckRallyPoint(BotController& bot, SimEntity& building, const GatheringPoint& rally) {
    // Only the first cell of the path is judged. A rally point without a path counts as invalid
    // and gets a cell chosen for it.
    if (!rally.Path().empty() && IsRallyCellValid(rally.Path().front(), building, MovementClassesFor(building))) return;
    const GridMap* map = World().Map();
    if (map == nullptr) return;
    CommandRecord record =
        CommandRecord::CreateWithTarget(std::string(GatheringPoint::SetCommand), building.shared_from_this(),
                                        CommandTarget::Cell(*map, ChooseRallyCell(building), 0), false);
    record.SetSilent(true);
    bot.QueueCommand(record);
}

bool AiBaseModule::IsRallyCellValid(PackedCell rallyCell, const SimEntity& building,
                                    std::span<const TerrainMovementRules* const> movementClasses) const {
    // One movement class that cannot get from the building to the cell is enough to refuse it.
    // With no classes or no path service, the footprint test below decides alone.
    if (pathService_ != nullptr)
        for (const TerrainMovementRules* rules : movementClasses)
            if (!pathService_->AreCellsConnected(*rules, building.Location(), rallyCell)) return false;
    const EntityDescriptor* descriptor = building.Descriptor();
    if (descriptor == nullptr || !descriptor->HasConfig<FootprintComponentConfig>()) return true;
    // The building's own footprint serves as the measure of free space: the cell is valid where
    // that footprint could be placed.
    return CanPlaceFootprint(World(), rallyCell, nullptr, descriptor->GetConfig<FootprintComponentConfig>(), nullptr);
}

std::vector<const TerrainMovementRules*> AiBaseModule::MovementClassesFor(const SimEntity& building) const {
    std::vector<const TerrainMovementRules*> classes;
    if (movementServices_ == nullptr) return classes;
    std::vector<const ProductionQueue*> queues;
    for (const ProductionQueue& queue : building.All<ProductionQueue>()) queues.push_back(&queue);
    // Queues on the building itself take precedence; the owner's other queues are consulted only
    // when it has none.
    if (queues.empty()) {
        // A shared queue on the owner's entity hands its units to every
        // producer of its type.
        std::set<std::string> producedTypes;
        for (const ProductionExitSpawner& spawner : building.All<ProductionExitSpawner>())
            producedTypes.insert(spawner.SpawnerConfig().ProducedTypes.begin(),
                                 spawner.SpawnerConfig().ProducedTypes.end());
        for (const auto& [entity, queue] : World().Components().All<ProductionQueue>())
            if (entity->Owner() == building.Owner() && producedTypes.contains(queue->QueueConfig().QueueKind))
                queues.push_back(queue);
    }
    std::set<std::string> seen;
    for (const ProductionQueue* queue : queues)
        for (const EntityDescriptor* unit : queue->CandidatesOfKind(queue->QueueConfig().QueueKind))
            for (const MoverConfig* mover : unit->ConfigsOfType<MoverConfig>()) {
                const std::optional<std::string> name = mover->MovementRulesName();
                // Units often share movement rules, so each name is taken once, in the order first
                // met. A name without rules is remembered too and is not looked up again.
                if (!name.has_value() || !seen.insert(*name).second) continue;
                if (const TerrainMovementRules* rules = movementServices_->RulesFor(*name)) classes.push_back(rules);
            }
    return classes;
}

PackedCell AiBaseModule::ChooseRallyCell(const SimEntity& building) const {
    const GridMap* map = World().Map();
    const PackedCell own = building.Location();
    // Worked out once, because every cell of the ring is tested against the same classes. The ring
    // starts at radius 0, so the building's own cell is a candidate as well.
    const std::vector<const TerrainMovementRules*> classes = MovementClassesFor(building);
    std::vector<PackedCell> valid;
    if (map != nullptr)
        for (PackedCell cell : MapRingCells(*map, own, 0, config_->RallyRadius))
            if (IsRallyCellValid(cell, building, classes)) valid.push_back(cell);
    if (valid.empty()) {
        WriteBotDebugLine("Bot {} found no rally cell for {}.",
                          std::vector<std::string>{participant_->InternalName(), building.ToString()});
        return own;
    }
    // The early return above keeps the bound at 1 or more, so there is always an entry to pick.
    return valid[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(valid.size())))];
}

// Reacts only when a living enemy whose descriptor has an attack component damages something with
// a footprint. Damage from allies or neutrals, or to entities without a footprint, leaves the
// defense cell alone. The cell passed on is where the attacker stands, not the victim.
void AiBaseModule::OnAttacked(BotController&, SimEntity& victim, const DamageEvent& damage) {
    SimEntity* attacker = damage.Attacker;
    if (attacker == nullptr || attacker->IsDead()) return;
    if (victim.Owner() == nullptr || attacker->Owner() == nullptr ||
        victim.Owner()->StanceToward(attacker->Owner()) != ParticipantRelation::Enemy)
        return;
    if (attacker->Descriptor() == nullptr || !attacker->Descriptor()->HasConfig<AttackComponentConfig>()) return;
    if (victim.Descriptor() == nullptr || !victim.Descriptor()->HasConfig<FootprintComponentConfig>()) return;
    const PackedCell cell = attacker->Location();
    for (PositionListener* listener : listeners_) listener->DefenseCellChanged(cell);
}

std::optional<std::vector<TextEntry>> AiBaseModule::SavedData(SimEntity&) { return SaveState(); }

std::optional<std::vector<TextEntry>> AiBaseModule::SaveState() const {
    // A disabled module saves nothing at all, which differs from an empty list of entries.
    if (IsDisabled()) return std::nullopt;
    std::vector<TextEntry> entries;
    entries.push_back(SavedLeaf(SavedBaseCellKey, TypedObjectSaver::FormatValueAsText(BaseCell())));
    entries.push_back(SavedLeaf(DefenseCellKey, TypedObjectSaver::FormatValueAsText(DefenseCell())));
    return entries;
}

void AiBaseModule::LoadState(const TextNode& node) {
    if (World().IsReplay()) return;
    // Both entries are parsed before either is applied. They are independent: a missing one leaves
    // its cell as it was.
    const std::optional<PackedCell> base = ParseSavedEntry<PackedCell>(node, SavedBaseCellKey);
    const std::optional<PackedCell> defense = ParseSavedEntry<PackedCell>(node, DefenseCellKey);
    if (base.has_value()) BaseCellChanged(*base);
    if (defense.has_value()) DefenseCellChanged(*defense);
}

void AiBaseModule::Dispose() {
    // These are the four indexes built on the world in the constructor; an index added there needs
    // its own call here.
    economyIndex_.Dispose();
    powerIndex_.Dispose();
    anchorIndex_.Dispose();
    unitFactoryIndex_.Dispose();
}

const TypeInfo& AiBaseModule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiBaseModule>("AiBaseModule")
                                      .Base<AiModuleComponent>()
                                      .Interface<UnitProductionPause>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
