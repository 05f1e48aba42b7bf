/*
 * Places a main button in the lower left of the usable screen and satellites on an arc around it,
 * in whole pixels. BuildOverlayLayout scales sizes given in points, lets SnapOffsetForAngle choose
 * each satellite's offset, lifts the whole cluster above a rectangle to avoid and throws if the
 * result does not fit. The other methods are mostly stateless helpers for rectangles and angles. Y
 * grows downwards throughout, so lifting subtracts.
 */
#include "Veltor.Mods.Common/UI/Touch/CornerButtonCluster.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Allows one pixel off the arc and one degree off the angle, with a little slack for rounding
// errors at exactly 1.
constexpr double ClusterTolerance = 1.000001;
// Distances from the arc that differ by no more than this count as equal, and the angle decides.
constexpr double ClusterTieEpsilon = 0.000001;

// Whole pixels, halves away from zero.
int32_t ClusterRoundAway(double value) { return static_cast<int32_t>(std::round(value)); }

// Distance from 0 to the span [lo, hi] along one axis (0 when it holds 0).
double ClusterAxisDistance(double lo, double hi) { return lo > 0 ? lo : std::min(hi, 0.0); }

bool ClusterRectInside(const IntRect& rect, const IntRect& area) {
    return rect.X >= area.X && rect.Y >= area.Y && rect.Right() <= area.Right() && rect.Bottom() <= area.Bottom();
}

[[noreturn]] void ClusterDoesNotFit() { throw InvalidOperationError("The corner buttons do not fit on the screen."); }

} // namespace

int32_t CornerButtonCluster::NormalizeSizeChoice(int32_t choice) noexcept {
    return choice == 112 || choice == 128 || choice == 144 ? choice : DefaultSizeChoice;
}

bool CornerButtonCluster::OverlayNeedsRebuild(bool enabled, bool hasLayout, int32_t storedSize,
                                              int32_t requestedSize) noexcept {
    if (!enabled) return false;
    if (!hasLayout) return true;
    // Only the request is normalised, so callers must store the normalised choice; a raw one could
    // differ for ever.
    return storedSize != NormalizeSizeChoice(requestedSize);
}

OverlayLayout CornerButtonCluster::BuildOverlayLayout(const DisplayMetrics& metrics, int32_t sizeChoice,
                                                      const IntRect& avoid) {
    const int32_t size = NormalizeSizeChoice(sizeChoice);
    const int32_t main = metrics.ToPixels(size);
    const int32_t mainInner = metrics.ToPixels(size * 0.42);
    const int32_t satelliteInner = metrics.ToPixels(size * 0.27);
    const int32_t satellite = metrics.ToPixels(56);
    const int32_t margin = metrics.ToPixels(12);
    const int32_t gap = metrics.ToPixels(8);
    // At 45 degrees the corner of a 56 point square reaches 39.6 towards the centre, so the 48
    // leaves 8.4 clear of the main circle, just over the gap of 8. A larger satellite or a smaller
    // addend can leave SnapOffsetForAngle without a position.
    const int32_t radius = metrics.ToPixels(size * 0.5 + 48);

    const IntRect usable = metrics.SafePixelRect();
    const int32_t bottom = usable.Y + usable.Height;
    IntRect mainRect(usable.X + margin, bottom - margin - main, main, main);
    const int32_t centreX = mainRect.X + main / 2;
    const int32_t centreY = mainRect.Y + main / 2;
    std::vector<IntRect> satellites;
    satellites.reserve(OverlayAngles.size());
    for (double angle : OverlayAngles) {
        const Int2Pair offset = SnapOffsetForAngle(radius, main, satellite, gap, angle);
        satellites.emplace_back(centreX + offset.X - satellite / 2, centreY + offset.Y - satellite / 2, satellite,
                                satellite);
    }

    const IntRect keepOut = InflateRect(avoid, gap);
    const IntRect content = DeflateRect(usable, margin);
    // One lift for the whole cluster, the largest any button needs, keeps the arrangement intact.
    // The room is the smallest distance to the top of the content area.
    int32_t lift = OverlapBelowTop(mainRect, keepOut);
    int32_t room = mainRect.Y - content.Y;
    for (const IntRect& rect : satellites) {
        lift = std::max(lift, OverlapBelowTop(rect, keepOut));
        room = std::min(room, rect.Y - content.Y);
    }
    // Also catches a cluster that is too tall with nothing to avoid: a room of -5 is below a lift
    // of 0.
    if (room < lift) ClusterDoesNotFit();
    if (lift > 0) {
        mainRect = ShiftRectUp(mainRect, lift);
        for (IntRect& rect : satellites) rect = ShiftRectUp(rect, lift);
    }

    // Checked after the lift, because moving up can push a button that was clear into the avoided
    // area, and the side edges have not been tested before.
    auto placed = [&](const IntRect& rect) {
        return ClusterRectInside(rect, content) && (keepOut.IsEmpty() || !keepOut.IntersectsWith(rect));
    };
    if (!placed(mainRect) || !std::all_of(satellites.begin(), satellites.end(), placed)) ClusterDoesNotFit();

    // Taken before the satellites are moved from; inside the call below the order of evaluation
    // would not be certain.
    const IntRect bounds = UnionOfRects(satellites);
    return OverlayLayout(size, mainRect, std::move(satellites), bounds, mainInner, satelliteInner, radius, satellite,
                         margin);
}

OverlayLabelPlacement CornerButtonCluster::OverlayRectFor(const DisplayMetrics& metrics, int32_t mainSize) {
    const int32_t inset = metrics.ToPixels(6);
    const int32_t height = metrics.ToPixels(14);
    // For a 56 pixel button at one pixel per point: X 6, Y 36, width 44, height 14, which leaves 6
    // below.
    const IntRect rect(inset, mainSize - height - inset, mainSize - 2 * inset, height);
    return OverlayLabelPlacement(rect, std::string(metrics.IsCompact() ? CompactCaptionFont : CaptionFont));
}

void CornerButtonCluster::OverlayBoundsToControl(const OverlayLabelPlacement& placement, TextLabelControl& label) {
    label.Bounds = placement.Rect();
    label.FontName = placement.FontName();
}

IntRect CornerButtonCluster::InflateRect(const IntRect& rect, int32_t n) noexcept {
    // Growing an empty rectangle would turn nothing to avoid into a real obstacle.
    if (rect.IsEmpty()) return IntRect::Empty;
    return IntRect::FromEdges(rect.X - n, rect.Y - n, rect.Right() + n, rect.Bottom() + n);
}

IntRect CornerButtonCluster::DeflateRect(const IntRect& rect, int32_t n) noexcept {
    return IntRect::FromEdges(rect.X + n, rect.Y + n, rect.Right() - n, rect.Bottom() - n);
}

IntRect CornerButtonCluster::ShiftRectUp(const IntRect& rect, int32_t n) noexcept {
    return {rect.X, rect.Y - n, rect.Width, rect.Height};
}

int32_t CornerButtonCluster::OverlapBelowTop(const IntRect& rect, const IntRect& avoid) noexcept {
    if (avoid.IsEmpty() || !avoid.IntersectsWith(rect)) return 0;
    // The lift that brings the rectangle's bottom to the obstacle's top, not the height they
    // share: bottom 540 and top 500 give 40.
    return rect.Bottom() - avoid.Y;
}

double CornerButtonCluster::PointLength(double x, double y) noexcept { return std::sqrt(x * x + y * y); }

double CornerButtonCluster::AngleDifference(double x, double y, double angle) noexcept {
    const double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
    // Takes the shorter way round: 170 against -170 differ by 340, which becomes 20.
    const double c = std::fmod(std::fabs(degrees - angle), 360.0);
    return std::min(c, 360.0 - c);
}

double CornerButtonCluster::CircleSquareClearance(double x, double y, double circleDiameter,
                                                  int32_t squareSide) noexcept {
    // An odd side of 57 splits into 28 and 29, matching the satellite / 2 by which
    // BuildOverlayLayout places the square.
    const int32_t before = squareSide / 2;
    const int32_t after = squareSide - before;
    const double dx = ClusterAxisDistance(x - before, x + after);
    const double dy = ClusterAxisDistance(y - before, y + after);
    // Negative when the square reaches into the circle; a square over the centre gives minus the
    // radius.
    return std::sqrt(dx * dx + dy * dy) - circleDiameter * 0.5;
}

Int2Pair CornerButtonCluster::SnapOffsetForAngle(int32_t radius, int32_t mainSize, int32_t satelliteSize, int32_t gap,
                                                 double angle) {
    const double t = angle * std::numbers::pi / 180.0;
    const double r0 = static_cast<double>(radius);
    const int32_t ix = ClusterRoundAway(std::cos(t) * r0);
    const int32_t iy = ClusterRoundAway(std::sin(t) * r0);
    bool found = false;
    Int2Pair best;
    double bestR = 0;
    double bestDa = 0;
    // Rounding can bring a square closer than the gap, so the 25 whole-pixel points around the
    // rounded one are tried.
    for (int32_t x = ix - 2; x <= ix + 2; ++x) {
        for (int32_t y = iy - 2; y <= iy + 2; ++y) {
            const double r = std::fabs(PointLength(x, y) - r0);
            const double da = AngleDifference(x, y, angle);
            if (r > ClusterTolerance || da > ClusterTolerance) continue;
            if (CircleSquareClearance(x, y, mainSize, satelliteSize) < gap) continue;
            // Nearness to the arc comes first, then the angle; on a full tie the earlier point
            // stays.
            const bool better =
                !found || r < bestR - ClusterTieEpsilon || (std::fabs(r - bestR) <= ClusterTieEpsilon && da < bestDa);
            if (better) {
                found = true;
                best = {x, y};
                bestR = r;
                bestDa = da;
            }
        }
    }
    if (!found) throw InvalidOperationError("No whole-pixel position on the arc keeps a corner button clear.");
    return best;
}

} // namespace Veltor::Common
