#pragma once

// Whether the local client may remove another client directly, rather than
// call a vote: the game host takes a kick only from the session's admin.
// Game thread only.

#include <functional>

namespace Veltor {

class KickRightQuery {
public:
    KickRightQuery() = delete;

    // The current manager's local client is the admin of its session; false
    // without a manager or a local client, unless a test installed its own
    // answer.
    static bool LocalClientMayKick();
    // Empty goes back to the session's answer.
    static void InstallForTesting(std::function<bool()> query);
};

} // namespace Veltor
