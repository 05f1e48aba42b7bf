#pragma once

// The world's index of entities by cell, one per world (a component of the
// world entity, which the world keeps as its cell index):
// - per movement layer (0 the ground, then one per custom layer) and cell, a
//   chain of (entity, slot) entries, newest first; an entity in two slots,
//   or added twice, has two entries;
// - the custom movement layers of the world entity, by layer byte;
// - a coarse grid of square bins listing the entities whose centre lies in
//   them, brought up to date once per tick from the queued moves;
// - cell-set and radius triggers, evaluated in the tick when something
//   that could change their answer happened, reporting entries and exits
//   (cell-set triggers first, each by ascending id, enters before exits).
// Every occupancy change raises CellChanged (CellOccupantsChanged) with the
// cell at once, and whether only an active ground mover entered or left it.
// Game thread only.
//
// The world's index calls pair as: AddOccupant / RemoveOccupant of the
// index interface queue the entity's bin move / removal, AddBounds /
// RemoveBounds file / withdraw its occupied cells (from its CellOccupier).
// Ground movers file themselves through Enter / Leave / Refresh.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/OccupancyRadii.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTriggers.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"
#include "Veltor.Mods.Common/Movement/Cells/AreaTrigger.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class PositionSource;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CellOccupier;
class CellSetTrigger;
class CustomMovementLayer;
class RadiusTrigger;
class WorldCellMapConfig;

class WorldCellMap final : public Object,
                           public CellIndexService,
                           public CellOccupancyMap,
                           public OccupancyRadii,
                           public ProximityTriggers,
                           public CellTriggers,
                           public TickingComponent,
                           public CreatedListener {
public:
    static constexpr CellSlot Whole = 0, Lowest = 1, AnySlot = 254, NoSlot = 255;
    static constexpr int32_t CellSize = 1024;

    // One entry of a cell's chain. mover is set for the entries a ground
    // mover filed itself (its entity may then be null in tests).
    struct OccupancyNode {
        OccupancyNode* Next = nullptr;
        SimEntity* Entity = nullptr;
        const GroundMover* Mover = nullptr;
        CellSlot Slot = 0;
    };

    // The entities of one chain as it stood when the range was made, without
    // allocating. Null entities (test movers) are skipped.
    class CellOccupantSequence {
    public:
        class Cursor {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = SimEntity*;
            using difference_type = std::ptrdiff_t;
            using reference = SimEntity*;
            using pointer = void;
            Cursor() = default;
            explicit Cursor(const OccupancyNode* node) noexcept : node_(Skip(node)) {}
            SimEntity* operator*() const noexcept { return node_->Entity; }
            Cursor& operator++() noexcept {
                node_ = Skip(node_->Next);
                return *this;
            }
            Cursor operator++(int) noexcept {
                Cursor c = *this;
                ++*this;
                return c;
            }
            bool operator==(const Cursor&) const noexcept = default;

        private:
            static const OccupancyNode* Skip(const OccupancyNode* n) noexcept {
                while (n != nullptr && n->Entity == nullptr) n = n->Next;
                return n;
            }
            const OccupancyNode* node_ = nullptr;
        };
        explicit CellOccupantSequence(const OccupancyNode* head = nullptr) noexcept : head_(head) {}
        Cursor begin() const noexcept { return Cursor(head_); }
        Cursor end() const noexcept { return Cursor(); }
        bool Empty() const noexcept { return begin() == end(); }

    private:
        const OccupancyNode* head_;
    };

    struct MapBin {
        std::vector<std::shared_ptr<SimEntity>> Entities;
        // The radius triggers whose box touches the bin.
        std::vector<RadiusTrigger*> Triggers;
    };

    // The world's map must outlive the cell map. ArgumentNullError for a
    // world without a map, ContentError for BinCells below 1.
    WorldCellMap(SimulationWorld& world, const WorldCellMapConfig& config);
    ~WorldCellMap() override;
    WorldCellMap(const WorldCellMap&) = delete;
    WorldCellMap& operator=(const WorldCellMap&) = delete;

    // Set-up -----------------------------------------------------------------

    // Collects the world entity's custom movement layers by layer byte (a
    // later layer with the same byte wins) and gives each its own occupancy
    // grid; bytes no layer uses stay empty.
    void InitLayers(SimEntity& worldEntity);
    void Created(SimEntity& entity) override { InitLayers(entity); }
    // The layers of the world's cell map, which must be a WorldCellMap
    // (InvalidCastError otherwise, also for a world without one).
    static const std::vector<CustomMovementLayer*>& MovementLayersOf(const SimulationWorld& world);
    const std::vector<CustomMovementLayer*>& MovementLayers() const override { return movementLayers_; }
    Event<PackedCell, bool>& CellOccupantsChanged() noexcept { return CellChanged; }
    // The largest outer radius of the hit shapes the rule set's descriptors
    // declare, and the same over the selectable descriptors; 0 when there
    // are none. Fixed at construction.
    int32_t LargestShapeRadius() const noexcept { return largestShapeRadius_; }
    int32_t LargestSelectedShapeRadius() const noexcept { return largestSelectedShapeRadius_; }
    // The world's radius figures for area and line queries. No narrower
    // figure is kept for the shapes that block shots: the largest shape
    // serves, which widens such searches but never misses a blocker.
    int32_t LargestEntityRadius() const override { return largestShapeRadius_; }
    int32_t LargestBlockerRadius() const override { return largestShapeRadius_; }

    // Occupancy ----------------------------------------------------------------
    // Every per-cell operation: IndexOutOfRangeError for a layer byte beyond
    // the layers, NullReferenceError for a layer byte without a layer; a cell
    // outside the layer's grid has the answer each operation gives.

    // Files the entity under each (cell, slot) the occupier takes, in order;
    // pairs outside the layer's grid are skipped.
    void AddOccupant(SimEntity& entity, const CellOccupier& occupier);
    // Takes every entry of the entity out of each cell the occupier takes
    // (whatever their slot), raising the change also where it had none.
    void RemoveOccupant(SimEntity& entity, const CellOccupier& occupier);
    // Raises the change for each cell the occupier takes.
    void RefreshOccupiedCells(const CellOccupier& occupier);

    CellOccupantSequence OccupantSequenceAt(PackedCell cell) const;
    // Whole or AnySlot yield every entry; another slot the entries in it and
    // the whole-cell ones. Chain order.
    Generator<SimEntity*> EntitiesAtSlot(PackedCell cell, CellSlot slot) const;
    bool AnyEntityAt(PackedCell cell) const;
    // countLeaving false skips entries whose occupant is vacating them.
    bool AnyEntityAtSlot(PackedCell cell, CellSlot slot, bool countLeaving) const;
    // Whether EntitiesAtSlot would yield an entity other than except.
    bool AnyOtherEntityAtSlot(PackedCell cell, CellSlot slot, const SimEntity* except) const;
    // NullReferenceError for a null predicate once a matching entry is met.
    bool AnyEntityAtSlotWhere(PackedCell cell, CellSlot slot, const std::function<bool(SimEntity&)>& blocks) const;
    // preferred when it is free; on an empty cell the grid's default slot;
    // else the lowest free slot; NoSlot when none is. Outside the layer's
    // grid: preferred, or Lowest for AnySlot.
    CellSlot FreeSlot(PackedCell cell, CellSlot preferred, bool countLeaving) const;
    CellSlot FreeSlotWhere(PackedCell cell, CellSlot preferred, const std::function<bool(SimEntity&)>& blocks) const;
    bool HasFreeSlot(PackedCell cell, bool countLeaving) const;
    // Every entry's entity, layers in order, cells in storage order; an
    // entity once per entry.
    Generator<SimEntity*> AllOccupants() const;

    // Bins ----------------------------------------------------------------------

    void QueueBinAdd(SimEntity& entity);
    void QueueBinRemove(SimEntity& entity);
    // QueueBinRemove, then QueueBinAdd.
    void QueueBinMove(SimEntity& entity);
    // Brings the bins up to date: queued removals (every entry of the
    // entity), then queued additions at the entities' current centres;
    // then evaluates the marked triggers.
    void Tick();
    void Tick(SimEntity&) override { Tick(); }

    int32_t BinCells() const noexcept { return binCells_; }
    int32_t BinRows() const noexcept { return binRows_; }
    int32_t BinColumns() const noexcept { return binColumns_; }
    int32_t CellToBin(int32_t cellCoordinate) const noexcept { return cellCoordinate / binCells_; }
    int32_t WorldToBin(int32_t worldCoordinate) const noexcept { return worldCoordinate / CellSize / binCells_; }
    // The bins under the box of world units, both ends inclusive (width and
    // height are right - left and bottom - top).
    IntRect BinRectCovering(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) const;
    // IndexOutOfRangeError outside the grid.
    const MapBin& BinOf(int32_t row, int32_t column) const;
    // The bins under the box of the two corners (Z ignored), rows outer.
    std::vector<const MapBin*> BinsCovering(Int3Position a, Int3Position b) const;

    // Triggers ------------------------------------------------------------------
    // Ids count up across both kinds and are never reused. A removed trigger
    // keeps its id but is no longer evaluated or moved.

    // The first evaluation comes at the next tick. Cells outside the ground
    // layer's grid are not watched.
    int32_t AddCellSetTrigger(std::vector<PackedCell> cells, TriggerCallback onEnter, TriggerCallback onExit);
    // Reports nothing; unknown ids are ignored.
    void RemoveCellSetTrigger(int32_t id);
    // Every cell a cell-set trigger was ever given (also when its list is
    // empty again), in the order first watched.
    std::vector<PackedCell> TriggerCells() const;
    int32_t AddRadiusTrigger(Int3Position position, int32_t range, int32_t verticalRange, TriggerCallback onEnter,
                             TriggerCallback onExit);
    // Reports an exit for everything the trigger holds; unknown ids are ignored.
    void RemoveRadiusTrigger(int32_t id);
    void MoveRadiusTrigger(int32_t id, Int3Position position, int32_t range, int32_t verticalRange);

    // The world's trigger services, for the rules that find them there.
    int32_t AddProximityTrigger(Int3Position position, int32_t range, int32_t verticalRange, TriggerCallback onEnter,
                                TriggerCallback onExit) override {
        return AddRadiusTrigger(position, range, verticalRange, std::move(onEnter), std::move(onExit));
    }
    void UpdateProximityTrigger(int32_t id, Int3Position position, int32_t range, int32_t verticalRange) override {
        MoveRadiusTrigger(id, position, range, verticalRange);
    }
    void RemoveProximityTrigger(int32_t id) override { RemoveRadiusTrigger(id); }
    int32_t AddCellTrigger(std::vector<PackedCell> cells, TriggerCallback onEnter, TriggerCallback onExit) override {
        return AddCellSetTrigger(std::move(cells), std::move(onEnter), std::move(onExit));
    }
    void RemoveCellTrigger(int32_t id) override { RemoveCellSetTrigger(id); }

    const GridMap& Map() const noexcept { return map_; }

    // CellIndexService -------------------------------------------------------

    void AddOccupant(SimEntity& entity, Object*) override { QueueBinMove(entity); }
    void RemoveOccupant(SimEntity& entity, Object*) override { QueueBinRemove(entity); }
    void AddBounds(SimEntity& entity, Object* source) override;
    void RemoveBounds(SimEntity& entity, Object* source) override;
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override;
    // The entities in the world whose centre lies in the box (edges
    // included, Z ignored), bin by bin, rows outer.
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override;

    // CellOccupancyMap ---------------------------------------------------------

    std::vector<CellOccupant> OccupantsAt(PackedCell cell, uint8_t slot) const override;
    // Walks the chain without collecting it.
    bool AnyOccupantWhere(PackedCell cell, uint8_t slot,
                          const std::function<bool(const CellOccupant&)>& test) const override;
    bool AnyOccupantButActiveMoversWhere(PackedCell cell, uint8_t slot,
                                         const std::function<bool(const CellOccupant&)>& test) const override;
    bool HasFreeSlot(PackedCell cell) const override { return HasFreeSlot(cell, true); }
    uint8_t FreeSlot(PackedCell cell, uint8_t preferredSlot,
                     const std::function<bool(const CellOccupant&)>& counts) const override;
    uint64_t AllParticipantsMask() const override;
    uint64_t EmptyParticipantsMask() const override;
    bool TemporaryBlockersEnabled() const override { return false; }
    void Enter(GroundMover& mover) override;
    void Leave(GroundMover& mover) override;
    void Refresh(GroundMover& mover) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using Grid = CellValueGrid<OccupancyNode*>;
    // The layer's grid for the cell, or null when the cell lies outside it.
    Grid* Locate(PackedCell cell) const;
    const OccupancyNode* Head(PackedCell cell, const Grid*& grid) const;
    OccupancyNode* NewNode();
    void AddEntries(SimEntity* entity, const GroundMover* mover,
                    std::span<const std::pair<PackedCell, CellSlot>> cells);
    void RemoveEntries(const SimEntity* entity, const GroundMover* mover,
                       std::span<const std::pair<PackedCell, CellSlot>> cells);
    // Unlinks every node of the entity (or, for a null entity, of the
    // mover) from the chain in one walk; returns the new head. unlinkedOthers
    // is set when a node not of the mover went too.
    OccupancyNode* UnlinkEntity(OccupancyNode* head, const SimEntity* entity, const GroundMover* mover,
                                bool& unlinkedOthers);
    bool IsVacating(const OccupancyNode& node, PackedCell cell) const;
    CellOccupant AsOccupant(const OccupancyNode& node) const;
    template <class Blocks>
    CellSlot FreeSlotBy(PackedCell cell, CellSlot preferred, Blocks&& blocks) const;
    const CellOccupier* OccupierOf(SimEntity& entity, Object* source) const;
    void MarkCellTriggers(PackedCell cell);
    // The index of the bin holding the centre; a centre off the map goes to
    // the nearest edge's.
    int32_t BinIndexAt(Int3Position centre) const noexcept;
    void LinkRadiusTrigger(RadiusTrigger& trigger);
    void UnlinkRadiusTrigger(RadiusTrigger& trigger);

    SimulationWorld& world_;
    const WorldCellMapConfig& config_;
    GridMap& map_;
    std::vector<std::unique_ptr<Grid>> occupancy_;
    std::vector<CustomMovementLayer*> movementLayers_;
    std::deque<OccupancyNode> nodes_;
    std::vector<OccupancyNode*> freeNodes_;
    int32_t slotCount_;
    CellSlot defaultSlot_;
    int32_t largestShapeRadius_ = 0, largestSelectedShapeRadius_ = 0;

    int32_t binCells_;
    int32_t binRows_ = 0, binColumns_ = 0;
    std::vector<MapBin> bins_;
    // What the bins know of an entity: the bin of each of its filings, and
    // whether an add or a removal waits for the next pass. It lives while
    // the entity is filed or queued, so that an entity that moves every
    // tick keeps its record; the entity holds it (IndexRecord), never
    // walked. Nearly every entity is filed once, so the first bin is kept
    // in the record.
    struct BinRecord : CellIndexRecord {
        const WorldCellMap* Map = nullptr;
        SimEntity* Entity = nullptr;
        // The entity's position component, taken at every queueing (while
        // the entity is at hand): the pass reads the centre through it
        // without a visit to the entity.
        const PositionSource* Position = nullptr;
        int32_t FirstBin = -1;
        std::vector<int32_t> MoreBins;
        bool AddQueued = false;
        bool RemovalQueued = false;
        // Within a pass: the reference a removal took out of a bin, handed
        // on to the entity's add (or let go with the removal's queue).
        std::shared_ptr<SimEntity> Carried;
    };
    // The entity's record, a fresh one when it has none; InvalidOperationError
    // when another cell map keeps its record.
    BinRecord& RecordOf(SimEntity& entity);
    // RecordOf's fresh record, for an entity that has none.
    [[gnu::noinline]] BinRecord& NewRecord(SimEntity& entity);
    // Gives the record back to the pool and takes it from the entity.
    void ReleaseRecord(BinRecord& record);
    // The records stay where they are (the queues and the entities point at
    // them) in a pool that reuses them.
    std::deque<BinRecord> binRecordPool_;
    std::vector<BinRecord*> freeBinRecords_;
    // The queued entities, each once, in the order first queued, with their
    // records (which stay where they are while queued). A filed entity is
    // kept alive by its bins until the pass, which carries the bins'
    // reference from its removal to its add; only an entity filed nowhere
    // needs a reference of its own in the queue (Keep). Every moving entity
    // is queued every tick, and each reference taken and let go costs an
    // atomic operation.
    struct QueuedEntity {
        SimEntity* Entity;
        BinRecord* Record;
        std::shared_ptr<SimEntity> Keep;
        // The bin of its centre, found ahead of its turn in the pass (-1 until then).
        int32_t Bin = -1;
    };
    std::vector<QueuedEntity> pendingAdds_, pendingRemovals_;

    int32_t triggerIdCounter_ = 0;
    OrderedMap<int32_t, std::unique_ptr<CellSetTrigger>> cellSetTriggers_;
    OrderedMap<PackedCell, std::vector<CellSetTrigger*>> triggersByCell_;
    OrderedMap<int32_t, std::unique_ptr<RadiusTrigger>> radiusTriggers_;
};

} // namespace Veltor::Common
