#pragma once

// The confirmation the admin answers before a player leaves the lobby: the
// player's name in the message and a check box that also bans the player.
// Either button takes the window away first and then runs its handler, so
// that a handler which opens another window finds this one gone.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class RemovePlayerConfirmPanel final : public WidgetLogic {
public:
    static constexpr std::string_view MessageLabelId = "CONFIRM_MESSAGE";
    static constexpr std::string_view BanCheckBoxId = "BAN_CHECKBOX";
    static constexpr std::string_view AcceptButtonId = "ACCEPT_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";
    // Argument PlayerArgument: the client's name.
    static constexpr std::string_view MessageKey = "dialog-remove-player";
    static constexpr std::string_view PlayerArgument = "player";

    // Window arguments: the name (a text), the accept handler (takes the
    // check box's state) and the cancel handler.
    static constexpr std::string_view NameArgument = "clientName";
    static constexpr std::string_view AcceptArgument = "onAccept";
    static constexpr std::string_view CancelArgument = "onCancel";

    using AcceptHandler = std::function<void(bool ban)>;
    using CancelHandler = std::function<void()>;

    // The window's lookup error for a missing label, check box or button.
    RemovePlayerConfirmPanel(WidgetNode& widget, const std::string& clientName, AcceptHandler onAccept,
                             CancelHandler onCancel);

    static std::unique_ptr<RemovePlayerConfirmPanel> Create(WidgetNode& widget, const std::string& clientName,
                                                            const AcceptHandler& onAccept,
                                                            const CancelHandler& onCancel) {
        return std::make_unique<RemovePlayerConfirmPanel>(widget, clientName, onAccept, onCancel);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
