/*
 * Keeps, for one participant, per-cell counts of the sources that give or take sight and turns
 * them into one resolved state per cell. Adding or removing a source, or exploring, only changes
 * counts and flags and marks cells dirty; the resolved states follow in ResolveDirtyCells, which
 * the tick calls. The queries for sight read those resolved states, so they show a change only
 * after the next pass that resolves the cell. Fog, the explored map and the disabled switch alter
 * how the states are counted or answered, not how sources are counted.
 */
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The match end logic's outcome of a participant that has lost: its view
// counts no visible cells any more.
constexpr int32_t LostOutcome = 2;

} // namespace

// All six grids are built over the same map, so an index taken from one of them names the same
// cell in the others. The configuration supplies only the option ids and defaults; until
// ReadOptions runs, fog counts as off.
VisibilityLayer::VisibilityLayer(const GridMap& map, const VisibilityLayerConfig& config)
    : map_(&map), fogOption_(config.FogOption), exploredMapOption_(config.ExploredMapOption), revealCounts_(map),
      visionCounts_(map), concealCounts_(map), explored_(map), dirty_(map), resolved_(map) {}

VisibilityLayer::~VisibilityLayer() = default;

void VisibilityLayer::OnWorldLoaded(SimEntity& entity, const OptionLookup& optionIntOrDefault) {
    ReadOptions(entity.World(), optionIntOrDefault);
}

// The lambda carries each option through as 1 or 0. Without a manager or a session it hands back
// the fallback, which ReadOptions takes from the option's default.
void VisibilityLayer::WorldLoaded(SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    ReadOptions(world, [session](std::string_view id, int32_t fallback) {
        if (session == nullptr) return fallback;
        return session->GlobalSettings.OptionEnabledOrDefault(id, fallback != 0) ? 1 : 0;
    });
}

void VisibilityLayer::ReadOptions(SimulationWorld& world, const OptionLookup& optionIntOrDefault) {
    fogEnabled_ = optionIntOrDefault(fogOption_.Id, fogOption_.Default ? 1 : 0) != 0;
    exploredMapEnabled_ = optionIntOrDefault(exploredMapOption_.Id, exploredMapOption_.Default ? 1 : 0) != 0;
    // The task captures this layer, so the layer must still exist when the frame ends.
    if (exploredMapEnabled_) world.AddFrameEndTask([this](SimulationWorld&) { ExploreAll(); });
    // Without fog and with the explored map on, the count is set to the whole grid here, and
    // ResolveCell then leaves it alone except for a participant that has lost.
    if (!fogEnabled_ && exploredMapEnabled_) visibleCellCount_ = explored_.CellCount();
}

void VisibilityLayer::ResolveDirtyCells(SimEntity& entity) {
    if (!anyDirty_ && !fullRefresh_) return;
    // Cleared before the pass, not after it, so that a change made by a CellChanged handler during
    // the pass still asks for another one. The flag starts as true, so the first call gets past
    // the test above even when no cell was marked.
    anyDirty_ = false;
    // Without listeners nobody needs the states yet: the cells stay dirty
    // and are resolved with the first change after someone listens.
    if (!cellChanged_.Empty()) {
        if (fullRefresh_) {
            dirty_.ClearAll();
            for (int32_t i = 0, n = dirty_.CellCount(); i < n; ++i) ResolveCell(i, entity);
        } else {
            for (int32_t i = dirty_.FindValue(true, 0); i >= 0;) {
                // The mark goes before the cell is resolved, so a handler that marks the same cell
                // again is not overruled. The search only moves forward: a cell marked behind it
                // waits for the next pass, one marked ahead is still taken in this one.
                dirty_.SetAtIndex(i, false);
                ResolveCell(i, entity);
                // The test keeps the search from starting past the last cell; -1 ends the loop, as
                // a search without a match does.
                i = i + 1 < dirty_.CellCount() ? dirty_.FindValue(true, i + 1) : -1;
            }
        }
        uint32_t ownerPart = 0;
        if (ParticipantObject* owner = entity.Owner(); owner != nullptr && owner->ParticipantEntity() != nullptr)
            ownerPart = owner->ParticipantEntity()->ID() * 0x5670000u;
        // Unsigned arithmetic lets the sum wrap. For a participant entity with ID 2 in frame 100
        // the hash is 0xACE0000 + 0x64 = 0xACE0064; without an owner or its entity it is the frame
        // number alone.
        hash_ = static_cast<int32_t>(ownerPart + static_cast<uint32_t>(entity.World().FrameNumber()));
    }
    fullRefresh_ = false;
}

// Derives the cell's state from its flag and counts, then stores and reports it. For an explored
// cell, vision 1 with conceal 3 gives Visible, vision 0 with conceal 1 and reveal 1 gives Hidden,
// vision 0 with reveal 1 gives Visible, and all counts at 0 give Explored.
void VisibilityLayer::ResolveCell(int32_t index, SimEntity& entity) {
    CellVisibility state;
    if (!explored_.GetAtIndex(index)) {
        state = CellVisibility::Hidden;
    } else {
        int16_t seen = static_cast<int16_t>(visionCounts_.GetAtIndex(index));
        // Concealing works against vision only: reveal sources do not lift it.
        if (hasConceal_ && seen < 1 && concealCounts_.GetAtIndex(index) != 0) {
            state = CellVisibility::Hidden;
        } else {
            if (hasReveal_) seen = static_cast<int16_t>(seen + revealCounts_.GetAtIndex(index));
            state = seen > 0 ? CellVisibility::Visible : CellVisibility::Explored;
        }
    }
    const CellVisibility old = resolved_.GetAtIndex(index);
    // A full refresh goes on even for an unchanged state, because a change of the disabled switch
    // alters what the queries answer without altering the state itself.
    if (state == old && !fullRefresh_) return;
    // Stored before the event is raised, so a handler that asks for the state of this cell gets
    // the new one. The visible cell count is updated only afterwards.
    resolved_.SetAtIndex(index, state);
    const MapCoord mc = resolved_.MapCoordOf(index);
    // The grid can hold cells outside the map's bounds; their state is kept but not reported.
    if (map_->Bounds().Contains(mc.U, mc.V)) cellChanged_.Raise(ProjectedMapCoord(mc));
    if (!fullRefresh_ && (fogEnabled_ || !exploredMapEnabled_)) {
        if (state == CellVisibility::Visible)
            ++visibleCellCount_;
        else if (fogEnabled_ && old == CellVisibility::Visible)
            --visibleCellCount_;
    }
    // Checked with each cell written, so the count falls to 0 with the first cell resolved after
    // the loss, not at the loss itself.
    if (ParticipantObject* owner = entity.Owner(); owner != nullptr && owner->Outcome() == LostOutcome)
        visibleCellCount_ = 0;
}

// Copies the cells into the source, so RemoveSource later takes back exactly what was counted
// here, whatever the caller has done with its own list since. A moving source has to be removed
// and added again.
void VisibilityLayer::AddSource(const void* key, VisionSourceKind kind, std::span<const MapCoord> cells) {
    auto [it, added] =
        sources_.try_emplace(key, VisibilitySource{std::vector<MapCoord>(cells.begin(), cells.end()), kind});
    // try_emplace leaves an existing entry as it was, and the throw comes before any count
    // changes.
    if (!added) throw ArgumentError("A visibility source is already registered under this key.", "key");
    ApplySource(it->second, 1);
}

void VisibilityLayer::RemoveSource(const void* key) {
    auto it = sources_.find(key);
    if (it == sources_.end()) return;
    // Moved out and erased first, so the key is already free while the counts are taken back.
    VisibilitySource source = std::move(it->second);
    sources_.erase(it);
    ApplySource(source, -1);
}

// Adding and removing share this path, so both skip the same kind of cells and touch the same
// counters. A step of -1 must undo an earlier +1 of the same source, or the unsigned count wraps
// below 0.
void VisibilityLayer::ApplySource(const VisibilitySource& source, int32_t step) {
    const IntRect& bounds = map_->Bounds();
    // As a uint16_t, -1 becomes 65535, and adding it wraps the counter down by one: 3 + 65535 =
    // 65538, which is stored as 2.
    const uint16_t delta = static_cast<uint16_t>(step);
    for (const MapCoord& mc : source.Cells) {
        if (!bounds.Contains(mc.U, mc.V)) continue;
        const int32_t index = dirty_.IndexOf(mc);
        dirty_.SetAtIndex(index, true);
        anyDirty_ = true;
        switch (source.Kind) {
        case VisionSourceKind::Reveal:
            revealCounts_.MutableAt(mc) += delta;
            if (step > 0) {
                hasReveal_ = true;
                // Set at once and only when adding, so the cell stays explored after the source is
                // gone.
                explored_.SetAtIndex(index, true);
            }
            break;
        case VisionSourceKind::Conceal:
            concealCounts_.MutableAt(mc) += delta;
            if (step > 0) hasConceal_ = true;
            break;
        case VisionSourceKind::Vision:
            visionCounts_.MutableAt(mc) += delta;
            if (step > 0) explored_.SetAtIndex(index, true);
            break;
        default: break; // unknown kinds only ask for the cell to be resolved again
        }
    }
}

void VisibilityLayer::MarkExplored(int32_t index) {
    dirty_.SetAtIndex(index, true);
    explored_.SetAtIndex(index, true);
    anyDirty_ = true;
}

void VisibilityLayer::ExploreCells(std::span<const MapCoord> cells) {
    const IntRect& bounds = map_->Bounds();
    for (const MapCoord& mc : cells) {
        if (!bounds.Contains(mc.U, mc.V)) continue;
        const int32_t index = explored_.IndexOf(mc);
        if (!explored_.GetAtIndex(index)) MarkExplored(index);
    }
}

// Index i names the same cell in both layers only when bounds and grid size agree, so both are
// compared before anything is marked. Only explored flags are merged in, not the other layer's
// sources.
void VisibilityLayer::ExploreFrom(const VisibilityLayer& other) {
    const IntRect& mine = map_->Bounds();
    const IntRect& theirs = other.map_->Bounds();
    if (mine.X != theirs.X || mine.Y != theirs.Y || mine.Width != theirs.Width || mine.Height != theirs.Height ||
        other.explored_.CellCount() != explored_.CellCount())
        throw ArgumentError(fmt::format("Exploration cannot be copied between maps of different bounds. "
                                        "This map's bounds are {},{} {}x{}, the other's {},{} {}x{}.",
                                        mine.X, mine.Y, mine.Width, mine.Height, theirs.X, theirs.Y, theirs.Width,
                                        theirs.Height),
                            "other");
    for (int32_t i = 0, n = explored_.CellCount(); i < n; ++i)
        if (!explored_.GetAtIndex(i) && other.explored_.GetAtIndex(i)) MarkExplored(i);
}

void VisibilityLayer::ExploreAll() {
    // Cells already explored are left unmarked, which spares the next pass from resolving them.
    for (int32_t i = 0, n = explored_.CellCount(); i < n; ++i)
        if (!explored_.GetAtIndex(i)) MarkExplored(i);
}

// A cell whose only source conceals it has vision and reveal counts of 0, so it is forgotten and
// resolves to Hidden. Every cell is marked, but ResolveCell reports only those whose state really
// changes.
void VisibilityLayer::ResetExploration() {
    for (int32_t i = 0, n = explored_.CellCount(); i < n; ++i) {
        dirty_.SetAtIndex(i, true);
        explored_.SetAtIndex(i, visionCounts_.GetAtIndex(i) + revealCounts_.GetAtIndex(i) > 0);
    }
    anyDirty_ = true;
}

void VisibilityLayer::SetDisabled(bool value) noexcept {
    if (value == disabled_) return;
    disabled_ = value;
    // Asks for a pass over the whole grid, hence the return above for an unchanged value.
    fullRefresh_ = true;
}

bool VisibilityLayer::InGrid(ProjectedMapCoord pc) const noexcept { return resolved_.Contains(pc.ToMapCoord()); }

bool VisibilityLayer::InBounds(ProjectedMapCoord pc) const noexcept { return map_->Bounds().Contains(pc.U, pc.V); }

CellVisibility VisibilityLayer::StateAt(ProjectedMapCoord pc) const {
    return InGrid(pc) ? resolved_.GetAtMapCoord(pc.ToMapCoord()) : CellVisibility::Hidden;
}

// Runs ahead of StateAt: the flag is set when a cell is marked, the state follows with the pass. A
// concealed cell can have the flag and still be Hidden.
bool VisibilityLayer::ExploredGridAt(ProjectedMapCoord pc) const {
    return InGrid(pc) && explored_.GetAtMapCoord(pc.ToMapCoord());
}

// Reads the resolved state, so an explored cell that is concealed and out of vision counts as
// unexplored here.
bool VisibilityLayer::IsExplored(ProjectedMapCoord pc) const {
    if (disabled_) return InBounds(pc);
    return InGrid(pc) && resolved_.GetAtMapCoord(pc.ToMapCoord()) != CellVisibility::Hidden;
}

// With the layer disabled or fog off, every cell within the bounds is visible, even one whose
// state is Hidden.
bool VisibilityLayer::IsVisible(ProjectedMapCoord pc) const {
    if (!disabled_ && fogEnabled_)
        return InGrid(pc) && resolved_.GetAtMapCoord(pc.ToMapCoord()) == CellVisibility::Visible;
    return InBounds(pc);
}

// A map cell can have several projected cells; one explored among them is enough, and none at all
// gives false.
bool VisibilityLayer::IsExplored(MapCoord mc) const {
    if (!map_->ContainsMapCoord(mc)) return false;
    for (ProjectedMapCoord pc : map_->ProjectedCellsAt(mc))
        if (IsExplored(pc)) return true;
    return false;
}

bool VisibilityLayer::IsVisible(MapCoord mc) const {
    for (ProjectedMapCoord pc : map_->ProjectedCellsAt(mc))
        if (IsVisible(pc)) return true;
    return false;
}

bool VisibilityLayer::IsExplored(PackedCell cell) const { return IsExplored(cell.ToMapCoord(*map_)); }
bool VisibilityLayer::IsVisible(PackedCell cell) const { return IsVisible(cell.ToMapCoord(*map_)); }
bool VisibilityLayer::IsExplored(Int3Position position) const { return IsExplored(map_->PositionToMapCoord(position)); }
bool VisibilityLayer::IsVisible(Int3Position position) const { return IsVisible(map_->PositionToMapCoord(position)); }

// The order of the tests matters, since each one assumes the cases before it are gone. With the
// layer disabled but fog on, a Hidden cell still yields Explored; with the layer enabled and fog
// off, a Hidden cell yields Visible without Explored.
int32_t VisibilityLayer::CellFlags(ProjectedMapCoord pc) const {
    constexpr int32_t both = VisibilityFlags::Explored | VisibilityFlags::Visible;
    if (disabled_ && !fogEnabled_) return InBounds(pc) ? both : VisibilityFlags::None;
    if (!InGrid(pc)) return VisibilityFlags::None;
    const CellVisibility state = resolved_.GetAtMapCoord(pc.ToMapCoord());
    if (disabled_) return state == CellVisibility::Visible ? both : VisibilityFlags::Explored;
    if (!fogEnabled_) return state == CellVisibility::Hidden ? VisibilityFlags::Visible : both;
    switch (state) {
    case CellVisibility::Visible: return both;
    case CellVisibility::Explored: return VisibilityFlags::Explored;
    default: return VisibilityFlags::None;
    }
}

int32_t VisibilityLayer::CellFlags(Int3Position position) const {
    return CellFlags(map_->PositionToMapCoord(position));
}

CellsWithinRangeAndHeight VisibilityLayer::CellsInRange(const GridMap& map, Int3Position centre, int32_t minRange,
                                                        int32_t maxRange, int32_t heightAllowance) {
    return CellsWithinRangeAndHeight(map, centre, minRange, maxRange, heightAllowance);
}

CellsWithinRangeAndHeight VisibilityLayer::CellsInRange(const GridMap& map, PackedCell cell, int32_t maxRange,
                                                        int32_t heightAllowance) {
    // Measures from the centre of the cell with a minimum range of 0, so the cell's own
    // surroundings are not cut out.
    return CellsWithinRangeAndHeight(map, map.CellCentre(cell), 0, maxRange, heightAllowance);
}

const TypeInfo& VisibilityLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<VisibilityLayer>("VisibilityLayer")
                                      .Interface<TickingComponent>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor
