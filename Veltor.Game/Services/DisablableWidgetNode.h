#pragma once

// A widget that can be disabled: a flag (layout key "Disabled") and a
// replaceable check that answers whether the widget is disabled now, which
// by default answers the flag. Screens replace the check to follow their
// own state; other widgets (a label that dims with its button) ask it.

#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>

namespace Veltor {

class DisablableWidgetNode : public WidgetNode {
public:
    DisablableWidgetNode();

    bool Disabled = false;
    // Consulted by whoever asks; NullReferenceError from IsDisabledNow when
    // it was cleared.
    std::function<bool()> IsDisabled;

    bool IsDisabledNow() const;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Copies the flag and the check. The default check of the copy answers
    // from the source while the source lives, and from the copy after that.
    DisablableWidgetNode(const DisablableWidgetNode& source);
};

} // namespace Veltor
