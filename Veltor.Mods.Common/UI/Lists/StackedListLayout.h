#pragma once

// The default layout of a scroll area: the children one under another in
// child order, TopBottomSpacing above the first and below the last and
// ItemSpacing between them. n counted rows of heights h1..hn give a content
// height of 2 * TopBottomSpacing + the sum of h + (n - 1) * ItemSpacing; an
// invisible child counts only without CollapseHidden (it still gets the Y of
// the next counted child).

#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"

namespace Veltor::Common {

class ScrollAreaControl;

class StackedListLayout final : public ScrollAreaLayout {
public:
    // The layout keeps a reference: the area owns it and outlives it.
    explicit StackedListLayout(ScrollAreaControl& area) : area_(area) {}

    ScrollAreaControl& Area() const noexcept { return area_; }

    void PlaceChild(WidgetNode& child) override;
    void Reflow() override;

private:
    bool TakesHeight(WidgetNode& child) const;

    ScrollAreaControl& area_;
};

} // namespace Veltor::Common
