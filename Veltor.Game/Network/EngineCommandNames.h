#pragma once

// The names of the engine-level commands that more than the dispatcher must
// recognise: the replay recorder starts its file on the game start, the
// replay reader takes the recorded game setup from the whole-setup command,
// and a recorded handshake answer loses its password.

#include <string_view>

namespace Veltor::EngineCommandNames {

inline constexpr std::string_view GameStart = "StartGame";
inline constexpr std::string_view WholeSetup = "SyncInfo";
inline constexpr std::string_view HandshakeRequest = "HandshakeRequest";
inline constexpr std::string_view HandshakeResponse = "HandshakeResponse";

} // namespace Veltor::EngineCommandNames
