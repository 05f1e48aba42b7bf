#pragma once

// Whether this device hosts the game being played: the lobby rows then let
// the player edit bots. (Kicks follow KickRightQuery, the session's admin.)

#include <functional>

namespace Veltor::Common {

class LocalHostCheck {
public:
    LocalHostCheck() = delete;

    // Whether the application runs a hosted server, unless a test
    // installed its own answer.
    static bool IsLocalHost();
    // Empty goes back to the application's answer.
    static void InstallForTesting(std::function<bool()> check);
};

} // namespace Veltor::Common
