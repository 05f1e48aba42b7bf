#pragma once

// A world-entity component that takes the chat lines the local player
// types before they are sent: a line it handles (a slash command) is not
// sent as chat.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>
#include <string_view>

namespace Veltor::Common {

class ChatNotificationComponent {
public:
    virtual ~ChatNotificationComponent() = default;
    // The sender is the local client's name, none in a recorded match.
    virtual bool HandleChatLine(std::optional<std::string_view> sender, std::string_view text) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ChatNotificationComponent>("ChatNotificationComponent");
        return info;
    }
};

} // namespace Veltor::Common
