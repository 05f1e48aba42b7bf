#pragma once

// Work handed to the game host's thread by the accept and connection
// threads: run once, on the host thread, by the host loop. An event that
// concerns a connection names it, so that an error escaping the event drops
// that client and nothing else.

#include <functional>
#include <memory>
#include <string>

namespace Veltor {

class Server;
class ServerConnection;

class ServerEvent {
public:
    ServerEvent(std::string kind, std::shared_ptr<ServerConnection> connection, std::function<void(Server&)> action)
        : Kind(std::move(kind)), Connection(std::move(connection)), action_(std::move(action)) {}

    void Run(Server& server) const { action_(server); }

    const std::string Kind;
    const std::shared_ptr<ServerConnection> Connection;

private:
    std::function<void(Server&)> action_;
};

} // namespace Veltor
