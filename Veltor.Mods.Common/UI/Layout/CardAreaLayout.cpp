/*
 * Computes where a given number of equally sized cards can stand on the screen without touching
 * the exclusion zones. CardRectFor derives sizes and the usable area from the display, grows the
 * enabled zones into obstacles, and hands both to one of three placers. Regular displays fill
 * columns from the top left; compact ones fill columns leftwards from the first zone, or rows from
 * the bottom right when that zone is disabled. The result holds all the cards or none.
 */
#include "Veltor.Mods.Common/UI/Layout/CardAreaLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace Veltor::Common {

namespace {

bool MeetsAnyObstacle(const IntRect& cell, const std::vector<IntRect>& obstacles) {
    return std::any_of(obstacles.begin(), obstacles.end(), [&](const IntRect& o) { return cell.IntersectsWith(o); });
}

// Each placer stops once `count` tiles are placed.
void PlaceRegularColumns(const IntRect& area, Int2Pair tile, int32_t gap, const std::vector<IntRect>& obstacles,
                         std::size_t count, std::vector<IntRect>& tiles) {
    if (tile.X > area.Width) return;
    // Positions are 64-bit so that stepping past the edge cannot overflow. With an area from 0 to
    // 200, a tile 60 wide and a gap of 6, columns start at 0, 66 and 132; the next, at 198, would
    // not fit.
    for (int64_t x = area.X; x + tile.X <= area.Right() && tiles.size() < count; x += tile.X + gap)
        for (int64_t y = area.Y; y + tile.Y <= area.Bottom() && tiles.size() < count; y += tile.Y + gap) {
            const IntRect cell(static_cast<int32_t>(x), static_cast<int32_t>(y), tile.X, tile.Y);
            // An obstacle ends the column: the next one starts at the top.
            if (MeetsAnyObstacle(cell, obstacles)) break;
            tiles.push_back(cell);
        }
}

void PlaceColumnsBesideFirstZone(const IntRect& area, int32_t firstRight, Int2Pair tile, int32_t gap,
                                 const std::vector<IntRect>& obstacles, std::size_t count,
                                 std::vector<IntRect>& tiles) {
    // Columns go from right to left and each fills from the bottom up. With firstRight 500, a tile
    // 64 wide and a gap of 6, the left edges are 436, 366 and so on.
    for (int64_t left = int64_t{firstRight} - tile.X; left >= area.X && tiles.size() < count; left -= tile.X + gap)
        for (int64_t bottom = area.Bottom(); bottom - tile.Y >= area.Y && tiles.size() < count;
             bottom -= tile.Y + gap) {
            const IntRect cell(static_cast<int32_t>(left), static_cast<int32_t>(bottom - tile.Y), tile.X, tile.Y);
            // A blocked cell is skipped; the cells above it are still tried.
            if (area.ContainsRect(cell) && !MeetsAnyObstacle(cell, obstacles)) tiles.push_back(cell);
        }
}

void PlaceRowsInFreeSpans(const IntRect& area, Int2Pair tile, int32_t gap, const std::vector<IntRect>& obstacles,
                          std::size_t count, std::vector<IntRect>& tiles) {
    // Rows go from the bottom up, and each one uses a single free span, even if the obstacles
    // leave several.
    for (int64_t bottom = area.Bottom(); bottom - tile.Y >= area.Y && tiles.size() < count; bottom -= tile.Y + gap) {
        const IntRect row(area.X, static_cast<int32_t>(bottom - tile.Y), area.Width, tile.Y);
        const CardRowSpan span = CardAreaLayout::FreeSpanOfRow(row, tile.X, obstacles);
        // A row without room reports a span of width 0; it is skipped and the rows above are still
        // tried.
        if (span.Width() < tile.X) continue;
        // Cards are packed against the right end. In a span from 100 to 300 with a tile 64 wide
        // and a gap of 6, they start at 236 and 166; a third would start at 96, outside the span.
        for (int64_t right = span.Right; right - tile.X >= span.Left && tiles.size() < count; right -= tile.X + gap)
            tiles.emplace_back(static_cast<int32_t>(right - tile.X), row.Y, tile.X, tile.Y);
    }
}

} // namespace

CardAreaLayout::CardAreaLayout(std::vector<IntRect> tiles, int32_t mode, bool complete, const IntRect& area,
                               Int2Pair tileSize, int32_t smallUnit, int32_t spacing)
    : tiles_(std::move(tiles)), mode_(mode), complete_(complete), area_(area), tileSize_(tileSize),
      smallUnit_(smallUnit), spacing_(spacing) {}

// The margin is capped at half of each side, so a small rectangle shrinks towards its middle and
// does not turn inside out: a width of 10 with a margin of 8 loses 5 on both sides and becomes 0.
IntRect CardAreaLayout::ShrinkRect(const IntRect& rect, int32_t m) noexcept {
    const int32_t d = std::min(rect.Width / 2, m), e = std::min(rect.Height / 2, m);
    return {rect.X + d, rect.Y + e, std::max(rect.Width - 2 * d, 0), std::max(rect.Height - 2 * e, 0)};
}

// Moves all four edges outward, so both dimensions grow by twice the margin: edges 100 and 150
// with a margin of 8 become 92 and 158.
IntRect CardAreaLayout::GrowRect(const IntRect& rect, int32_t m) noexcept {
    return IntRect::FromEdges(rect.X - m, rect.Y - m, rect.Right() + m, rect.Bottom() + m);
}

IntRect CardAreaLayout::ZoneGrow::operator()(const ExclusionZone& zone) const { return GrowRect(zone.Rect(), Spacing); }

CardRowSpan CardAreaLayout::FreeSpanOfRow(const IntRect& row, int32_t tileWidth,
                                          const std::vector<IntRect>& obstacles) {
    // Starts with the whole row as one free span and cuts every obstacle out of what is left.
    std::vector<CardRowSpan> spans{{row.Left(), row.Right()}}, cut;
    for (const IntRect& obstacle : obstacles) {
        // The comparisons are strict, so an obstacle that merely touches the row's top or bottom
        // edge takes nothing away.
        if (!(row.Top() < obstacle.Bottom() && obstacle.Top() < row.Bottom())) continue;
        cut.clear();
        for (const CardRowSpan& span : spans) {
            if (!(span.Left < obstacle.Right() && obstacle.Left() < span.Right)) {
                cut.push_back(span);
                continue;
            }
            // An obstacle inside a span leaves two pieces, one at an end leaves one, and one that
            // covers the span leaves none. Cutting 100 to 150 out of 0 to 400 gives 0 to 100 and
            // 150 to 400.
            if (span.Left < obstacle.Left()) cut.emplace_back(span.Left, obstacle.Left());
            if (span.Right > obstacle.Right()) cut.emplace_back(obstacle.Right(), span.Right);
        }
        spans.swap(cut);
    }
    const CardRowSpan* best = nullptr;
    // The rightmost span that fits a tile wins, even over a wider one further left. For a tile 64
    // wide, spans 0 to 250 and 360 to 400 give the first, since the second is only 40 wide.
    for (const CardRowSpan& span : spans)
        if (span.Width() >= tileWidth && (best == nullptr || span.Right > best->Right)) best = &span;
    return best != nullptr ? *best : CardRowSpan(0, 0);
}

CardAreaLayout CardAreaLayout::CardRectFor(bool enabled, const DisplayMetrics& geometry, int32_t count,
                                           const ExclusionZones& zones) {
    // Checked before the enabled flag, so a negative count throws even when the layout is off.
    if (count < 0)
        throw ArgumentOutOfRangeError("count", fmt::format("The number of cards cannot be negative ({}).", count));
    if (!enabled) return {{}, ModeOff, true, IntRect{}, Int2Pair(0, 0), 0, 0};

    const bool compact = geometry.IsCompact();
    const int32_t spacing = geometry.ToPixels(8);
    const int32_t smallUnit = geometry.ToPixels(6);
    const int32_t control = geometry.ToPixels(48);
    // The floors keep cards usable at small scales: a control of 48 pixels gives 64 x 64 on
    // compact displays and 60 x 48 on regular ones, while 96 gives 96 x 96 on both.
    const Int2Pair tile = compact ? Int2Pair(std::max(control, 64), std::max(control, 64))
                                  : Int2Pair(std::max(control, 60), std::max(control, 48));
    const int32_t mode = compact ? ModeCompact : ModeRegular;
    const IntRect area = ShrinkRect(geometry.SafePixelRect(), spacing);
    // No cards wanted counts as complete, and the area and sizes are still reported.
    if (count == 0) return {{}, mode, true, area, tile, smallUnit, spacing};

    std::vector<IntRect> obstacles;
    const ZoneGrow grow{spacing};
    // Growing the zones here is what keeps cards at least the spacing away from them; the placers
    // only test for overlap.
    for (const ExclusionZone& zone : zones.Enabled()) obstacles.push_back(grow(zone));

    std::vector<IntRect> tiles;
    const auto wanted = static_cast<std::size_t>(count);
    if (!compact) {
        PlaceRegularColumns(area, tile, smallUnit, obstacles, wanted, tiles);
    } else if (zones.First().IsEnabled()) {
        // Cards end one spacing before the zone, but never beyond the area. With spacing 8 and a
        // zone at 700, the limit is 692, or 600 if the area already ends there.
        const int32_t firstRight = std::min(area.Right(), zones.First().Rect().X - spacing);
        PlaceColumnsBesideFirstZone(area, firstRight, tile, smallUnit, obstacles, wanted, tiles);
    } else {
        PlaceRowsInFreeSpans(area, tile, smallUnit, obstacles, wanted, tiles);
    }
    // The placers stop at the wanted number, so a different size means too few fitted. If 5 are
    // wanted and 4 fit, the 4 are dropped and the layout is marked incomplete.
    const bool complete = tiles.size() == wanted;
    if (!complete) tiles.clear();
    return {std::move(tiles), mode, complete, area, tile, smallUnit, spacing};
}

} // namespace Veltor::Common
