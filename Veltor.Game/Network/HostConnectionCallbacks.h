#pragma once

// The callbacks the game host hands its connections: the error logger of a
// client connection, and the forwarders that pass a new connection (or a
// call with captured values) on to the host.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

struct HostConnectionCallbacks {
    static constexpr std::string_view LogChannel = "server";

    // Writes "Connection to <name> failed: <error>" on the host's channel
    // and sets the failed flag.
    static std::function<void(const std::exception&)> ErrorLogger(std::string clientName,
                                                                  std::shared_ptr<std::atomic<bool>> failed);
    static std::string ErrorLine(std::string_view clientName, std::string_view error);

    // Hands each accepted connection to the host's handler together with the
    // captured host value.
    template <class Host, class Connection, class Value>
    static std::function<void(std::unique_ptr<Connection>)> NewConnectionForwarder(
        Host& host, void (Host::*handler)(std::unique_ptr<Connection>, const Value&), Value value) {
        return [&host, handler, value = std::move(value)](std::unique_ptr<Connection> connection) {
            (host.*handler)(std::move(connection), value);
        };
    }
};

} // namespace Veltor
