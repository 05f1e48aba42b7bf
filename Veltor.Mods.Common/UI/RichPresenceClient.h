#pragma once

// What the rich-presence service hands to the desktop chat client that
// shows the user's activity, and the narrow interface to that client. The
// engine ships no client that talks to a desktop program: the null client
// sends nothing, and tests record what would be sent.

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

struct PresenceParty {
    std::string Id;
    std::optional<int32_t> Size;
    std::optional<int32_t> Max;
};

struct PresenceButton {
    std::string Label;
    std::string Url;
};

struct Presence {
    std::string Details;
    std::string State;
    std::string LargeImageKey;
    std::string LargeImageText;
    std::optional<PresenceButton> Button;
    std::optional<PresenceParty> Party;
    std::optional<std::string> JoinSecret;
    // Seconds since the Unix epoch.
    std::optional<int64_t> StartTimestamp;
};

class RichPresenceClient {
public:
    virtual ~RichPresenceClient() = default;
    virtual void SetPresence(const Presence& presence) = 0;
    virtual void Dispose() = 0;
};

// Sends nothing anywhere.
class NullRichPresenceClient final : public RichPresenceClient {
public:
    void SetPresence(const Presence&) override {}
    void Dispose() override {}
};

} // namespace Veltor::Common
