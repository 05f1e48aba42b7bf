#pragma once

// The scaled unit sizes of the user interface for one screen. Controls read
// the gap between neighbouring elements: 8 points in the compact layout and
// 12 otherwise, turned into whole pixels (at least 1). Without the
// responsive layout the scale is 1 and nothing is compact. Immutable.

#include <cstdint>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class UiMetrics {
public:
    static UiMetrics Create(bool responsive, const DisplayMetrics& metrics);

    bool Responsive() const noexcept { return responsive_; }
    bool Compact() const noexcept { return compact_; }
    // Pixels per point; 1 without the responsive layout.
    double Scale() const noexcept { return scale_; }
    // The gap unit.
    int32_t Spacing() const noexcept { return spacing_; }

private:
    UiMetrics(bool responsive, bool compact, double scale, int32_t spacing) noexcept
        : responsive_(responsive), compact_(compact), scale_(scale), spacing_(spacing) {}

    bool responsive_;
    bool compact_;
    double scale_;
    int32_t spacing_;
};

} // namespace Veltor::Common
