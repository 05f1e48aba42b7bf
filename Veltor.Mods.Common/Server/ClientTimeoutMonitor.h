#pragma once

// A host extension that watches how long each client has been silent: all
// players hear of a client silent for more than 10 s, are told every 20 s
// how long a silent client still has, and the client is dropped after 60 s
// of silence. A connection whose client left the lobby is dropped. The
// checks run on the host's tick, at most every 5 s unless one is requested
// (a client leaving or joining asks for one).
//
// A connection's warning flag is its NoResponseNoticeShown, which the
// connection clears whenever the client answers: a client that recovers
// and falls silent again is warned again.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class ClientTimeoutMonitor final : public Object, public HostTickHook, public ClientJoinedHook {
public:
    static constexpr int64_t CheckIntervalMs = 5001;
    static constexpr int64_t CountdownIntervalMs = 20001;
    static constexpr int64_t WarningAfterMs = 10001;
    static constexpr int64_t CountdownAfterMs = 20000;
    static constexpr int64_t DropAfterMs = 60000;

    static constexpr std::string_view OrphanKey = "client-without-lobby-entry";
    static constexpr std::string_view TimedOutKey = "client-timed-out";
    static constexpr std::string_view ConnectionProblemKey = "client-connection-problem";
    static constexpr std::string_view CountdownKey = "client-timeout-countdown";
    static constexpr std::string_view NameArgument = "player";
    static constexpr std::string_view SecondsArgument = "seconds";

    // Run time of the last check and of the last countdown messages.
    int64_t LastCheckTime = 0;
    int64_t LastCountdownTime = 0;
    // The next tick checks without waiting for the throttle.
    bool CheckRequested = false;

    // Host thread, every tick.
    void PeriodicCheck(Server& server);
    void RequestCheck() { CheckRequested = true; }

    void OnHostTick(Server& server) override { PeriodicCheck(server); }
    void OnClientJoined(Server&, ServerConnection&) override { RequestCheck(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
