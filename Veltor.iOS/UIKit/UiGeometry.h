#pragma once

// Points, sizes, rectangles and insets of the headless view model, in
// points as the platform's views measure them.

namespace Veltor::iOS {

struct CgSize {
    double Width = 0.0;
    double Height = 0.0;
    friend bool operator==(const CgSize&, const CgSize&) = default;
};

struct CgRect {
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    CgSize Size() const noexcept { return {Width, Height}; }
    friend bool operator==(const CgRect&, const CgRect&) = default;
};

struct UiEdgeInsets {
    double Top = 0.0;
    double Left = 0.0;
    double Bottom = 0.0;
    double Right = 0.0;
    friend bool operator==(const UiEdgeInsets&, const UiEdgeInsets&) = default;
};

// Autoresizing mask bits.
inline constexpr int FlexibleWidth = 2;
inline constexpr int FlexibleHeight = 16;
inline constexpr int FlexibleBottomMargin = 32;

} // namespace Veltor::iOS
