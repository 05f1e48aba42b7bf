/*
 * Lets a control inside a scroll area share a left press with that area until the movement shows
 * whether it is a scroll. A press makes an enclosing area a drag candidate, and later pointer
 * events are passed to it through Continue. The area is held weakly, so one that has gone simply
 * ends the attempt.
 */
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

namespace Veltor::Common {

bool ScrollDragForwarder::TryStart(const WidgetNode& owner, const PointerInput& input) {
    Cancel();
    if (input.Buttons != PointerButtons::Left) return false;
    std::shared_ptr<ScrollAreaControl> area = FindDragScrollArea(owner);
    if (area == nullptr || !area->BeginDragCandidate(input)) return false;
    area_ = area;
    return true;
}

std::shared_ptr<ScrollAreaControl> ScrollDragForwarder::FindDragScrollArea(const WidgetNode& widget) {
    for (std::shared_ptr<WidgetNode> node = widget.Parent(); node != nullptr; node = node->Parent()) {
        // The type must match exactly; an area without touch dragging is passed over for one
        // further out.
        if (&node->Type() != &ScrollAreaControl::StaticType()) continue;
        auto area = std::static_pointer_cast<ScrollAreaControl>(node);
        if (area->TouchDragScrolling) return area;
    }
    return nullptr;
}

bool ScrollDragForwarder::Continue(const PointerInput& input, bool release) {
    std::shared_ptr<ScrollAreaControl> area = area_.lock();
    if (area == nullptr) return false;
    // Tells CancelUnlessForwarding, if reached during TrackDrag, to leave the area's drag alone.
    forwarding_ = true;
    bool scrolled = false;
    try {
        scrolled = area->TrackDrag(input);
    } catch (...) {
        forwarding_ = false;
        throw;
    }
    forwarding_ = false;
    if (!scrolled) return false;
    // The area now owns the drag, so a later Cancel cannot touch it.
    area_.reset();
    if (release) area->YieldMouseFocus(input);
    return true;
}

void ScrollDragForwarder::Cancel() {
    std::shared_ptr<ScrollAreaControl> area = area_.lock();
    area_.reset();
    if (area != nullptr) area->CancelDragCandidate();
}

// Empty means no area took the press; false means focus was refused.
std::optional<bool> ScrollDragForwarder::DeferPress(WidgetNode& owner, const PointerInput& input) {
    if (!TryStart(owner, input)) return std::nullopt;
    if (owner.TakeMouseFocus(input)) return true;
    Cancel();
    return false;
}

bool ScrollDragForwarder::FollowDeferredPress(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Move) Continue(input, false);
    // Only a release that did not scroll gives true, so a press and release without scrolling
    // counts as a click.
    if (input.Kind != PointerEventKind::Up || Continue(input, true)) return false;
    Cancel();
    return true;
}

void ScrollDragForwarder::CancelUnlessForwarding() {
    std::shared_ptr<ScrollAreaControl> area = area_.lock();
    area_.reset();
    if (area != nullptr && !forwarding_) area->CancelDragCandidate();
}

} // namespace Veltor::Common
