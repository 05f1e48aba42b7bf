#pragma once

// Tells the user's desktop chat client what the user is doing (menus, a
// lobby with its players, watching, playing) and lets friends join a lobby.
// Off by default: without the user's consent the service has no client and
// every call does nothing. The client and the hand-over of a join to the
// game thread's next logic step are given by whoever builds the service.
//
// It is one of the mod's global data sections: the manifest makes it from a
// top-level "RichPresenceService" section with the options the application
// configured, and GetShared takes it from there on first use.
//
// Game thread only.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Mods.Common/UI/JoinSecret.h"
#include "Veltor.Mods.Common/UI/RichPresenceClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class ContentManifest;
class TextNode;
}

namespace Veltor::Common {

enum class PresenceState : int32_t {
    MainMenu = 1,
    BrowsingServers = 2,
    InSkirmishSetup = 3,
    InLobby = 4,
    InMatch = 5,
    InSkirmish = 6,
    WatchingReplay = 7,
    InMissionEditor = 8,
    InMission = 9,
};

struct RichPresenceOptions {
    // The user's consent; nothing is created or sent without it.
    bool Enabled = false;
    // Builds the client for the application id; null gives no client.
    std::function<std::unique_ptr<RichPresenceClient>(const std::string& applicationId)> CreateClient;
    // Runs an action after the current logic step on the game thread.
    std::function<void(std::function<void()>)> RunAfterLogicStep;
    // Joins the game a friend's secret names.
    std::function<void(const JoinSecret&)> JoinGame;
    // The mod's web link shown on the button of the menu states.
    std::string LinkText;
    // Fresh party identifiers and the current time; defaults are random and
    // the system clock.
    std::function<std::string()> NewPartyId;
    std::function<int64_t()> Now;
};

class RichPresenceService : public ContentSection {
public:
    static constexpr const char* DefaultTooltip = "Veltor";
    static constexpr const char* LargeImageKey = "veltor-logo";
    static constexpr const char* ButtonLabel = "Visit the website";

    // Fields from the node (may be null: the defaults stay), then the client
    // when the options allow one; the client is sent an empty presence.
    RichPresenceService(const TextNode* node, RichPresenceOptions options);
    ~RichPresenceService() override;

    std::string ApplicationId;
    std::string Tooltip = DefaultTooltip;

    bool HasClient() const noexcept { return client_ != nullptr; }
    PresenceState CurrentState() const noexcept { return static_cast<PresenceState>(currentState_); }

    // Nothing without a client or for the state already shown;
    // ArgumentOutOfRangeError for a state outside 1..8.
    void UpdateState(PresenceState state, const std::string& details, const std::string& secret,
                     std::optional<int32_t> partySize, std::optional<int32_t> partyMax);
    void UpdatePlayers(int32_t players, int32_t slots);
    void UpdateDetails(const std::string& details);

    // From the client: every request is accepted.
    bool OnJoinRequested() const { return true; }
    // From the client: only in the main menu; a malformed secret is logged
    // and ignored, a sound one is joined after the current logic step.
    void OnJoin(const std::string& secret);

    // Disposes the client and, for the shared instance, lets it go (the
    // manifest disposes its sections when the content goes).
    void Dispose() override;

    // What sections made from the manifest are built with, and the mod's
    // global data GetShared reads (none: nothing is found there).
    static void Configure(RichPresenceOptions options, std::function<const ContentManifest*()> globalData);
    // The manifest's way of making the section.
    static std::unique_ptr<RichPresenceService> FromNode(const TextNode& node);

    // The shared instance: the one installed or found before and not
    // disposed; else, while the user allows the integration, the mod's
    // global data section, which is kept; else none.
    static RichPresenceService* GetShared();
    static void InstallShared(std::shared_ptr<RichPresenceService> service);
    static void SetState(PresenceState state, const std::string& details, const std::string& secret = {},
                         std::optional<int32_t> partySize = {}, std::optional<int32_t> partyMax = {});
    static void SetPlayers(int32_t players, int32_t slots);
    static void SetDetails(const std::string& details);

    // The fixed line of a state.
    static const char* StateText(PresenceState state);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Send();

    RichPresenceOptions options_;
    std::unique_ptr<RichPresenceClient> client_;
    Presence presence_;
    int32_t currentState_ = 0;
};

} // namespace Veltor::Common
