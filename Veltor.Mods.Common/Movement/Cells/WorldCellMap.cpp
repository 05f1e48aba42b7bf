/*
 * Keeps three indexes of a world's entities: a grid per layer whose cells head chains of occupancy
 * entries, coarse bins of entities by centre, and the triggers that watch either. Occupancy
 * changes take effect at once, mark the cell's triggers and raise CellChanged. Bin changes are
 * queued, and Tick applies them before it evaluates the triggers, so bin queries answer with the
 * filing of the last Tick. InitLayers has to run before a cell on a layer other than the ground is
 * used, since Locate throws for a layer without a grid.
 */
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"
#include "Veltor.Mods.Common/Geometry/HitShapeDeclaration.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/Cells/CellSetTrigger.h"
#include "Veltor.Mods.Common/Movement/Cells/RadiusTrigger.h"
#include "Veltor.Mods.Common/Movement/Cells/VacatingOccupant.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <typeinfo>

namespace Veltor::Common {

namespace {

// Runs in the constructor's initializer list, so a world without a map fails with a named argument
// before map_ is bound to it.
GridMap& WorldCellMapRequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw ArgumentNullError("world.Map");
    return *world.Map();
}

// An entry matches a queried slot when either side covers the whole cell
// or asks for any slot, or the slots are equal.
bool SlotMatches(CellSlot entry, CellSlot queried) noexcept {
    // An entry at slot 2 matches queries for 2, Whole and AnySlot but not for 3, while an entry at
    // Whole matches whatever is asked.
    return queried == WorldCellMap::AnySlot || queried == WorldCellMap::Whole || entry == queried ||
           entry == WorldCellMap::Whole;
}

// The largest outer radius of the shapes the descriptor declares, 0 for none.
int32_t LargestDeclaredRadius(const EntityDescriptor& descriptor) {
    int32_t largest = 0;
    // A declaration that has no shape yet is passed over and does not lower the result.
    for (const HitShapeDeclaration* declaration : descriptor.ConfigsOfType<HitShapeDeclaration>())
        if (const HitShape* shape = declaration->DeclaredShape()) largest = std::max(largest, shape->OuterRadius());
    return largest;
}

} // namespace

// Sets up the ground layer, the empty bins and the largest shape radii; the other layers come
// later through InitLayers.
WorldCellMap::WorldCellMap(SimulationWorld& world, const WorldCellMapConfig& config)
    : world_(world), config_(config), map_(WorldCellMapRequireMap(world)),
      slotCount_(static_cast<int32_t>(map_.Shape().SlotOffsets().size())), defaultSlot_(map_.Shape().DefaultSlot()),
      binCells_(config.BinCells) {
    // Checked before the divisions below, where a BinCells of 0 would divide by zero.
    if (binCells_ < 1)
        throw ContentError(fmt::format("The cell map's BinCells must be at least 1, not {}.", binCells_));
    occupancy_.push_back(std::make_unique<Grid>(map_));
    // Index 0 stands for the ground, which has no layer object; the null entry keeps this table
    // and occupancy_ indexed by the same layer byte.
    movementLayers_.push_back(nullptr);
    // One more column and row than the map needs, also when it divides.
    binColumns_ = map_.Width() / binCells_ + 1;
    binRows_ = map_.Height() / binCells_ + 1;
    // A map 40 cells wide with 10 cells to a bin gets 5 columns, and one 45 wide gets 5 as well.
    // The bins lie row by row, so a bin's index is row * binColumns_ + column.
    bins_.resize(static_cast<std::size_t>(binRows_) * static_cast<std::size_t>(binColumns_));
    // A rule set without hit shapes gives 0 for both radii rather than a
    // maximum over nothing.
    if (const ReadOnlyLookup* descriptors = world.EntityDescriptors())
        for (const auto& [name, descriptor] : *descriptors) {
            const int32_t radius = LargestDeclaredRadius(*descriptor);
            largestShapeRadius_ = std::max(largestShapeRadius_, radius);
            // The second maximum covers a subset of the descriptors: radii of 1024 without the
            // config and 512 with it give 1024 and 512.
            if (descriptor->HasConfig<SelectablePrioritySource>())
                largestSelectedShapeRadius_ = std::max(largestSelectedShapeRadius_, radius);
        }
}

// Clears the pointers that entities hold into binRecordPool_, which dies with the map. Records on
// the free list have a null Entity and are passed over.
WorldCellMap::~WorldCellMap() {
    // The entities may outlive the map; every one with a record is still
    // kept alive by a bin or a queue here.
    for (BinRecord& record : binRecordPool_)
        if (record.Entity != nullptr) record.Entity->SetIndexRecord(nullptr);
}

// Goes over the layers twice: first to check the bytes and find the table size, then to fill the
// tables, so a refused layer byte throws before either table has changed.
void WorldCellMap::InitLayers(SimEntity& worldEntity) {
    std::vector<CustomMovementLayer*> layers;
    for (CustomMovementLayer& layer : worldEntity.All<CustomMovementLayer>()) layers.push_back(&layer);
    if (layers.empty()) return;
    std::size_t n = 0;
    for (CustomMovementLayer* layer : layers) {
        const uint8_t index = layer->LayerByte();
        if (index == 0)
            throw ArgumentError("A custom movement layer cannot use the ground's layer byte 0.", "LayerByte");
        // Layer bytes 1 and 3 give a size of 4. Index 2 then stays null in both tables, and Locate
        // throws for cells on that layer.
        n = std::max<std::size_t>(n, std::size_t{index} + 1);
    }
    if (movementLayers_.size() < n) movementLayers_.resize(n, nullptr);
    if (occupancy_.size() < n) occupancy_.resize(n);
    for (CustomMovementLayer* layer : layers) {
        const uint8_t index = layer->LayerByte();
        movementLayers_[index] = layer;
        // The grid starts empty, so this has to happen before occupants are filed on the layer.
        // When two layers share a byte, the later one replaces the earlier.
        occupancy_[index] = std::make_unique<Grid>(map_);
    }
}

const std::vector<CustomMovementLayer*>& WorldCellMap::MovementLayersOf(const SimulationWorld& world) {
    CellIndexService* index = world.CellIndex();
    auto* map = dynamic_cast<WorldCellMap*>(index);
    // The exact type is demanded, so a class derived from WorldCellMap is refused too. The null
    // test comes first because typeid of a null object would itself throw.
    if (map == nullptr || typeid(*index) != typeid(WorldCellMap))
        throw InvalidCastError("The world's cell index is no WorldCellMap, so it holds no movement layers.");
    return map->movementLayers_;
}

// Occupancy --------------------------------------------------------------------

WorldCellMap::Grid* WorldCellMap::Locate(PackedCell cell) const {
    // Tells three cases apart: an unknown or unused layer is an error, a cell outside the grid
    // gives null, and other cells give their grid. Callers treat null as a cell without occupants.
    const uint8_t layer = cell.Layer();
    if (layer >= occupancy_.size())
        throw IndexOutOfRangeError(fmt::format("The cell map has no layer {} (it has {}).", layer, occupancy_.size()));
    Grid* grid = occupancy_[layer].get();
    if (grid == nullptr) throw NullReferenceError(fmt::format("The cell map's layer {} is not in use.", layer));
    return grid->Contains(cell) ? grid : nullptr;
}

// Returns the first entry and sets the grid as well, because a null head alone cannot tell an
// empty cell from one outside the map; FreeSlotBy answers those two differently.
const WorldCellMap::OccupancyNode* WorldCellMap::Head(PackedCell cell, const Grid*& grid) const {
    grid = Locate(cell);
    return grid == nullptr ? nullptr : (*grid)[cell];
}

// Takes a node that UnlinkEntity gave back before growing the pool. Chains link nodes by address,
// so nodes_ must be a container that keeps its elements in place as it grows. The caller
// overwrites the whole node.
WorldCellMap::OccupancyNode* WorldCellMap::NewNode() {
    if (!freeNodes_.empty()) {
        OccupancyNode* node = freeNodes_.back();
        freeNodes_.pop_back();
        return node;
    }
    return &nodes_.emplace_back();
}

// Files one entry per cell and slot and silently skips cells outside the map. Nothing checks for
// duplicates, so adding the same occupant twice leaves two entries.
void WorldCellMap::AddEntries(SimEntity* entity, const GroundMover* mover,
                              std::span<const std::pair<PackedCell, CellSlot>> cells) {
    const bool activeMover = mover != nullptr && mover->IsActive();
    for (const auto& [cell, slot] : cells) {
        Grid* grid = Locate(cell);
        if (grid == nullptr) continue;
        // The new node goes in front of the chain, so walks meet the latest arrival first: A
        // followed by B is read as B, A.
        OccupancyNode* node = NewNode();
        *node = OccupancyNode{(*grid)[cell], entity, mover, slot};
        grid->Set(cell, node);
        MarkCellTriggers(cell);
        // Raised after the entry is linked, so listeners that query the cell already see the
        // newcomer.
        CellChanged.Raise(cell, activeMover);
    }
}

// Takes the matching entries out of one chain and returns the new head. It walks by the address of
// the link rather than by node, so dropping the first entry needs no special case: link then
// points at the local head. The order of the remaining entries is kept.
WorldCellMap::OccupancyNode* WorldCellMap::UnlinkEntity(OccupancyNode* head, const SimEntity* entity,
                                                        const GroundMover* mover, bool& unlinkedOthers) {
    OccupancyNode** link = &head;
    while (*link != nullptr) {
        OccupancyNode* node = *link;
        // With an entity given, its entries go whichever mover they name; the mover decides only
        // when there is no entity.
        const bool match = entity != nullptr ? node->Entity == entity : node->Mover == mover;
        if (!match) {
            link = &node->Next;
            continue;
        }
        // Tells RemoveEntries that more than the mover's own entries went, for instance one that
        // the same entity had filed as an occupier with a null mover.
        if (node->Mover != mover) unlinkedOthers = true;
        *link = node->Next;
        *node = OccupancyNode{};
        freeNodes_.push_back(node);
    }
    return head;
}

// Clears the given cells only, so they must be the same ones the entries were filed under; an
// entry in a cell left out here stays in its chain.
void WorldCellMap::RemoveEntries(const SimEntity* entity, const GroundMover* mover,
                                 std::span<const std::pair<PackedCell, CellSlot>> cells) {
    const bool activeMover = mover != nullptr && mover->IsActive();
    for (const auto& [cell, slot] : cells) {
        Grid* grid = Locate(cell);
        if (grid == nullptr) continue;
        // The entity's other entries (a mover's entity filed as an occupier
        // too) go with the mover's.
        bool unlinkedOthers = false;
        grid->Set(cell, UnlinkEntity((*grid)[cell], entity, mover, unlinkedOthers));
        MarkCellTriggers(cell);
        // A mover filed alone is announced as an active mover's change. If an occupier entry went
        // with it the flag is false, since the change then concerns more than that mover.
        CellChanged.Raise(cell, activeMover && !unlinkedOthers);
    }
}

void WorldCellMap::AddOccupant(SimEntity& entity, const CellOccupier& occupier) {
    const std::vector<std::pair<PackedCell, CellSlot>> cells = occupier.CellsTaken();
    AddEntries(&entity, nullptr, cells);
}

// Asks the occupier again for its cells, so this has to run before the occupier's answer changes,
// for example before its entity is moved.
void WorldCellMap::RemoveOccupant(SimEntity& entity, const CellOccupier& occupier) {
    const std::vector<std::pair<PackedCell, CellSlot>> cells = occupier.CellsTaken();
    RemoveEntries(&entity, nullptr, cells);
}

// Announces the cells without touching their entries, for an occupier whose meaning to others
// changed while its place did not. The early return saves building the cell list when nobody
// listens.
void WorldCellMap::RefreshOccupiedCells(const CellOccupier& occupier) {
    if (CellChanged.Empty()) return;
    for (const auto& [cell, slot] : occupier.CellsTaken()) CellChanged.Raise(cell, false);
}

WorldCellMap::CellOccupantSequence WorldCellMap::OccupantSequenceAt(PackedCell cell) const {
    const Grid* grid = nullptr;
    return CellOccupantSequence(Head(cell, grid));
}

// Reads the live chain between yields, so the cell's occupants must not change while a caller is
// iterating. A caller that changes them should take the copy EntitiesAt makes.
Generator<SimEntity*> WorldCellMap::EntitiesAtSlot(PackedCell cell, CellSlot slot) const {
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next)
        if (n->Entity != nullptr && SlotMatches(n->Slot, slot)) co_yield n->Entity;
}

// Looks only for an entry, so one without an entity counts here, although EntitiesAtSlot would
// skip it.
bool WorldCellMap::AnyEntityAt(PackedCell cell) const {
    const Grid* grid = nullptr;
    return Head(cell, grid) != nullptr;
}

// A mover answers for its own entry. For other entries the entity's VacatingOccupant component is
// asked, and an entry with neither counts as staying.
bool WorldCellMap::IsVacating(const OccupancyNode& node, PackedCell cell) const {
    if (node.Mover != nullptr) return node.Mover->IsLeavingCell(cell, node.Slot);
    if (node.Entity == nullptr) return false;
    const VacatingOccupant* vacating = node.Entity->GetOrDefault<VacatingOccupant>();
    return vacating != nullptr && vacating->IsVacating(cell, node.Slot);
}

// When countLeaving is true the vacating question is not asked at all, which spares the component
// lookup.
bool WorldCellMap::AnyEntityAtSlot(PackedCell cell, CellSlot slot, bool countLeaving) const {
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next)
        if (SlotMatches(n->Slot, slot) && (countLeaving || !IsVacating(*n, cell))) return true;
    return false;
}

// A null exception excludes nobody, so the call then tells whether some entity matches the slot.
bool WorldCellMap::AnyOtherEntityAtSlot(PackedCell cell, CellSlot slot, const SimEntity* except) const {
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next)
        if (n->Entity != nullptr && n->Entity != except && SlotMatches(n->Slot, slot)) return true;
    return false;
}

bool WorldCellMap::AnyEntityAtSlotWhere(PackedCell cell, CellSlot slot,
                                        const std::function<bool(SimEntity&)>& blocks) const {
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next) {
        if (!SlotMatches(n->Slot, slot) || n->Entity == nullptr) continue;
        // Raised only once a matching entity is there to be asked; on an empty cell a missing test
        // goes unnoticed and the answer is false.
        if (!blocks) throw NullReferenceError("The occupant test is missing.");
        if (blocks(*n->Entity)) return true;
    }
    return false;
}

// Shared by the three free-slot queries, which differ in what counts as blocking. The preferred
// slot is tried first, then the slots in ascending order. If entries in slots 1 and 3 block and 3
// is preferred, the result is 2, provided the shape has such a slot; a blocking entry on the whole
// cell leaves NoSlot.
template <class Blocks>
CellSlot WorldCellMap::FreeSlotBy(PackedCell cell, CellSlot preferred, Blocks&& blocks) const {
    const Grid* grid = nullptr;
    const OccupancyNode* head = Head(cell, grid);
    // Outside the map nothing is tested and the preference is granted as it stands.
    if (grid == nullptr) return preferred == AnySlot ? Lowest : preferred;
    auto taken = [&](CellSlot s) {
        for (const OccupancyNode* n = head; n != nullptr; n = n->Next)
            if (SlotMatches(n->Slot, s) && blocks(*n)) return true;
        return false;
    };
    if (preferred != AnySlot && !taken(preferred)) return preferred;
    // Only AnySlot gets here with an empty chain, because a definite preference is never taken
    // there and was returned above.
    if (head == nullptr) return defaultSlot_;
    // The search starts at slot 1, so index 0 of the shape's offsets is not offered. The preferred
    // slot is skipped because it was found taken above.
    for (int32_t i = 1; i < slotCount_; ++i) {
        const auto slot = static_cast<CellSlot>(i);
        if (slot != preferred && !taken(slot)) return slot;
    }
    return NoSlot;
}

CellSlot WorldCellMap::FreeSlot(PackedCell cell, CellSlot preferred, bool countLeaving) const {
    return FreeSlotBy(cell, preferred, [&](const OccupancyNode& n) { return countLeaving || !IsVacating(n, cell); });
}

CellSlot WorldCellMap::FreeSlotWhere(PackedCell cell, CellSlot preferred,
                                     const std::function<bool(SimEntity&)>& blocks) const {
    return FreeSlotBy(cell, preferred, [&](const OccupancyNode& n) {
        // An entry without an entity does not block here, whereas FreeSlot with countLeaving set
        // counts it.
        if (n.Entity == nullptr) return false;
        if (!blocks) throw NullReferenceError("The occupant test is missing.");
        return blocks(*n.Entity);
    });
}

bool WorldCellMap::HasFreeSlot(PackedCell cell, bool countLeaving) const {
    return FreeSlot(cell, AnySlot, countLeaving) != NoSlot;
}

// Yields an entity once per entry, so one filed in four cells comes four times. As in
// EntitiesAtSlot, the chains are read live and must not change during the walk.
Generator<SimEntity*> WorldCellMap::AllOccupants() const {
    for (const auto& grid : occupancy_) {
        if (grid == nullptr) continue;
        for (const OccupancyNode* head : grid->Entries())
            for (const OccupancyNode* n = head; n != nullptr; n = n->Next)
                if (n->Entity != nullptr) co_yield n->Entity;
    }
}

// Bins ---------------------------------------------------------------------------

namespace {

[[noreturn, gnu::cold]] void RaiseForeignBinRecord(const SimEntity& entity) {
    throw InvalidOperationError(
        fmt::format("The entity {} is filed in the bins of another cell map.", entity.ToString()));
}

} // namespace

WorldCellMap::BinRecord& WorldCellMap::RecordOf(SimEntity& entity) {
    // Every moving entity comes here every tick, nearly always with its
    // record: the making of one stays out of the way.
    if (CellIndexRecord* kept = entity.IndexRecord()) [[likely]] {
        // The cast is unchecked, so an index record on an entity has to be a BinRecord; NewRecord
        // is what puts one there.
        auto& record = static_cast<BinRecord&>(*kept);
        if (record.Map != this) [[unlikely]]
            RaiseForeignBinRecord(entity);
        // Fetched anew at each call, so the bin pass uses the position component the entity has at
        // the time of its latest queueing.
        record.Position = entity.Position();
        return record;
    }
    return NewRecord(entity);
}

// A reused record is reset first, so no bin, queue mark or carried reference of its former entity
// survives. The entity and the bin queues keep its address, so the pool must not move its records.
WorldCellMap::BinRecord& WorldCellMap::NewRecord(SimEntity& entity) {
    BinRecord* record;
    if (freeBinRecords_.empty()) {
        record = &binRecordPool_.emplace_back();
    } else {
        record = freeBinRecords_.back();
        freeBinRecords_.pop_back();
        *record = BinRecord{};
    }
    record->Map = this;
    record->Entity = &entity;
    record->Position = entity.Position();
    entity.SetIndexRecord(record);
    return *record;
}

// The entity must still be alive here, as its pointer is cleared through the record. The null
// Entity also marks the record as free for the destructor.
void WorldCellMap::ReleaseRecord(BinRecord& record) {
    record.Entity->SetIndexRecord(nullptr);
    record.Entity = nullptr;
    freeBinRecords_.push_back(&record);
}

namespace {

// The queue's own reference: none for an entity its bins keep alive.
std::shared_ptr<SimEntity> BinQueueReference(SimEntity& entity, bool filed) {
    // An entity not yet filed could be destroyed before the next Tick, so its queue entry owns a
    // reference. A filed one is owned by its bin, and the reference count is left alone.
    return filed ? nullptr : entity.shared_from_this();
}

} // namespace

void WorldCellMap::QueueBinAdd(SimEntity& entity) {
    // A second add before the pass is one; across passes each add counts.
    BinRecord& record = RecordOf(entity);
    if (record.AddQueued) return;
    record.AddQueued = true;
    pendingAdds_.push_back({&entity, &record, BinQueueReference(entity, record.FirstBin >= 0)});
}

// Does not cancel a queued add. An entity with both queued in one pass leaves its old bins and is
// filed anew, whichever of the two was called first.
void WorldCellMap::QueueBinRemove(SimEntity& entity) {
    BinRecord& record = RecordOf(entity);
    if (record.RemovalQueued) return;
    record.RemovalQueued = true;
    pendingRemovals_.push_back({&entity, &record, BinQueueReference(entity, record.FirstBin >= 0)});
}

void WorldCellMap::QueueBinMove(SimEntity& entity) {
    // Every moving entity comes here every tick: one lookup for both. An
    // entity whose add is queued leaves its bins in the add's turn (the
    // pass skips its removal), so the removal is only marked on the record
    // and takes no entry of its own, which the pass would read to skip.
    BinRecord& record = RecordOf(entity);
    record.RemovalQueued = true;
    if (record.AddQueued) return;
    record.AddQueued = true;
    pendingAdds_.push_back({&entity, &record, BinQueueReference(entity, record.FirstBin >= 0)});
}

namespace {

// The bin pass meets every moved entity's record, position and bin once,
// all scattered: it asks for them early, in stages, so that each stage reads
// what an earlier one fetched (the record, then the position component and
// the bin the record names, then the bin's entries, which last reads the
// centre).
template <class Queue, class Middle, class Last>
void PrefetchBinPass(Queue& queue, std::size_t i, Middle&& middle, Last&& last) {
    // Entry 12 has its record requested in turn 0, that record read and its position and bin
    // requested in turn 4, the bin's entries requested in turn 8, and is processed in turn 12.
    constexpr std::size_t Ahead = 4;
    const std::size_t count = queue.size();
    if (i + 3 * Ahead < count) __builtin_prefetch(queue[i + 3 * Ahead].Record);
    if (i + 2 * Ahead < count) {
        __builtin_prefetch(queue[i + 2 * Ahead].Record->Position);
        middle(queue[i + 2 * Ahead]);
    }
    if (i + Ahead < count) last(queue[i + Ahead]);
}

} // namespace

// Applies the queued bin changes and then evaluates the triggers, so trigger callbacks find the
// bins up to date.
void WorldCellMap::Tick() {
    // Each removed entity leaves the bins it was filed in, one entry per
    // filing: the entities that stay keep their order, as they would if
    // every bin were swept of all removed entities at once. The additions
    // then go to the ends of their bins in the order queued. A removal
    // changes no other entity's place, so an entity that is both removed
    // and added leaves its bins right before its addition, while its record
    // and bin are at hand: the bins come out the same as with every removal
    // first.
    auto leave = [this](const QueuedEntity& queued, int32_t index) {
        std::vector<std::shared_ptr<SimEntity>>& entities = bins_[static_cast<std::size_t>(index)].Entities;
        const auto found = std::find_if(entities.begin(), entities.end(),
                                        [&](const std::shared_ptr<SimEntity>& e) { return e.get() == queued.Entity; });
        if (found == entities.end()) return;
        // The first bin left hands its reference over, which keeps the entity alive between its
        // bins; references from further bins are simply dropped.
        if (queued.Record->Carried == nullptr) queued.Record->Carried = std::move(*found);
        entities.erase(found);
        // Marked even if the entity was outside the circle, because the bin does not know; the
        // trigger finds out when it is evaluated.
        for (RadiusTrigger* trigger : bins_[static_cast<std::size_t>(index)].Triggers) trigger->NeedsUpdate = true;
    };
    auto leaveAll = [&leave](const QueuedEntity& queued) {
        BinRecord& record = *queued.Record;
        if (record.FirstBin >= 0) leave(queued, record.FirstBin);
        for (const int32_t index : record.MoreBins) leave(queued, index);
        record.FirstBin = -1;
        record.MoreBins.clear();
        record.RemovalQueued = false;
    };
    if (!pendingRemovals_.empty()) {
        // An entity whose add is queued as well leaves its bins in the add's turn.
        for (QueuedEntity& queued : pendingRemovals_) {
            if (queued.Record->AddQueued) continue;
            leaveAll(queued);
            // The entity may go with the queue, as it would have without a
            // carried reference.
            if (queued.Record->Carried != nullptr) queued.Keep = std::move(queued.Record->Carried);
            ReleaseRecord(*queued.Record);
        }
        pendingRemovals_.clear();
    }
    const std::size_t adds = pendingAdds_.size();
    for (std::size_t i = 0; i < adds; ++i) {
        PrefetchBinPass(
            pendingAdds_, i,
            [this](const QueuedEntity& later) {
                if (later.Record->FirstBin >= 0)
                    __builtin_prefetch(&bins_[static_cast<std::size_t>(later.Record->FirstBin)]);
            },
            [this](QueuedEntity& later) {
                // The bin it leaves, and the bin the pass will pick, kept for
                // its turn (no centre changes during the pass; an entity
                // without one fails in its turn).
                if (later.Record->RemovalQueued && later.Record->FirstBin >= 0)
                    __builtin_prefetch(bins_[static_cast<std::size_t>(later.Record->FirstBin)].Entities.data());
                const PositionSource* position = later.Record->Position;
                if (position == nullptr) return;
                later.Bin = BinIndexAt(position->CenterPosition());
                const MapBin& bin = bins_[static_cast<std::size_t>(later.Bin)];
                __builtin_prefetch(bin.Entities.data() + bin.Entities.size(), 1);
            });
        QueuedEntity& queued = pendingAdds_[i];
        BinRecord& record = *queued.Record;
        // Most entities move within their one bin: leaving it and coming
        // back to its end is moving its entry to the end, in place.
        if (record.RemovalQueued && record.FirstBin >= 0 && record.MoreBins.empty() && record.Position != nullptr) {
            // The look-ahead starts four entries in, so the first four of a pass have no bin
            // worked out for them and compute it here.
            const int32_t index = queued.Bin >= 0 ? queued.Bin : BinIndexAt(record.Position->CenterPosition());
            MapBin& bin = bins_[static_cast<std::size_t>(index)];
            const auto found =
                index != record.FirstBin
                    ? bin.Entities.end()
                    : std::find_if(bin.Entities.begin(), bin.Entities.end(),
                                   [&](const std::shared_ptr<SimEntity>& e) { return e.get() == queued.Entity; });
            if (found != bin.Entities.end()) {
                // In a bin holding A, B, C, D, a move of B gives A, C, D, B, the same order as
                // erasing it and adding it at the end, but without touching its reference count.
                std::rotate(found, found + 1, bin.Entities.end());
                // Staying in the bin does not mean staying inside or outside a circle, so the
                // triggers are marked here as well.
                for (RadiusTrigger* trigger : bin.Triggers) trigger->NeedsUpdate = true;
                record.RemovalQueued = false;
                record.AddQueued = false;
                continue;
            }
        }
        if (record.RemovalQueued) leaveAll(queued);
        // The reference comes from the bin just left, or from the queue for an entity that was not
        // filed, or is taken anew for one that stays filed in its earlier bin.
        std::shared_ptr<SimEntity> entity = record.Carried != nullptr ? std::move(record.Carried)
                                            : queued.Keep != nullptr  ? std::move(queued.Keep)
                                                                      : queued.Entity->shared_from_this();
        // Without a position component the entity's own call fails.
        const Int3Position centre =
            record.Position != nullptr ? record.Position->CenterPosition() : entity->CenterPosition();
        const int32_t index = BinIndexAt(centre);
        MapBin& bin = bins_[static_cast<std::size_t>(index)];
        bin.Entities.push_back(std::move(entity));
        for (RadiusTrigger* trigger : bin.Triggers) trigger->NeedsUpdate = true;
        // An entity added again without a removal is filed once more, and MoreBins records that so
        // that leaveAll can undo each filing. The usual single bin needs no vector.
        if (record.FirstBin < 0)
            record.FirstBin = index;
        else
            record.MoreBins.push_back(index);
        record.AddQueued = false;
    }
    // Cleared before the triggers run, so whatever their callbacks queue waits for the next Tick.
    pendingAdds_.clear();
    for (const auto& [id, trigger] : cellSetTriggers_)
        if (!trigger->Removed) trigger->Tick(*this);
    for (const auto& [id, trigger] : radiusTriggers_)
        if (!trigger->Removed) trigger->Tick(*this);
}

// The result is inclusive: columns 2 to 4 give a width of 2, which is why the loops over it run to
// X + Width with <=. Coordinates off the map are clamped to the edge bins.
IntRect WorldCellMap::BinRectCovering(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) const {
    const int32_t left = std::clamp(WorldToBin(minX), 0, binColumns_ - 1);
    const int32_t top = std::clamp(WorldToBin(minY), 0, binRows_ - 1);
    const int32_t right = std::clamp(WorldToBin(maxX), 0, binColumns_ - 1);
    const int32_t bottom = std::clamp(WorldToBin(maxY), 0, binRows_ - 1);
    return IntRect(left, top, right - left, bottom - top);
}

// The column is checked by itself because a column too large would otherwise fall silently into
// the next row.
const WorldCellMap::MapBin& WorldCellMap::BinOf(int32_t row, int32_t column) const {
    if (row < 0 || row >= binRows_ || column < 0 || column >= binColumns_)
        throw IndexOutOfRangeError(
            fmt::format("Bin ({}, {}) is outside the {} x {} bins.", row, column, binRows_, binColumns_));
    return bins_[static_cast<std::size_t>(row * binColumns_ + column)];
}

// With 5 columns, row 1 and column 2 give index 7. A centre off the map goes to the nearest edge
// bin, where BinRectCovering, clamping the same way, still finds it.
int32_t WorldCellMap::BinIndexAt(Int3Position centre) const noexcept {
    return std::clamp(WorldToBin(centre.Y), 0, binRows_ - 1) * binColumns_ +
           std::clamp(WorldToBin(centre.X), 0, binColumns_ - 1);
}

// Accepts two opposite corners in either order. The pointers lead into bins_, so they hold only
// while it is not resized.
std::vector<const WorldCellMap::MapBin*> WorldCellMap::BinsCovering(Int3Position a, Int3Position b) const {
    const IntRect r = BinRectCovering(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
    std::vector<const MapBin*> covered;
    for (int32_t row = r.Y; row <= r.Y + r.Height; ++row)
        for (int32_t column = r.X; column <= r.X + r.Width; ++column) covered.push_back(&BinOf(row, column));
    return covered;
}

// The bins only narrow the search; the live centre decides, edges included and height ignored. An
// entity that moved since the last Tick is still looked for in its old bin, so it can be missed by
// a box around its new place.
std::vector<SimEntity*> WorldCellMap::EntitiesInBox(Int3Position a, Int3Position b) const {
    const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
    const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
    const IntRect r = BinRectCovering(left, top, right, bottom);
    std::vector<SimEntity*> found;
    for (int32_t row = r.Y; row <= r.Y + r.Height; ++row)
        for (int32_t column = r.X; column <= r.X + r.Width; ++column)
            for (const auto& entity : BinOf(row, column).Entities) {
                // An entity can be out of the world and still be filed until its queued removal is
                // applied.
                if (!entity->InWorld()) continue;
                const Int3Position p = entity->CenterPosition();
                if (p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom) found.push_back(entity.get());
            }
    return found;
}

// Triggers ---------------------------------------------------------------------

void WorldCellMap::MarkCellTriggers(PackedCell cell) {
    // Runs for every occupancy change, so the common case of no cell triggers skips the lookup.
    if (triggersByCell_.Empty()) return;
    if (const auto* triggers = triggersByCell_.Find(cell))
        for (CellSetTrigger* trigger : *triggers) trigger->NeedsUpdate = true;
}

int32_t WorldCellMap::AddCellSetTrigger(std::vector<PackedCell> cells, TriggerCallback onEnter,
                                        TriggerCallback onExit) {
    // Both kinds of trigger draw from this counter, so an id belongs to one trigger only, and
    // passing it to the other kind's functions finds nothing.
    const int32_t id = triggerIdCounter_++;
    auto trigger = std::make_unique<CellSetTrigger>(std::move(cells), std::move(onEnter), std::move(onExit));
    CellSetTrigger* raw = trigger.get();
    cellSetTriggers_.Add(id, std::move(trigger));
    const Grid& ground = *occupancy_[0];
    for (PackedCell cell : raw->Cells) {
        // Cells outside the map are not linked; they stay in the trigger's own list, but no
        // occupancy change can mark it through them.
        if (!ground.Contains(cell)) continue;
        if (auto* list = triggersByCell_.Find(cell))
            list->push_back(raw);
        else
            triggersByCell_.Add(cell, {raw});
    }
    return id;
}

// Unlinks the trigger from its cells but keeps it in the table, marked as removed, so a callback
// that removes triggers does not alter the table Tick is walking. Unknown and already removed ids
// are ignored.
void WorldCellMap::RemoveCellSetTrigger(int32_t id) {
    auto* found = cellSetTriggers_.Find(id);
    if (found == nullptr || (*found)->Removed) return;
    CellSetTrigger* trigger = found->get();
    for (PackedCell cell : trigger->Cells)
        if (auto* list = triggersByCell_.Find(cell)) std::erase(*list, trigger);
    trigger->Removed = true;
}

// A cell stays listed after its triggers are removed, because removal empties the list under it
// and keeps the key.
std::vector<PackedCell> WorldCellMap::TriggerCells() const {
    std::vector<PackedCell> cells;
    cells.reserve(triggersByCell_.Count());
    for (const auto& [cell, list] : triggersByCell_) cells.push_back(cell);
    return cells;
}

// Files the trigger in each bin its box touches, so that changes in those bins mark it. The box
// must have been set by Relocate first.
void WorldCellMap::LinkRadiusTrigger(RadiusTrigger& trigger) {
    for (const MapBin* bin : BinsCovering(trigger.BoxMin(), trigger.BoxMax()))
        const_cast<MapBin*>(bin)->Triggers.push_back(&trigger);
}

// Finds the bins from the current box, so it has to run while the box is still the one the trigger
// was linked with.
void WorldCellMap::UnlinkRadiusTrigger(RadiusTrigger& trigger) {
    for (const MapBin* bin : BinsCovering(trigger.BoxMin(), trigger.BoxMax())) {
        auto& triggers = const_cast<MapBin*>(bin)->Triggers;
        auto it = std::find(triggers.begin(), triggers.end(), &trigger);
        if (it != triggers.end()) triggers.erase(it);
    }
}

int32_t WorldCellMap::AddRadiusTrigger(Int3Position position, int32_t range, int32_t verticalRange,
                                       TriggerCallback onEnter, TriggerCallback onExit) {
    const int32_t id = triggerIdCounter_++;
    auto trigger = std::make_unique<RadiusTrigger>(std::move(onEnter), std::move(onExit));
    trigger->Relocate(position, range, verticalRange);
    RadiusTrigger& raw = *trigger;
    radiusTriggers_.Add(id, std::move(trigger));
    LinkRadiusTrigger(raw);
    return id;
}

void WorldCellMap::RemoveRadiusTrigger(int32_t id) {
    auto* found = radiusTriggers_.Find(id);
    if (found == nullptr || (*found)->Removed) return;
    RadiusTrigger& trigger = **found;
    UnlinkRadiusTrigger(trigger);
    // Set before the exit callbacks run, so one that removes this trigger again returns at the
    // check above instead of reporting the exits twice.
    trigger.Removed = true;
    trigger.Release();
}

void WorldCellMap::MoveRadiusTrigger(int32_t id, Int3Position position, int32_t range, int32_t verticalRange) {
    auto* found = radiusTriggers_.Find(id);
    if (found == nullptr || (*found)->Removed) return;
    RadiusTrigger& trigger = **found;
    // The order matters: unlinking needs the old box and linking the new one. After Relocate the
    // old bins could no longer be found, and they would keep marking the trigger.
    UnlinkRadiusTrigger(trigger);
    trigger.Relocate(position, range, verticalRange);
    LinkRadiusTrigger(trigger);
}

// CellIndexService ---------------------------------------------------------------

const CellOccupier* WorldCellMap::OccupierOf(SimEntity& entity, Object* source) const {
    // The component passed in wins if it is an occupier itself; otherwise the entity's own is
    // used. AddBounds and RemoveBounds both choose this way, so they need the same source to reach
    // the same cells.
    if (const CellOccupier* occupier = TypeCast<CellOccupier>(source)) return occupier;
    return entity.GetOrDefault<CellOccupier>();
}

void WorldCellMap::AddBounds(SimEntity& entity, Object* source) {
    if (const CellOccupier* occupier = OccupierOf(entity, source)) AddOccupant(entity, *occupier);
}

void WorldCellMap::RemoveBounds(SimEntity& entity, Object* source) {
    if (const CellOccupier* occupier = OccupierOf(entity, source)) RemoveOccupant(entity, *occupier);
}

// Copies the chain, so the caller may add or remove occupants while going through the result. An
// entity with two entries in the cell appears twice.
std::vector<SimEntity*> WorldCellMap::EntitiesAt(PackedCell cell) const {
    const CellOccupantSequence sequence = OccupantSequenceAt(cell);
    return {sequence.begin(), sequence.end()};
}

// CellOccupancyMap ---------------------------------------------------------------

CellOccupant WorldCellMap::AsOccupant(const OccupancyNode& node) const {
    // A mover describes itself. For other entries just the entity and its owner's masks are filled
    // in, and the rest keeps its defaults, as do the masks without an owner.
    if (node.Mover != nullptr) return node.Mover->AsOccupant();
    CellOccupant o;
    o.Entity = node.Entity;
    if (node.Entity != nullptr)
        if (const ParticipantObject* owner = node.Entity->Owner()) {
            o.OwnerBits = owner->OwnMask();
            o.OwnerAllyMask = owner->AlliedMask();
        }
    return o;
}

std::vector<CellOccupant> WorldCellMap::OccupantsAt(PackedCell cell, uint8_t slot) const {
    std::vector<CellOccupant> result;
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next)
        if (SlotMatches(n->Slot, slot)) result.push_back(AsOccupant(*n));
    return result;
}

// Stops at the first hit, building one occupant at a time, and so avoids the vector OccupantsAt
// would fill.
bool WorldCellMap::AnyOccupantWhere(PackedCell cell, uint8_t slot,
                                    const std::function<bool(const CellOccupant&)>& test) const {
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next)
        if (SlotMatches(n->Slot, slot) && test(AsOccupant(*n))) return true;
    return false;
}

bool WorldCellMap::AnyOccupantButActiveMoversWhere(PackedCell cell, uint8_t slot,
                                                   const std::function<bool(const CellOccupant&)>& test) const {
    // Asked by the block graph at every occupancy change of every cell, and
    // nearly every occupant is a mover on its way.
    const Grid* grid = nullptr;
    for (const OccupancyNode* n = Head(cell, grid); n != nullptr; n = n->Next) {
        // Active movers are dropped before AsOccupant is called, which saves building an occupant
        // for most entries. A mover that is not active is tested like the rest.
        if (!SlotMatches(n->Slot, slot) || (n->Mover != nullptr && n->Mover->IsActive())) continue;
        if (test(AsOccupant(*n))) return true;
    }
    return false;
}

// The same search as the other free-slot queries, but the test also sees entries without an
// entity, as occupants with a null Entity.
uint8_t WorldCellMap::FreeSlot(PackedCell cell, uint8_t preferredSlot,
                               const std::function<bool(const CellOccupant&)>& counts) const {
    return FreeSlotBy(cell, preferredSlot, [&](const OccupancyNode& n) { return counts(AsOccupant(n)); });
}

// Participants with the bits 1, 2 and 8 give 11. Computed anew at each call, so it follows changes
// in the list of participants.
uint64_t WorldCellMap::AllParticipantsMask() const {
    uint64_t mask = 0;
    for (const ParticipantObject* p : world_.Participants()) mask |= p->OwnMask();
    return mask;
}

// No participant may clear every occupant by itself.
uint64_t WorldCellMap::EmptyParticipantsMask() const { return 0; }

void WorldCellMap::Enter(GroundMover& mover) {
    // The mover's identity names its entity read-only; the index hands
    // entities out for the world's queries, which may act on them.
    const GroundMover::OccupiedCellPairs cells = mover.OccupiedCellsInPlace();
    AddEntries(const_cast<SimEntity*>(mover.Identity().Entity), &mover, {cells.begin(), cells.end()});
}

// Reads the cells the mover occupies now, so it must run before the mover's cells change, and
// Enter after; otherwise entries stay behind in the old cells.
void WorldCellMap::Leave(GroundMover& mover) {
    const GroundMover::OccupiedCellPairs cells = mover.OccupiedCellsInPlace();
    RemoveEntries(mover.Identity().Entity, &mover, {cells.begin(), cells.end()});
}

// Raises the change with false even for an active mover, so listeners do not take it for a mere
// arrival or departure of one.
void WorldCellMap::Refresh(GroundMover& mover) {
    if (CellChanged.Empty()) return;
    for (const auto& [cell, slot] : mover.OccupiedCellsInPlace()) CellChanged.Raise(cell, false);
}

const TypeInfo& WorldCellMap::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldCellMap>("WorldCellMap")
                                      .Interface<CellIndexService>()
                                      .Interface<CellOccupancyMap>()
                                      .Interface<OccupancyRadii>()
                                      .Interface<ProximityTriggers>()
                                      .Interface<CellTriggers>()
                                      .Interface<TickingComponent>()
                                      .Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
