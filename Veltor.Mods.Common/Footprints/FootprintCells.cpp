/*
 * Turns a footprint pattern into map cells for a chosen list of kinds. Each Enumerate function
 * hands its kind list to a FootprintCellSequence, which copies the list but only points at the
 * configuration. The iterator scans the whole pattern once per kind as it is walked, so cells are
 * stored only where ToVector or OccupiedCellSlots collects them. The last two functions compute a
 * footprint's centre and test closeness to its cells.
 */
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstdlib>

namespace Veltor::Common {

namespace {

using Kind = FootprintCellKind;

constexpr Kind PlacedKinds[] = {Kind::Open, Kind::Solid, Kind::Covered, Kind::Marked};
constexpr Kind AllKinds[] = {Kind::Vacant, Kind::Open, Kind::Solid, Kind::Covered, Kind::Marked};
constexpr Kind OccupiedKinds[] = {Kind::Solid, Kind::Covered, Kind::Marked};
constexpr Kind UnoccupiedKinds[] = {Kind::Vacant, Kind::Open};
constexpr Kind MarkedKinds[] = {Kind::Marked};

} // namespace

FootprintCellSequence::FootprintCellSequence(const FootprintComponentConfig& config, PackedCell origin,
                                             std::span<const FootprintCellKind> kinds)
    : config_(&config), origin_(origin), kindCount_(std::min(kinds.size(), MaximumKinds)) {
    // The kinds are copied because the span may not outlive the call: FootprintCellsOfKind passes
    // one over its own parameter.
    std::copy_n(kinds.begin(), kindCount_, kinds_.begin());
}

// Stops at the first match at or after entry_, which is why operator++ steps forward before
// calling it. For kinds Solid, Covered over a pattern of Covered, Solid it stops at entry 1, then
// restarts at entry 0 for the second kind and stops there.
void FootprintCellSequence::Iterator::Settle() {
    const FootprintCellMap& cells = sequence_->Cells();
    while (kind_ < sequence_->kindCount_) {
        for (; entry_ < cells.Count(); ++entry_)
            if (cells.begin()[entry_].second == sequence_->kinds_[kind_]) return;
        ++kind_;
        entry_ = 0;
    }
    sequence_ = nullptr;
}

std::vector<PackedCell> FootprintCellSequence::ToVector() const {
    std::vector<PackedCell> cells;
    for (PackedCell c : *this) cells.push_back(c);
    return cells;
}

bool FootprintCellSequence::Contains(PackedCell cell) const {
    for (PackedCell c : *this)
        if (c == cell) return true;
    return false;
}

FootprintCellSequence FootprintCellsOfKind(const FootprintComponentConfig& config, PackedCell origin,
                                           FootprintCellKind kind) {
    return FootprintCellSequence(config, origin, std::span<const FootprintCellKind>(&kind, 1));
}
FootprintCellSequence EnumerateFootprintCells(const FootprintComponentConfig& config, PackedCell origin) {
    return FootprintCellSequence(config, origin, PlacedKinds);
}
FootprintCellSequence EnumerateAllFootprintCells(const FootprintComponentConfig& config, PackedCell origin) {
    return FootprintCellSequence(config, origin, AllKinds);
}
FootprintCellSequence EnumerateOccupiedFootprintCells(const FootprintComponentConfig& config, PackedCell origin) {
    return FootprintCellSequence(config, origin, OccupiedKinds);
}
FootprintCellSequence EnumerateUnoccupiedFootprintCells(const FootprintComponentConfig& config, PackedCell origin) {
    return FootprintCellSequence(config, origin, UnoccupiedKinds);
}
FootprintCellSequence EnumerateMarkedFootprintCells(const FootprintComponentConfig& config, PackedCell origin) {
    return FootprintCellSequence(config, origin, MarkedKinds);
}

OrderedMap<PackedCell, CellSlot> OccupiedCellSlots(const FootprintComponentConfig& config, PackedCell origin) {
    OrderedMap<PackedCell, CellSlot> slots;
    for (PackedCell c : EnumerateOccupiedFootprintCells(config, origin)) slots.Set(c, 0);
    return slots;
}

Int3Offset FootprintCentreOffset(const FootprintComponentConfig& config, const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The world has no map to centre a footprint on.");
    // These two cells are opposite corners of the pattern, so half the difference leads from the
    // first cell's centre to the pattern's. A 3 x 2 pattern gives half of two columns and one row,
    // a 1 x 1 pattern zero.
    Int3Position a = map->CellCentre(PackedCell(config.PatternSize.X, config.PatternSize.Y, 0));
    Int3Position b = map->CellCentre(PackedCell(1, 1, 0));
    Int3Offset d = (a - b) / 2;
    return Int3Offset(d.X, d.Y, 0) + config.CentreAdjust;
}

bool IsNearFootprint(std::span<const PackedCell> footprintCells, PackedCell candidate, int32_t range) {
    for (PackedCell c : footprintCells) {
        // Columns and rows are tested separately, so the reach is a square: with range 2, a cell 2
        // columns and 2 rows away is near, one 3 columns away is not.
        int64_t dx = static_cast<int64_t>(c.X()) - candidate.X();
        int64_t dy = static_cast<int64_t>(c.Y()) - candidate.Y();
        if (std::llabs(dx) <= range && std::llabs(dy) <= range) return true;
    }
    return false;
}

} // namespace Veltor::Common
