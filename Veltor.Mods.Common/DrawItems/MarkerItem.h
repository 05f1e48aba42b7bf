#pragma once

// A mark on a world point in view pixels: a filled square reaching size
// world units each way, or a thin circle of 32 lines with that radius.
// Its depth offset is 0.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"

#include <array>

namespace Veltor::Common {

class MarkerItem final : public OverlayDrawItem {
public:
    static constexpr int32_t CircleSegments = 32;

    MarkerItem(Int3Position centre, int32_t size, int32_t width, ArgbColor colour, bool filled) noexcept
        : size_(size), width_(width), colour_(colour), filled_(filled), centre_(centre) {}

    // (1024, 0, 0) turned by facing 8 i for entry i.
    static const std::array<Int3Offset, CircleSegments>& CircleTable();

    int32_t Size() const noexcept { return size_; }
    bool Filled() const noexcept { return filled_; }

    Int3Position Position() const override { return centre_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    int32_t size_;
    int32_t width_;
    ArgbColor colour_;
    bool filled_;
    Int3Position centre_;
};

} // namespace Veltor::Common
