#pragma once

// Equal cards laid out over the free part of the screen, clear of the
// enabled exclusion zones: wide tiles in columns from the top-left on a
// regular screen; square tiles on a compact one, in columns leftward from
// the first zone's left edge and upward from the bottom when that zone is
// enabled, else in rows upward from the bottom, each filled from the right
// end of its widest-right free span. Either all requested tiles are placed
// or none is kept. Pixels throughout.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class ExclusionZone;
class ExclusionZones;

// The free stretch of a row between obstacles.
struct CardRowSpan {
    int32_t Left = 0;
    int32_t Right = 0;
    constexpr CardRowSpan() = default;
    constexpr CardRowSpan(int32_t left, int32_t right) : Left(left), Right(right) {}
    // Negative when right lies left of left.
    constexpr int32_t Width() const noexcept { return Right - Left; }
    friend constexpr bool operator==(const CardRowSpan&, const CardRowSpan&) = default;
};

class CardAreaLayout {
public:
    static constexpr int32_t ModeOff = 0;
    static constexpr int32_t ModeRegular = 1;
    static constexpr int32_t ModeCompact = 2;

    CardAreaLayout(std::vector<IntRect> tiles, int32_t mode, bool complete, const IntRect& area, Int2Pair tileSize,
                   int32_t smallUnit, int32_t spacing);

    // ArgumentOutOfRangeError "count" for a negative count. Not enabled:
    // mode 0, complete, nothing else.
    static CardAreaLayout CardRectFor(bool enabled, const DisplayMetrics& geometry, int32_t count,
                                      const ExclusionZones& zones);

    // Shrunk by m on every side, by at most half the width and half the
    // height; sizes never below 0.
    static IntRect ShrinkRect(const IntRect& rect, int32_t m) noexcept;
    static IntRect GrowRect(const IntRect& rect, int32_t m) noexcept;
    // Of the row's free spans at least one tile wide, the one reaching
    // furthest right (the earlier on a tie); (0, 0) when there is none.
    static CardRowSpan FreeSpanOfRow(const IntRect& row, int32_t tileWidth, const std::vector<IntRect>& obstacles);

    // Turns an enabled zone into an obstacle: its rectangle grown by the
    // spacing (the flag is not read).
    struct ZoneGrow {
        int32_t Spacing = 0;
        IntRect operator()(const ExclusionZone& zone) const;
    };

    const std::vector<IntRect>& Tiles() const noexcept { return tiles_; }
    int32_t Mode() const noexcept { return mode_; }
    bool IsComplete() const noexcept { return complete_; }
    const IntRect& Area() const noexcept { return area_; }
    Int2Pair TileSize() const noexcept { return tileSize_; }
    int32_t SmallUnit() const noexcept { return smallUnit_; }
    int32_t Spacing() const noexcept { return spacing_; }
    bool IsActive() const noexcept { return mode_ != ModeOff && complete_; }

private:
    std::vector<IntRect> tiles_;
    int32_t mode_;
    bool complete_;
    IntRect area_;
    Int2Pair tileSize_;
    int32_t smallUnit_;
    int32_t spacing_;
};

} // namespace Veltor::Common
