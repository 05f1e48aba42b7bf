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
#include <type_traits>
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
    static std::function<void(std::unique_ptr<Connection>)>
    NewConnectionForwarder(Host& host, void (Host::*handler)(std::unique_ptr<Connection>, const Value&), Value value) {
        return [&host, handler, value = std::move(value)](std::unique_ptr<Connection> connection) {
            (host.*handler)(std::move(connection), value);
        };
    }

    // Calls the host's operation with the three captured values (a deferred
    // call the host posts to its own thread).
    template <class Host, class A, class B, class C>
    static std::function<void()> CallForwarder(Host& host, void (Host::*operation)(A, B, C), std::decay_t<A> a,
                                               std::decay_t<B> b, std::decay_t<C> c) {
        return
            [&host, operation, a = std::move(a), b = std::move(b), c = std::move(c)]() { (host.*operation)(a, b, c); };
    }

    // Passes its argument and the captured value to the host's operation.
    template <class Host, class Argument, class Value>
    static std::function<void(Argument)> ArgumentForwarder(Host& host, void (Host::*operation)(Argument, const Value&),
                                                           Value value) {
        return [&host, operation, value = std::move(value)](Argument argument) {
            (host.*operation)(std::forward<Argument>(argument), value);
        };
    }
};

} // namespace Veltor
