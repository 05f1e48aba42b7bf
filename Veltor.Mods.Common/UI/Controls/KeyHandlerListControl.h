#pragma once

// An invisible widget through which panel logic takes key events at its
// place in the tree: every key event that reaches it is offered to the
// handlers in the order they were added, and the first that answers true
// takes it. Handlers see downs and ups with any modifiers and filter for
// themselves.

#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <vector>

namespace Veltor::Common {

class KeyHandlerListControl final : public WidgetNode {
public:
    using KeyHandler = std::function<bool(const KeyboardInput& input)>;

    KeyHandlerListControl() = default;

    // Duplicates are kept; an empty handler is ignored.
    void AddHandler(KeyHandler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    const std::vector<KeyHandler>& Handlers() const noexcept { return handlers_; }

    bool HandleKeyPress(const KeyboardInput& input);
    bool HandleKey(const KeyboardInput& input) override { return HandleKeyPress(input); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<KeyHandler> handlers_;
};

} // namespace Veltor::Common
