#pragma once

// A scroll area layout that puts the children left to right, ItemSpacing
// apart, and starts a new row when the next child would pass the area's
// width less the scroll bar, like icons in a grid. A child keeps the
// offsets its template gave it; the placement is added to them. Removing
// a child leaves its gap (Reflow does nothing).

#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"

#include <cstdint>

namespace Veltor::Common {

class ScrollAreaControl;

class WrappingGridLayout final : public ScrollAreaLayout {
public:
    // The layout keeps a reference: the area owns it and outlives it.
    explicit WrappingGridLayout(ScrollAreaControl& area) : area_(area) {}

    ScrollAreaControl& Area() const noexcept { return area_; }
    int32_t NextX() const noexcept { return nextX_; }
    int32_t NextY() const noexcept { return nextY_; }

    void PlaceChild(WidgetNode& child) override;
    void Reflow() override {}

private:
    ScrollAreaControl& area_;
    int32_t nextX_ = 0;
    int32_t nextY_ = 0;
};

} // namespace Veltor::Common
