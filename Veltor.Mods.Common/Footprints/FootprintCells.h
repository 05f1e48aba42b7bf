#pragma once

// The cells a footprint pattern covers when its top-left cell stands on a
// given cell, by kind. Each sequence reads the pattern afresh whenever it
// is walked, so it can be walked any number of times; kinds come one after
// another, each kind's cells in pattern order (row by row).

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class FootprintCellSequence {
public:
    static constexpr std::size_t MaximumKinds = 5;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PackedCell;
        using difference_type = std::ptrdiff_t;
        using reference = PackedCell;
        using pointer = void;

        Iterator() = default;
        PackedCell operator*() const { return sequence_->origin_ + sequence_->Cells().begin()[entry_].first; }
        Iterator& operator++() {
            ++entry_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const noexcept { return sequence_ == nullptr; }

    private:
        friend class FootprintCellSequence;
        explicit Iterator(const FootprintCellSequence* sequence) : sequence_(sequence) { Settle(); }
        // Moves to the next entry of the current kind, or on to the next kind.
        void Settle();

        const FootprintCellSequence* sequence_ = nullptr;
        std::size_t kind_ = 0;
        std::size_t entry_ = 0;
    };

    // The config must outlive the sequence.
    FootprintCellSequence(const FootprintComponentConfig& config, PackedCell origin,
                          std::span<const FootprintCellKind> kinds);

    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const noexcept { return {}; }
    std::vector<PackedCell> ToVector() const;
    bool Contains(PackedCell cell) const;

private:
    const FootprintCellMap& Cells() const noexcept { return config_->Cells; }

    const FootprintComponentConfig* config_;
    PackedCell origin_;
    std::array<FootprintCellKind, MaximumKinds> kinds_{};
    std::size_t kindCount_ = 0;
};

// The cells of one kind.
FootprintCellSequence FootprintCellsOfKind(const FootprintComponentConfig& config, PackedCell origin,
                                           FootprintCellKind kind);
// Open, Solid, Covered, Marked: the cells placement and the occupancy layer use.
FootprintCellSequence EnumerateFootprintCells(const FootprintComponentConfig& config, PackedCell origin);
// Vacant, then everything EnumerateFootprintCells gives.
FootprintCellSequence EnumerateAllFootprintCells(const FootprintComponentConfig& config, PackedCell origin);
// Solid, Covered, Marked: the cells the entity occupies.
FootprintCellSequence EnumerateOccupiedFootprintCells(const FootprintComponentConfig& config, PackedCell origin);
// Vacant, Open.
FootprintCellSequence EnumerateUnoccupiedFootprintCells(const FootprintComponentConfig& config, PackedCell origin);
// Marked.
FootprintCellSequence EnumerateMarkedFootprintCells(const FootprintComponentConfig& config, PackedCell origin);

// Each occupied cell with slot 0, in enumeration order.
OrderedMap<PackedCell, CellSlot> OccupiedCellSlots(const FootprintComponentConfig& config, PackedCell origin);

// From the centre of the top-left cell to the centre of the footprint, on
// the world's grid, plus CentreAdjust. NullReferenceError for a world
// without a map.
Int3Offset FootprintCentreOffset(const FootprintComponentConfig& config, const SimulationWorld& world);

// Whether some footprint cell lies within `range` columns and rows of the
// candidate (layers not compared).
bool IsNearFootprint(std::span<const PackedCell> footprintCells, PackedCell candidate, int32_t range);

} // namespace Veltor::Common
