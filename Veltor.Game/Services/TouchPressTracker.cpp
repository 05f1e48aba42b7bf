/*
 * Keeps one touch in static state: Begin records the position and widget, Move updates the
 * position, and IsPressing tests both until End clears them.
 */
#include "Veltor.Game/Services/TouchPressTracker.h"

#include "Veltor.Game/Services/WidgetNode.h"

namespace Veltor {

void TouchPressTracker::Begin(Int2Pair position, WidgetNode* widget) {
    position_ = position;
    pressed_ = widget != nullptr ? widget->weak_from_this() : std::weak_ptr<WidgetNode>();
    active_ = true;
}

void TouchPressTracker::Move(Int2Pair position) {
    if (active_) position_ = position;
}

void TouchPressTracker::End() {
    active_ = false;
    pressed_.reset();
}

bool TouchPressTracker::IsPressing(const WidgetNode* widget) {
    if (!active_ || widget == nullptr) return false;
    if (!widget->RenderBounds().Contains(position_.X, position_.Y)) return false;
    // Climbs from the pressed widget through its parents; a destroyed widget locks to null, so the
    // loop body is skipped.
    for (std::shared_ptr<WidgetNode> node = pressed_.lock(); node != nullptr; node = node->Parent())
        if (node.get() == widget) return true;
    return false;
}

} // namespace Veltor
