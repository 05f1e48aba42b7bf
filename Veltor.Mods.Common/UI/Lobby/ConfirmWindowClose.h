#pragma once

// How the lobby's confirmation windows go away before their handlers run:
// the window leaves its parent (its logic is disposed then) and the caller
// keeps it alive until its handler has returned, since the handler runs
// inside one of the window's own buttons.

#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>

namespace Veltor::Common {

// The window, held; null when it is gone already. A window without a
// parent stays as it is.
inline std::shared_ptr<WidgetNode> CloseConfirmWindow(const std::weak_ptr<WidgetNode>& window) {
    std::shared_ptr<WidgetNode> held = window.lock();
    if (held == nullptr) return nullptr;
    if (std::shared_ptr<WidgetNode> parent = held->Parent()) parent->RemoveChild(held.get());
    return held;
}

} // namespace Veltor::Common
