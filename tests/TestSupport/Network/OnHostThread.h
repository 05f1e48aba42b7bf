#pragma once

// Runs a function on a game host's own thread, as the host runs its events,
// and waits for its result.

#include "Veltor.Game/Hosting/Server.h"

#include <future>
#include <memory>
#include <type_traits>

namespace Veltor::Testing {

template <class F>
auto OnHostThread(Server& host, F f) {
    using R = decltype(f(host));
    auto promise = std::make_shared<std::promise<R>>();
    auto future = promise->get_future();
    host.PostAction([promise, f](Server& server) mutable {
        if constexpr (std::is_void_v<R>) {
            f(server);
            promise->set_value();
        } else {
            promise->set_value(f(server));
        }
    });
    return future.get();
}

} // namespace Veltor::Testing
