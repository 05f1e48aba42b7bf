/*
 * Builds a ramp's corners and polygons, then interpolates heights over them. The constructor must
 * fill the polygons before it asks HeightAt for the centre height.
 */
#include "Veltor.Game/Map/RampShape.h"

namespace Veltor {

namespace {

struct Corner {
    int32_t x;
    int32_t y;
};

constexpr std::array<Corner, 4> RectangularCorners{{{-512, -512}, {512, -512}, {512, 512}, {-512, 512}}};
// 724 is about 512 times the square root of two.
constexpr std::array<Corner, 4> DiamondCorners{{{0, -724}, {724, 0}, {0, 724}, {-724, 0}}};

bool IsWeight(int32_t w) noexcept { return w >= 0 && w <= 1024; }

} // namespace

RampShape::RampShape(GridType type, IntRotation orientation, int32_t h0, int32_t h1, int32_t h2, int32_t h3,
                     int32_t split)
    : orientation_(orientation) {
    const std::array<Corner, 4>& corners = type == GridType::Diamond ? DiamondCorners : RectangularCorners;
    const int32_t step = HeightStep(type);
    const std::array<int32_t, 4> heights{h0, h1, h2, h3};
    for (std::size_t i = 0; i < 4; ++i) corners_[i] = Int3Offset(corners[i].x, corners[i].y, heights[i] * step);

    const auto& c = corners_;
    if (split == 1)
        polygons_ = {{c[0], c[1], c[3]}, {c[1], c[2], c[3]}};
    else if (split == 2)
        polygons_ = {{c[0], c[1], c[2]}, {c[0], c[2], c[3]}};
    else
        polygons_ = {{c[0], c[1], c[2], c[3]}};
    centreHeight_ = HeightAt(0, 0);
}

// With rectangular corner heights 0, 0, 1, 1 and no split, the centre gives weights 512, 0 and
// 512, so the height is 512 * 512 / 1024 = 256.
int32_t RampShape::HeightAt(int32_t dx, int32_t dy) const noexcept {
    const Int3Offset* p = nullptr;
    int32_t a = 0, b = 0;
    for (const std::vector<Int3Offset>& polygon : polygons_) {
        p = polygon.data();
        const Int3Offset& p0 = p[0];
        const Int3Offset& p1 = p[1];
        const Int3Offset& p2 = p[2];
        a = (p1.Y - p2.Y) * (dx - p2.X) + (p2.X - p1.X) * (dy - p2.Y);
        b = (p2.Y - p0.Y) * (dx - p2.X) + (p0.X - p2.X) * (dy - p2.Y);
        // The third weight needs no test: crossing the shared diagonal turns a negative for split
        // 1 and b for split 2.
        if (IsWeight(a / 1024) && IsWeight(b / 1024)) break;
    }
    const int32_t wa = a / 1024;
    const int32_t wb = b / 1024;
    return (p[0].Z * wa + p[1].Z * wb + p[2].Z * (1024 - wa - wb)) / 1024;
}

} // namespace Veltor
