#pragma once

// The touch layout's corner button cluster: a large round main button in
// the bottom-left corner of the safe screen area and three small
// satellites on an arc around it, straight up, up-right and straight right
// (y grows downwards). Satellites sit on whole pixels within a pixel of
// the arc and keep a gap from the main button. The cluster is lifted clear
// of an area that must stay free (such as a panel along the bottom edge);
// when it cannot fit, building it fails. Every length is in points and
// scaled to pixels by the display metrics.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/Touch/OverlayLabelPlacement.h"
#include "Veltor.Mods.Common/UI/Touch/OverlayLayout.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor {
class DisplayMetrics;
} // namespace Veltor

namespace Veltor::Common {

class TextLabelControl;

class CornerButtonCluster {
public:
    // The satellites' directions in degrees, in the order of the layout's
    // satellite rectangles.
    static constexpr std::array<double, 3> OverlayAngles = {-90.0, -45.0, 0.0};
    static constexpr int32_t DefaultSizeChoice = 128;
    static constexpr std::string_view CompactCaptionFont = "TinyBold";
    static constexpr std::string_view CaptionFont = "Bold";

    // 112, 128 and 144 stay; any other size is 128.
    static int32_t NormalizeSizeChoice(int32_t choice) noexcept;
    // Whether a cluster must be built again: never while the overlay is
    // off, always without a layout, otherwise when the stored size is not
    // the requested one normalised.
    static bool OverlayNeedsRebuild(bool enabled, bool hasLayout, int32_t storedSize, int32_t requestedSize) noexcept;
    // InvalidOperationError when the cluster cannot fit inside the safe
    // area less the margin without touching the avoid rectangle grown by
    // the gap. An empty avoid rectangle keeps nothing free.
    static OverlayLayout BuildOverlayLayout(const DisplayMetrics& metrics, int32_t sizeChoice, const IntRect& avoid);
    // The caption strip near the bottom of a main button of side mainSize,
    // in the button's own coordinates, with the smaller font on compact
    // screens.
    static OverlayLabelPlacement OverlayRectFor(const DisplayMetrics& metrics, int32_t mainSize);
    static void OverlayBoundsToControl(const OverlayLabelPlacement& placement, TextLabelControl& label);

    // Grown by n on every side; the empty rectangle stays empty.
    static IntRect InflateRect(const IntRect& rect, int32_t n) noexcept;
    // Shrunk by n on every side (the size may turn negative).
    static IntRect DeflateRect(const IntRect& rect, int32_t n) noexcept;
    static IntRect ShiftRectUp(const IntRect& rect, int32_t n) noexcept;
    // How far rect reaches down past avoid's top when the two overlap; 0
    // when they do not or avoid is empty.
    static int32_t OverlapBelowTop(const IntRect& rect, const IntRect& avoid) noexcept;

    static double PointLength(double x, double y) noexcept;
    // The angular distance in degrees (0 to 180) between the point's
    // direction from the origin and the angle.
    static double AngleDifference(double x, double y, double angle) noexcept;
    // The free distance between a circle of the given diameter centred on
    // the origin and a square of the given side centred on the point
    // (negative when they overlap).
    static double CircleSquareClearance(double x, double y, double circleDiameter, int32_t squareSide) noexcept;
    // The whole-pixel offset of a satellite's centre from the main
    // button's centre: within a pixel of the radius, within a degree of
    // the angle and at least gap clear of the main button, the one nearest
    // the arc. InvalidOperationError when no such point exists.
    static Int2Pair SnapOffsetForAngle(int32_t radius, int32_t mainSize, int32_t satelliteSize, int32_t gap,
                                       double angle);
};

} // namespace Veltor::Common
