#pragma once

// The text of a notification the game host sends a client: a format
// version, a message key and named arguments that the receiver turns into
// words in its own language.
//
//     Protocol: 1
//     Key: <message key>
//     Arguments
//         Argument0
//             Name: ...
//             Value: ...
//             Kind: Text | Primitive

#include "Veltor.Game/DataTree/MessageArgument.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextNode;

class ServerMessageText {
public:
    static constexpr std::string_view ProtocolWord = "Protocol";
    static constexpr std::string_view MessageKeyWord = "Key";
    static constexpr std::string_view ArgumentsWord = "Arguments";
    static constexpr std::string_view ArgumentWord = "Argument";
    static constexpr std::string_view MessageWord = "Message";
    static constexpr int32_t FormatVersion = 1;
    static constexpr std::string_view LogChannel = "network";

    // The message text. The arguments alternate names and values (name 0,
    // value 0, name 1, ...). Before any text is made: ArgumentError (naming
    // the position) for a name that is no text or an empty one,
    // IndexOutOfRangeError for a name without a value after it,
    // ArgumentNullError (naming the position) for an absent value.
    static std::string Build(std::string_view messageKey,
                             std::optional<std::span<const MessageArgument>> arguments = std::nullopt);
    // The text of the host's localized-messages command carrying that one
    // message: the receiver reads each top-level entry as a message, so the
    // message text goes under one entry (MessageWord).
    static std::string BuildCommandText(std::string_view messageKey,
                                        std::optional<std::span<const MessageArgument>> arguments = std::nullopt);

    // The arguments of a message node, alternating names (texts) and values:
    // a primitive value as a double (0, with a log line, when its text is no
    // number), any other as its text. Empty when there are none.
    static std::vector<MessageArgument> ReadArguments(const TextNode& message);
};

} // namespace Veltor
