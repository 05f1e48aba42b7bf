#pragma once

// What the lobby's command handlers share: the split of an argument text,
// the usage answer, and log lines that carry a peer's text safely.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Server;
class ServerConnection;
}

namespace Veltor::Common {

class LobbyCommandText {
public:
    // The pieces between single blanks; empty pieces are kept.
    static std::vector<std::string_view> SplitAtBlanks(std::string_view text);
    // An int32 in invariant decimal digits; none for anything else.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    // The usage message of a command to its sender.
    static void SendUsage(Server& server, ServerConnection& connection, std::string_view word);
    // "<prefix><peer text>" on the server's log channel, the peer's text
    // escaped and capped.
    static void LogPeerText(std::string_view prefix, std::string_view peerText, std::string_view suffix = {});
};

} // namespace Veltor::Common
