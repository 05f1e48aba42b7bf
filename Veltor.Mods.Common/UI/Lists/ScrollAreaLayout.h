#pragma once

// Where a scroll area's children go. The area asks its layout to place each
// child just before appending it (so the child is not in the list yet) and
// to lay everything out again after a removal or replacement; the layout
// sets the children's bounds Y (and X, where it arranges them in rows) and
// keeps the area's ContentHeight.

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ScrollAreaLayout {
public:
    virtual ~ScrollAreaLayout() = default;

    virtual void PlaceChild(WidgetNode& child) = 0;
    virtual void Reflow() = 0;

protected:
    ScrollAreaLayout() = default;
    ScrollAreaLayout(const ScrollAreaLayout&) = default;
    ScrollAreaLayout& operator=(const ScrollAreaLayout&) = default;
};

} // namespace Veltor::Common
