/*
 * Splits and parses the argument text of lobby commands, answers a malformed command with a usage
 * message and writes log lines that contain peer text. The functions keep no state. The pieces of
 * a split are views into the caller's text, so that text must outlive them.
 */
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The result is never empty: an empty text gives one empty piece, and "a  b" with two blanks gives
// "a", "" and "b".
std::vector<std::string_view> LobbyCommandText::SplitAtBlanks(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (true) {
        const std::size_t blank = text.find(' ', at);
        if (blank == std::string_view::npos) {
            pieces.push_back(text.substr(at));
            return pieces;
        }
        pieces.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
}

std::optional<int32_t> LobbyCommandText::ParseInt32(std::string_view text) {
    int32_t value = 0;
    if (!InvariantText::TryParseInt32(text, value)) return std::nullopt;
    return value;
}

void LobbyCommandText::SendUsage(Server& server, ServerConnection& connection, std::string_view word) {
    const MessageArgument arguments[] = {LobbyRequestHandlers::CommandArgument, word};
    server.SendMessageTo(connection, LobbyRequestHandlers::MalformedCommandKey, arguments);
}

// Escaping and the length cap apply to the middle argument alone, so text from a peer must not be
// passed as prefix or suffix.
void LobbyCommandText::LogPeerText(std::string_view prefix, std::string_view peerText, std::string_view suffix) {
    WriteLogLine(Server::LogChannel,
                 fmt::format("{}{}{}", prefix, EscapeForLog(peerText, LobbyRequestHandlers::LoggedTextLength), suffix));
}

} // namespace Veltor::Common
