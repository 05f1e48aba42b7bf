#pragma once

// What an interactive control inside a list (a text field, a key binding
// field, a slider) owns so that a finger dragging on it still scrolls the
// list: it offers the control's press to the nearest enclosing scroll area
// with touch dragging on, feeds it the moves that follow, and lets the area
// take the pointer over once the drag passes the area's threshold. What a
// press without a drag means stays the control's business.
//
// The owner's pattern: on a primary press inside itself, TryStart; when it
// succeeds, take the pointer, remember the press and wait. On moves,
// Continue (release false); when the area takes the pointer over, the
// owner's YieldMouseFocus calls CancelUnlessForwarding. On release,
// Continue (release true): true means the gesture scrolled; false means a
// tap, after which the owner calls Cancel, acts on the remembered press and
// gives the pointer up. Game thread only.

#include <memory>
#include <optional>

namespace Veltor {
class WidgetNode;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class ScrollAreaControl;

class ScrollDragForwarder {
public:
    // True when an enclosing area (exactly a ScrollAreaControl, with touch
    // dragging on; others are passed over) took the press as a drag
    // candidate. Only primary presses are offered.
    bool TryStart(const WidgetNode& owner, const PointerInput& input);
    // Hands the move to the area; true once the area is dragging and has
    // scrolled (the area is then forgotten, and on release it gives the
    // pointer up).
    bool Continue(const PointerInput& input, bool release);
    // Forgets the area and clears its press and drag state.
    void Cancel();

    // The owner's pattern in two steps. A press inside the owner: none when
    // no area takes it (the press is the owner's own); true when an area
    // took it and the owner now holds the pointer (the press waits); false
    // when the owner could not take the pointer (the area is let go).
    std::optional<bool> DeferPress(WidgetNode& owner, const PointerInput& input);
    // An event while a press waits: true once it was a tap (a release that
    // scrolled nothing; the area is let go and the owner acts on its press
    // and gives the pointer up); false while the gesture goes on or
    // scrolled.
    bool FollowDeferredPress(const PointerInput& input);
    // Forgets the area; clears its state only when no move is being handed
    // over right now.
    void CancelUnlessForwarding();

    // The nearest ancestor of the widget that is exactly a
    // ScrollAreaControl (a subclass may handle drags its own way) with touch
    // dragging on; null when none.
    static std::shared_ptr<ScrollAreaControl> FindDragScrollArea(const WidgetNode& widget);

    ScrollAreaControl* Area() const noexcept { return area_.lock().get(); }
    bool Forwarding() const noexcept { return forwarding_; }

private:
    std::weak_ptr<ScrollAreaControl> area_;
    bool forwarding_ = false;
};

} // namespace Veltor::Common
