/*
 * Turns a map of resource cells and a list of idle gatherers into gather commands. Creation finds
 * the world's resource feed; loading or enabling copies its cells into resourceCells_, and change
 * notices keep that copy current until Dispose. Tick drains queue_ through HandleGatherer, then
 * lets the countdown decide whether Rescan refills the queue from gatherers_ and RequestGatherer
 * asks for another unit. FindGatherCell joins both halves: it filters resourceCells_ by kind and
 * claim, then runs one path search weighted by BlockDanger. Without a feed, Tick does nothing at
 * all.
 */
#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/ResourceFieldFeed.h"
#include "Veltor.Mods.Common/AI/Modules/UnitRequestListener.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include <algorithm>
#include <iterator>

namespace Veltor::Common {

namespace {

std::vector<std::string> NameList(const std::set<std::string>& names) { return {names.begin(), names.end()}; }

// The per-search key of a block.
uint64_t BlockKey(AiGathererManager::Block block) noexcept {
    // Both halves pass through uint32_t, so a negative Y cannot spread its sign over X's bits:
    // block (1, -1) gives 0x00000001FFFFFFFF.
    return (uint64_t{static_cast<uint32_t>(block.X)} << 32) | static_cast<uint32_t>(block.Y);
}

// Idle as far as the manager is concerned: no unfinished action, or a
// gathering loop that found nothing and waits.
bool IsWaitingForWork(const SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr) return true;
    const auto* loop = TypeCast<GatherLoopAction>(current.get());
    return loop != nullptr && loop->IsIdle();
}

} // namespace

// Members are initialised in the order the header declares them, so player_ must stay above the
// two indexes that dereference it. The config is kept by pointer and has to outlive the module.
AiGathererManager::AiGathererManager(SimEntity& entity, const AiGathererManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config), player_(&Participant()),
      depotIndex_(entity.World(), NameList(config.DepotTypes), *player_),
      gathererIndex_(entity.World(), NameList(config.GathererTypes), *player_) {}

AiGathererManager::~AiGathererManager() {
    // The layer may be gone already; its handler only has to stop reaching
    // this object.
    *self_ = nullptr;
}

void AiGathererManager::OnCreated(SimEntity& entity) {
    AiModuleComponent::OnCreated(entity);
    listeners_.clear();
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (auto* listener = TypeCast<UnitRequestListener>(component.get())) listeners_.push_back(listener);
    SimEntity* worldEntity = World().WorldEntity();
    // Cleared together because feed_ may point into fieldFeed_. If the world has no entity of its
    // own, feed_ stays null and both WorldLoaded and Tick return at once.
    feed_ = nullptr;
    fieldFeed_.reset();
    claims_ = KeyedEntityRegistry::Of(World());
    if (worldEntity == nullptr) return;
    // A component that is itself a feed wins. Only without one is the resource field wrapped, and
    // the wrapper then belongs to this module.
    feed_ = worldEntity->GetOrDefault<ResourceCellFeed>();
    if (feed_ == nullptr)
        if (ResourceFieldLayer* field = worldEntity->GetOrDefault<ResourceFieldLayer>()) {
            fieldFeed_ = std::make_unique<ResourceFieldFeed>(*field);
            feed_ = fieldFeed_.get();
        }
}

int32_t AiGathererManager::FirstCountdownInterval() const { return config_->RescanInterval; }

bool AiGathererManager::IsGathererGone(const SimEntity& entity) const {
    return entity.Owner() != Entity().Owner() || entity.IsDead() || !entity.InWorld();
}

void AiGathererManager::WorldLoaded(SimulationWorld& world) {
    if (feed_ == nullptr) return;
    // The world has told its own entity first: the field holds the map's
    // resources by now.
    if (fieldFeed_ != nullptr) fieldFeed_->MarkLoaded();
    // Set even while the module is disabled, so that a later OnEnabled knows it may copy the
    // cells. It stays false without a feed, which keeps OnEnabled from following a null one.
    worldLoaded_ = true;
    if (!IsDisabled()) FollowResourceCells(world);
}

void AiGathererManager::OnEnabled(SimEntity& entity) {
    AiModuleComponent::OnEnabled(entity);
    if (worldLoaded_) FollowResourceCells(World());
}

void AiGathererManager::FollowResourceCells(const SimulationWorld& world) {
    // WorldLoaded and OnEnabled both lead here, and a module can be enabled more than once. The
    // guard keeps it from copying the map and subscribing again.
    if (following_) return;
    if (const GridMap* map = world.Map())
        for (PackedCell cell : map->AllCells())
            if (std::optional<std::string> kind = feed_->KindAt(cell)) resourceCells_.Set(cell, std::move(*kind));
    // The handler captures a shared pointer cell instead of this. Its own share keeps the cell
    // alive after the module is destroyed, so it can still read the null left there and do
    // nothing.
    following_ = feed_->FollowCellChanges([self = self_](PackedCell cell, const std::optional<std::string>& kind) {
        if (*self != nullptr) (*self)->ResourceCellChanged(cell, kind);
    });
}

void AiGathererManager::ResourceCellChanged(PackedCell cell, const std::optional<std::string>& kind) {
    if (kind.has_value())
        resourceCells_.Set(cell, *kind);
    else
        resourceCells_.Remove(cell);
}

void AiGathererManager::Tick(BotController& bot) {
    // A pending feed holds back the countdown too, so no rescan happens before the resources are
    // known.
    if (feed_ == nullptr || feed_->IsPending()) return;
    while (!queue_.empty()) {
        const std::shared_ptr<GathererRecord> record = std::move(queue_.front());
        queue_.pop_front();
        // True means a gatherer got as far as looking for a cell, whether or not one was found.
        // Stopping there limits a tick to one path search, while gatherers that are busy or
        // sitting out are passed over in the same tick.
        if (HandleGatherer(bot, *record)) break;
    }
    if (!CountdownElapsed(config_->RescanInterval)) return;
    Rescan();
    RequestGatherer(bot);
}

void AiGathererManager::Rescan() {
    // Collected first and removed afterwards, so the map is not changed while it is being walked.
    std::vector<const SimEntity*> gone;
    for (const auto& [entity, record] : gatherers_)
        if (IsGathererGone(*entity)) gone.push_back(entity);
    for (const SimEntity* entity : gone) gatherers_.Remove(entity);
    // The walk meets the gatherers of all owners, and IsGathererGone drops the foreign ones. A
    // gatherer already known keeps its old record, and with it the RetryPasses count that has to
    // last across rescans.
    World().Components().ForEach<ResourceGatherer>([&](auto&& entity, ResourceGatherer&) {
        if (IsGathererGone(entity) || gatherers_.Contains(&entity)) return;
        gatherers_.Add(&entity, MakeRecord(entity));
    });
    // Gatherers not reached since the last rescan are still in gatherers_, so clearing loses none
    // of them and keeps any from being queued twice.
    queue_.clear();
    for (const auto& [entity, record] : gatherers_) queue_.push_back(record);
}

void AiGathererManager::RequestGatherer(BotController& bot) {
    // The check for an empty type set also protects the draw below, which needs at least one name
    // to pick from.
    if (listeners_.empty() || config_->GathererTypes.empty()) return;
    // Compares entities counted by configured type name, not the records in gatherers_. With two
    // depots, one gatherer leads to a request and two do not.
    if (gathererIndex_.Count() >= depotIndex_.Count()) return;
    const auto types = static_cast<int32_t>(config_->GathererTypes.size());
    const std::string& name = *std::next(config_->GathererTypes.begin(), Random().Next(types));
    UnitRequestListener& listener = *listeners_.front();
    // Only requests for the drawn type are counted, so a pending request for another type does not
    // hold this one back.
    if (listener.RequestedCount(bot, name) != 0) return;
    listener.RequestUnit(bot, name);
}

// The record shares ownership of the entity, which keeps the raw pointer used as its key in
// gatherers_ valid even after the entity dies. The component pointers are looked up once here and
// not refreshed while the record lasts.
std::shared_ptr<GathererRecord> AiGathererManager::MakeRecord(SimEntity& entity) {
    auto record = std::make_shared<GathererRecord>();
    record->Entity = entity.shared_from_this();
    record->Collector = entity.GetOrDefault<ResourceGatherer>();
    record->Switch = entity.GetOrDefault<HandlerSwitch>();
    record->WorkState = record->Collector;
    record->Mover = GroundMover::Of(entity);
    return record;
}

bool AiGathererManager::HandleGatherer(BotController& bot, GathererRecord& record) {
    SimEntity& entity = *record.Entity;
    // The entity may have died or left the world since the rescan that queued it.
    if (entity.IsDead() || !entity.InWorld() || record.Mover == nullptr) return false;
    if (!IsWaitingForWork(entity)) return false;
    // Counts down to 1, not 0. After a failed search sets 5, four passes lower it to 1 and the
    // fifth searches again; with one pass per rescan of 50 ticks, that is about 250 ticks later.
    if (record.RetryPasses > 1) {
        --record.RetryPasses;
        return false;
    }
    // Unloading at a host.
    if (record.WorkState != nullptr && record.WorkState->HostAcceptor() != nullptr) return false;

    const CommandTarget target = FindGatherCell(record);
    const bool found = target.Kind() != TargetKind::None;
    WriteBotDebugLine("Bot {} sends gatherer {} to {}.",
                      std::vector<std::string>{player_->InternalName(), entity.ToString(),
                                               found ? target.Cell()->ToString() : std::string("nothing")});
    if (!found) {
        record.RetryPasses = config_->NoWorkRetryPasses;
        return true;
    }
    bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(ResourceGatherer::GatherCommandName), record.Entity,
                                                     target, false));
    return true;
}

CommandTarget AiGathererManager::FindGatherCell(const GathererRecord& record) const {
    SimEntity& entity = *record.Entity;
    if (record.Mover == nullptr || record.Collector == nullptr) return CommandTarget::None;
    // Only asks which host the gatherer would choose: nothing is berthed or
    // reserved on its behalf.
    const SimEntity* start = &entity;
    // With a host found, the search starts there, so the nearest cell is the one nearest the host
    // and not the gatherer. Otherwise it starts at the gatherer itself.
    if (record.Switch != nullptr)
        if (const HostChoice choice = record.Switch->ChooseHost(nullptr, BerthKindSet(), false, true);
            choice.Found && choice.HostEntity != nullptr)
            start = choice.HostEntity;

    const std::vector<std::string>& kinds = record.Collector->Config().Resources;
    std::vector<PackedCell> candidates;
    for (const auto& [cell, kind] : resourceCells_) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        // Without a claim registry every cell counts as free.
        if (claims_ != nullptr && !claims_->IsFreeFor(entity, cell)) continue;
        candidates.push_back(cell);
    }
    if (candidates.empty()) return CommandTarget::None;

    GroundMover& mover = *record.Mover;
    const int32_t size = config_->DangerBlockCells();
    const int32_t minCost = mover.Rules().MinimumTerrainCost();
    const int32_t weight = config_->DangerWeight;
    const SimulationWorld& world = World();
    // Kept for this one search only, because enemies move between searches. Each block's enemies
    // are counted once, however many of its cells are asked for.
    OrderedMap<uint64_t, int32_t> dangers;
    // The search asks for the cells around each cell it expands, nearly all
    // in the block it asked for last: that block's danger is kept at hand
    // with the columns and rows the block spans (blocks are numbered by
    // truncating division, so block 0 reaches to both sides of 0).
    struct Span {
        // Low above High makes an empty span, so the first cell asked for never matches the
        // remembered block.
        int32_t Low = 0, High = -1;
    };
    // With a size of 10, block 2 spans 20 to 29, block -2 spans -29 to -20 and block 0 spans -9 to
    // 9. These must agree with the division in CellToBlock, or a cell would be given another
    // block's danger.
    const auto spanOf = [size](int32_t block) {
        if (block > 0) return Span{block * size, block * size + (size - 1)};
        if (block < 0) return Span{block * size - (size - 1), block * size};
        return Span{-(size - 1), size - 1};
    };
    Span lastColumns, lastRows;
    int32_t lastDanger = 0;
    const CustomCostFunction danger = [&](PackedCell cell) {
        const int32_t x = cell.X(), y = cell.Y();
        if (x >= lastColumns.Low && x <= lastColumns.High && y >= lastRows.Low && y <= lastRows.High) return lastDanger;
        const Block block = CellToBlock(cell, size);
        const uint64_t key = BlockKey(block);
        const int32_t* known = dangers.Find(key);
        lastDanger =
            known != nullptr ? *known : dangers.Add(key, BlockDanger(world, block, size, entity, minCost, weight));
        // Only a block size above 0 has spans; others ask every time.
        if (size > 0) {
            lastColumns = spanOf(block.X);
            lastRows = spanOf(block.Y);
        }
        return lastDanger;
    };
    // The nearest candidate by uniform cost from the start: the search
    // spreads from one cell instead of from every candidate on the map. The
    // goal test reads a bit a cell of the map's grid (on a rectangular map),
    // and looks any other cell up among the rest sorted by their bits.
    const GridMap* map = world.Map();
    const int32_t width = map != nullptr ? map->Size().X : 0, height = map != nullptr ? map->Size().Y : 0;
    const bool byGrid = map != nullptr && map->IsRectangular() && width > 0 && height > 0;
    const auto gridIndex = [width, height](PackedCell cell) -> int64_t {
        // Cells off the grid or on another layer give -1 and go to the sorted list, so they can
        // neither index outside goalBits nor pass for a ground cell.
        if (cell.Layer() != 0 || cell.X() < 0 || cell.Y() < 0 || cell.X() >= width || cell.Y() >= height) return -1;
        return int64_t{cell.Y()} * width + cell.X();
    };
    // Rounded up to whole 64-bit words: a map of 100 by 100 cells needs 157. Cell (30, 2) there
    // has index 230, which is bit 38 of word 3.
    std::vector<uint64_t> goalBits(byGrid ? static_cast<std::size_t>((int64_t{width} * height + 63) / 64) : 0);
    std::vector<int32_t> otherGoals;
    for (PackedCell cell : candidates) {
        const int64_t index = byGrid ? gridIndex(cell) : -1;
        if (index >= 0)
            goalBits[static_cast<std::size_t>(index >> 6)] |= uint64_t{1} << (index & 63);
        else
            otherGoals.push_back(cell.Bits());
    }
    // The binary search in the goal test relies on this order.
    std::sort(otherGoals.begin(), otherGoals.end());
    const GoalPredicate isGoal = [&](PackedCell cell) {
        const int64_t index = byGrid ? gridIndex(cell) : -1;
        if (index >= 0) return (goalBits[static_cast<std::size_t>(index >> 6)] >> (index & 63) & 1) != 0;
        return std::binary_search(otherGoals.begin(), otherGoals.end(), cell.Bits());
    };
    const CellPath path = mover.PathFinder().FindPathToGoal(mover.Rules(), &mover.Identity(), {start->Location()},
                                                            isGoal, 2, danger, nullptr, true);
    if (path.empty()) return CommandTarget::None;
    // The front of the path is taken as the destination, so this depends on the path finder
    // listing the goal first.
    return CommandTarget::Cell(*world.Map(), path.front(), 0);
}

AiGathererManager::Block AiGathererManager::CellToBlock(PackedCell cell, int32_t size) {
    return {Divide(cell.X(), size), Divide(cell.Y(), size)};
}

int32_t AiGathererManager::BlockDanger(const SimulationWorld& world, Block block, int32_t size, const SimEntity& unit,
                                       int32_t minCost, int32_t weight) {
    const CellIndexService* index = world.CellIndex();
    const ParticipantObject* owner = unit.Owner();
    if (index == nullptr || owner == nullptr || world.Map() == nullptr) return 0;
    // For a size of 10, block 2 has its centre cell at 2 * 10 + 5 = 25.
    const Int3Position centre =
        world.Map()->CellCentre(PackedCell(block.X * size + size / 2, block.Y * size + size / 2));
    // A block of a huge size reaches over the whole map: the corners stop
    // at the int32 range instead of wrapping round.
    const int64_t reach = int64_t{size} * 1024;
    // The box reaches a full block size to each side of the centre, twice the block's own width.
    // Neighbouring boxes therefore overlap, and one enemy can raise the cost of several blocks.
    const int64_t height = SimulationWorld::CircleQueryHalfHeight;
    const auto corner = [](int64_t value) { return SaturatingCast<int32_t>(value); };
    const Int3Position low(corner(centre.X - reach), corner(centre.Y - reach), corner(centre.Z - height));
    const Int3Position high(corner(centre.X + reach), corner(centre.Y + reach), corner(centre.Z + height));
    int32_t count = 0;
    // Entities without an owner never count. With a cheapest cost of 100 and a weight of 20, three
    // living enemies give a danger of 6000.
    for (const SimEntity* other : index->EntitiesInBox(low, high))
        if (!other->IsDead() && other->Owner() != nullptr &&
            owner->StanceToward(other->Owner()) == ParticipantRelation::Enemy)
            ++count;
    // Wraps in 32 bits, as every peer computes it.
    return minCost * weight * count;
}

void AiGathererManager::Dispose() {
    depotIndex_.Dispose();
    gathererIndex_.Dispose();
    // Needs the id that FollowCellChanges returned. Resetting it afterwards lets Dispose run again
    // without stopping the same subscription twice.
    if (following_ && feed_ != nullptr) feed_->StopFollowing(*following_);
    following_.reset();
}

const TypeInfo& AiGathererManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiGathererManager>("AiGathererManager")
                                      .Base<AiModuleComponent>()
                                      .Interface<WorldLoadedListener>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
