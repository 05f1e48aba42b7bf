#pragma once

// The borders of the view kept free of controls (rounded corners, system
// bars), in points. Desktop windows have none. Never negative: the pixel
// conversions rely on it.

namespace Veltor {

class SafeAreaInsets {
public:
    static const SafeAreaInsets Zero;

    constexpr SafeAreaInsets() = default;
    // Negative values (and negative zero) become +0.0; a NaN stays NaN, and
    // the pixel conversions treat it as 0.
    constexpr SafeAreaInsets(double left, double top, double right, double bottom)
        : left_(NonNegative(left)), top_(NonNegative(top)), right_(NonNegative(right)), bottom_(NonNegative(bottom)) {}

    constexpr double Left() const noexcept { return left_; }
    constexpr double Top() const noexcept { return top_; }
    constexpr double Right() const noexcept { return right_; }
    constexpr double Bottom() const noexcept { return bottom_; }

    friend constexpr bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;

private:
    static constexpr double NonNegative(double value) noexcept {
        if (value != value) return value; // NaN
        return value > 0.0 ? value : 0.0;
    }

    double left_ = 0.0;
    double top_ = 0.0;
    double right_ = 0.0;
    double bottom_ = 0.0;
};

inline constexpr SafeAreaInsets SafeAreaInsets::Zero{};

} // namespace Veltor
