#pragma once

// The touch held on a widget, so that a control can draw itself pressed
// while the finger that went down on it (or on one of its descendants)
// stays inside its bounds. The touch handling drives it: Begin when a
// finger lands, Move on motion, End on release. One input thread; no lock.
//
// The pressed widget is held weakly: a widget closed while pressed simply
// stops being pressed.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <memory>

namespace Veltor {

class WidgetNode;

class TouchPressTracker {
public:
    TouchPressTracker() = delete;

    static bool Active() { return active_; }
    static void SetActive(bool active) { active_ = active; }
    static Int2Pair Position() { return position_; }
    static void SetPosition(Int2Pair position) { position_ = position; }

    static void Begin(Int2Pair position, WidgetNode* widget);
    // Follows the touch only while one is tracked.
    static void Move(Int2Pair position);
    static void End();

    // True while a touch is tracked, lies inside the widget's bounds in
    // window coordinates (right and bottom edges outside), and went down on
    // the widget or a descendant of it.
    static bool IsPressing(const WidgetNode* widget);

private:
    static inline bool active_ = false;
    static inline Int2Pair position_;
    static inline std::weak_ptr<WidgetNode> pressed_;
};

} // namespace Veltor
