#pragma once

// Keeps a client from flooding the chat: a newcomer waits before its first
// line, and a client that sends too many lines in a short time is held back
// for a while. Times are the sender connection's own timer.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Veltor {

class Server;
class ServerConnection;

class ChatFloodLimiter {
public:
    static constexpr std::string_view BlockedMessageKey = "chat-temporarily-disabled";
    static constexpr std::string_view SecondsArgument = "remaining";

    explicit ChatFloodLimiter(Server& host) : host_(host) {}

    // True when the line must not be relayed (the sender is told why).
    bool IsAtLimit(ServerConnection& connection);
    // Tells the client for how long it cannot chat.
    void SendCooldownNotice(ServerConnection& connection, int32_t milliseconds);

private:
    void SendBlocked(ServerConnection& connection, int64_t remainingMs);

    Server& host_;
    std::map<int32_t, std::vector<int64_t>> messageTimes_;
};

} // namespace Veltor
