#pragma once

// The confirmation the admin answers before spectators are disallowed
// while some are in the lobby: their count in the message. Either button
// takes the window away first and then runs its handler.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class RemoveSpectatorsConfirmPanel final : public WidgetLogic {
public:
    static constexpr std::string_view MessageLabelId = "CONFIRM_MESSAGE";
    static constexpr std::string_view AcceptButtonId = "ACCEPT_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";
    // Argument CountArgument: the number of spectators.
    static constexpr std::string_view MessageKey = "dialog-remove-spectators";

    // Window arguments: the count (int32_t) and the two handlers.
    static constexpr std::string_view CountArgument = "clientCount";
    static constexpr std::string_view AcceptArgument = "onAccept";
    static constexpr std::string_view CancelArgument = "onCancel";

    using Handler = std::function<void()>;

    // The window's lookup error for a missing label or button.
    RemoveSpectatorsConfirmPanel(WidgetNode& widget, int32_t spectatorCount, Handler onAccept, Handler onCancel);

    static std::unique_ptr<RemoveSpectatorsConfirmPanel> Create(WidgetNode& widget, int32_t spectatorCount,
                                                                const Handler& onAccept, const Handler& onCancel) {
        return std::make_unique<RemoveSpectatorsConfirmPanel>(widget, spectatorCount, onAccept, onCancel);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
