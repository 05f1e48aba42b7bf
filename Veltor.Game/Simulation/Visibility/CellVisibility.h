#pragma once

// The small value types of a participant's visibility layer: what a
// registered sight source does to its cells, the resolved state of a cell
// and the flags the layer answers for a cell.

#include <cstdint>

namespace Veltor {

// What a visibility source does to the cells it lists. Values outside the
// three named ones are kept but only mark their cells for resolving.
enum class VisionSourceKind : uint8_t {
    Reveal = 0,  // counts as seen and explores the cells
    Conceal = 1, // hides cells that no vision source sees
    Vision = 2,  // an entity's sight: counts as seen and explores the cells
};

// The resolved state of one cell.
enum class CellVisibility : uint8_t {
    Hidden = 0,   // never explored, or concealed
    Explored = 1, // explored, not seen now
    Visible = 2,  // seen now
};

// Bits of VisibilityLayer::CellFlags (values 0..3).
struct VisibilityFlags {
    static constexpr int32_t None = 0;
    static constexpr int32_t Explored = 1;
    static constexpr int32_t Visible = 2;
};

} // namespace Veltor
