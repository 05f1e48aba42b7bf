#pragma once

// What one participant has explored of the map and what it sees now. A
// component of the participant's own entity. Whatever gives or takes sight
// (an entity's vision, a revealing or a concealing effect) registers a
// source: the cells it covers and its kind. The layer counts the sources per
// cell, resolves the cells whose counts changed once per tick into Hidden,
// Explored or Visible, and raises CellChanged for every cell whose state it
// writes (the frozen images of the participant listen to it).
//
// Cells are the map's storage coordinates (projected coordinates share
// their layout). Work per tick follows the number of changed cells: the
// dirty grid is searched forward, and a pass over every cell happens only
// after Disabled changes. Only the simulation thread uses the layer; only
// the CellChanged handler list is safe to change from elsewhere.

#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"
#include "Veltor.Game/Map/PlainCellGrid.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {

class GridMap;
class SimEntity;

// One registered source: the cells it lists (a cell listed twice counts
// twice) and its kind.
struct VisibilitySource {
    std::vector<MapCoord> Cells;
    VisionSourceKind Kind = VisionSourceKind::Vision;
};

class VisibilityLayer : public Object, public TickingComponent, public WorldLoadedListener {
public:
    // A match option by id, or the fallback when the match does not set it.
    using OptionLookup = std::function<int32_t(std::string_view id, int32_t fallback)>;

    // Nothing explored, every cell Hidden; the map must outlive the layer.
    VisibilityLayer(const GridMap& map, const VisibilityLayerConfig& config);
    ~VisibilityLayer() override;

    const GridMap& Map() const noexcept { return *map_; }
    Event<ProjectedMapCoord>& CellChanged() noexcept { return cellChanged_; }

    // Reads the fog and explored-map options of the match. With the explored
    // map on, the whole map is explored at the end of the frame.
    void OnWorldLoaded(SimEntity& entity, const OptionLookup& optionIntOrDefault);
    // The same with the options of the world's match (the defaults when it
    // has no session): the world tells its participants' layers once loaded.
    void WorldLoaded(SimulationWorld& world) override;
    // The per-tick pass over the changed cells (see the .cpp for the rules).
    void ResolveDirtyCells(SimEntity& entity);
    void Tick(SimEntity& entity) override { ResolveDirtyCells(entity); }

    // ArgumentError when the key is registered already; nothing is counted
    // then. Cells outside the map's bounds are skipped.
    void AddSource(const void* key, VisionSourceKind kind, std::span<const MapCoord> cells);
    // Nothing for a key that is not registered. Cells stay explored.
    void RemoveSource(const void* key);
    bool HasSource(const void* key) const { return sources_.contains(key); }

    void ExploreCells(std::span<const MapCoord> cells);
    // Explores what the other layer has explored. ArgumentError, with
    // nothing changed, when the other layer's map has other bounds.
    void ExploreFrom(const VisibilityLayer& other);
    void ExploreAll();
    // Forgets the exploration except where a Vision or Reveal source sees.
    void ResetExploration();

    bool IsExplored(ProjectedMapCoord pc) const;
    bool IsVisible(ProjectedMapCoord pc) const;
    bool IsExplored(MapCoord mc) const;
    bool IsVisible(MapCoord mc) const;
    bool IsExplored(PackedCell cell) const;
    bool IsVisible(PackedCell cell) const;
    bool IsExplored(Int3Position position) const;
    bool IsVisible(Int3Position position) const;
    // VisibilityFlags bits, by the layer's fog and disabled states.
    int32_t CellFlags(ProjectedMapCoord pc) const;
    int32_t CellFlags(Int3Position position) const;
    // The raw explored flag; false outside the grid.
    bool ExploredGridAt(ProjectedMapCoord pc) const;
    CellVisibility StateAt(ProjectedMapCoord pc) const;

    bool FogActive() const noexcept { return !disabled_ && fogEnabled_; }
    bool FogEnabled() const noexcept { return fogEnabled_; }
    bool Disabled() const noexcept { return disabled_; }
    // A new value makes the next pass resolve (and report) every cell.
    void SetDisabled(bool value) noexcept;
    bool ExploredMapEnabled() const noexcept { return exploredMapEnabled_; }
    void SetExploredMapEnabled(bool value) noexcept { exploredMapEnabled_ = value; }
    int32_t VisibleCellCount() const noexcept { return visibleCellCount_; }
    void SetVisibleCellCount(int32_t value) noexcept { visibleCellCount_ = value; }
    // Changes with every resolve pass: the owner's entity ID and the frame.
    int32_t Hash() const noexcept { return hash_; }
    void SetHash(int32_t value) noexcept { hash_ = value; }

    // The cells within minRange..maxRange world units of the centre whose
    // terrain lies below the centre's height step plus the allowance (a
    // negative allowance keeps every cell).
    static CellsWithinRangeAndHeight CellsInRange(const GridMap& map, Int3Position centre, int32_t minRange,
                                                  int32_t maxRange, int32_t heightAllowance);
    static CellsWithinRangeAndHeight CellsInRange(const GridMap& map, PackedCell cell, int32_t maxRange,
                                                  int32_t heightAllowance);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ReadOptions(SimulationWorld& world, const OptionLookup& optionIntOrDefault);
    // Applies one source's cells: +1 or -1 on its counter, marking dirty.
    void ApplySource(const VisibilitySource& source, int32_t step);
    void MarkExplored(int32_t index);
    void ResolveCell(int32_t index, SimEntity& entity);
    bool InGrid(ProjectedMapCoord pc) const noexcept;
    bool InBounds(ProjectedMapCoord pc) const noexcept;

    const GridMap* map_;
    LobbyToggleOption fogOption_;
    LobbyToggleOption exploredMapOption_;
    Event<ProjectedMapCoord> cellChanged_;
    // Keyed by the caller's object; looked up only, never walked.
    std::map<const void*, VisibilitySource> sources_;
    PlainCellGrid<uint16_t> revealCounts_;
    PlainCellGrid<uint16_t> visionCounts_;
    PlainCellGrid<uint16_t> concealCounts_;
    PlainCellGrid<bool> explored_;
    PlainCellGrid<bool> dirty_;
    PlainCellGrid<CellVisibility> resolved_;
    int32_t visibleCellCount_ = 0;
    int32_t hash_ = 0;
    bool anyDirty_ = true;
    bool fullRefresh_ = false;
    bool disabled_ = false;
    bool fogEnabled_ = false;
    bool exploredMapEnabled_ = false;
    // Set by the first source of the kind and kept: until then the counts
    // of that kind are all 0 and need not be read.
    bool hasConceal_ = false;
    bool hasReveal_ = false;
};

} // namespace Veltor
