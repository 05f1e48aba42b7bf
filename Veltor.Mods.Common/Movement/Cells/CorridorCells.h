#pragma once

// The cells of a band around the line from A to B, inside the rectangle the
// two cells span: a cell is taken when its coordinates lie closer than
// `width` world units to the line through A and B. Cells come column by
// column (X ascending), each column Y ascending, all on layer 0.
//
// With a clip the walk stays inside it as well (cells outside it are never
// looked at, so a line between far-off cells costs no more than the clip).
//
// The distance is computed in single-precision float exactly as written, so
// every peer gets the same cells for a synchronised command. Each pass
// starts from the parameters; the first pass on the creating thread walks
// the sequence itself.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class CorridorCells : public FirstPassSequence<CorridorCells> {
    struct Passkey {};

public:
    // The inclusive corners of a clip; layers are ignored.
    struct Clip {
        PackedCell Low;
        PackedCell High;
    };

    static std::unique_ptr<CorridorCells> Create(PackedCell a, PackedCell b, int32_t width,
                                                 std::optional<Clip> clip = std::nullopt);

    CorridorCells(Passkey, PackedCell a, PackedCell b, int32_t width, std::optional<Clip> clip, State state);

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
    std::optional<Clip> clip_;
    PackedCell lowCorner_, highCorner_;
    float normalX_ = 0.0F, normalY_ = 0.0F;
    float offset_ = 0.0F;
    int32_t x_ = 0, y_ = 0;
    int32_t lowY_ = 0, highX_ = -1, highY_ = -1;
};

} // namespace Veltor::Common
