#pragma once

#include <cstdint>

namespace Veltor {

// Where a network connection stands. The connection never reports 0; it is
// the value a watcher starts from before it has seen any state.
enum class ConnectionState : int32_t {
    NotConnected = 1,
    Connecting = 2,
    Connected = 3,
};

} // namespace Veltor
