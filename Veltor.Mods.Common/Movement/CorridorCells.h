#pragma once

// The cells of a band around the line from A to B, inside the rectangle the
// two cells span: a cell is taken when its coordinates lie closer than
// `width` world units to the line through A and B. Cells come column by
// column (X ascending), each column Y ascending, all on layer 0.
//
// The distance is computed in single-precision float exactly as written, so
// every peer gets the same cells for a synchronised command. Each pass
// starts from the parameters; the first pass on the creating thread walks
// the sequence itself.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/FirstPassSequence.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class CorridorCells : public FirstPassSequence<CorridorCells> {
    struct Passkey {};

public:
    static std::unique_ptr<CorridorCells> Create(PackedCell a, PackedCell b, int32_t width);

    CorridorCells(Passkey, PackedCell a, PackedCell b, int32_t width, State state);

    const PackedCell& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<CorridorCells>;

    void StartPass() noexcept;
    void ResumePass() noexcept { ++y_; }
    bool Advance() noexcept;
    void EndPass() noexcept {}
    std::unique_ptr<CorridorCells> NewPass() const;

    PackedCell current_;
    PackedCell start_, end_;
    int32_t width_;
    PackedCell lowCorner_, highCorner_;
    float normalX_ = 0.0F, normalY_ = 0.0F;
    float offset_ = 0.0F;
    int32_t x_ = 0, y_ = 0;
};

} // namespace Veltor::Common
