#pragma once

// The multiplayer window: the game server list, whose join this window
// carries out, and the ways to direct connect and to create a server.
// Opened with a direct-connect endpoint it stays hidden for one tick and
// then opens the direct-connect window for it. Every way into the game
// lobby closes this window, and leaving the lobby opens a fresh one with
// the same start and exit actions. Game thread only.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GameListing;
class MapCacheEntry;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MultiplayerMenuPanel final : public WidgetLogic {
public:
    using Action = std::function<void()>;
    using Server = std::shared_ptr<const GameListing>;
    using JoinServer = std::function<void(const Server&)>;

    // What the panel reaches outside its window; Create fills it from the
    // loaded content and the engine.
    struct Services {
        // The embedded server list, told whom to hand a join.
        std::function<std::unique_ptr<WidgetLogic>(WidgetNode& widget, JoinServer join)> MakeServerList;
        std::function<std::vector<MapCacheEntry*>()> MapEntries;
        // Joins the target with the password: on-connect, on-abort.
        std::function<void(const EndpointList&, const std::string&, Action, Action)> Connect;
        // Opens a window with the shown world, the manager and the
        // presenter added to the arguments.
        std::function<void(std::string_view, const WidgetArgs&)> OpenGameWindow;
        Action Disconnect;
        // Tells the presence service the player is in the menus.
        Action ReportMenus;
    };

    static constexpr std::string_view DirectConnectButtonId = "DIRECTCONNECT_BUTTON";
    static constexpr std::string_view CreateServerButtonId = "CREATE_BUTTON";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";

    static constexpr std::string_view WindowId = "MULTIPLAYER_PANEL";
    static constexpr std::string_view DirectConnectWindowId = "DIRECTCONNECT_PANEL";
    static constexpr std::string_view ServerCreationWindowId = "MULTIPLAYER_CREATESERVER_PANEL";

    static constexpr std::string_view StartArgument = "onStart";
    static constexpr std::string_view ExitArgument = "onExit";
    // A std::optional<EndpointList>; none for no direct connection.
    static constexpr std::string_view EndpointArgument = "directEndpoint";

    // Maps carrying this visibility bit cannot be hosted from here.
    static constexpr uint32_t HiddenFromHostingFlag = 2;
    static constexpr std::string_view JoinLogPrefix = "Could not join the server at ";
    static constexpr std::string_view JoinLogSuffix = ": its address does not parse.";

    // The lookup error for a missing direct-connect, create or back button;
    // the server list's errors.
    MultiplayerMenuPanel(WidgetNode& widget, Services services, Action onStart, Action onExit,
                         std::optional<EndpointList> endpoint);
    ~MultiplayerMenuPanel() override;
    MultiplayerMenuPanel(const MultiplayerMenuPanel&) = delete;
    MultiplayerMenuPanel& operator=(const MultiplayerMenuPanel&) = delete;

    static std::unique_ptr<MultiplayerMenuPanel> Create(WidgetNode& widget, const Action& onStart, const Action& onExit,
                                                        const std::optional<EndpointList>& endpoint);

    // Closes this window and opens the network lobby.
    void OpenLobby();
    // Nothing for no server or one that cannot be joined; an address that
    // does not parse is logged.
    void Join(const Server& server);
    // The lobby's exit: a new multiplayer window, the connection left, the
    // presence back in the menus.
    void ReturnFromLobby();
    // True unless some map lacks the hidden-from-hosting bit.
    static bool CreationDisabled(const std::vector<MapCacheEntry*>& maps);

    using WidgetLogic::Dispose;
    WidgetLogic* ServerList() const noexcept { return serverBrowser_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // What the lobby's exit keeps after this window is gone.
    struct Shared {
        Services Reach;
        Action OnStart;
        Action OnExit;
    };
    static void OpenLobbyFrom(const std::shared_ptr<const Shared>& shared);
    static void ReturnFromLobbyTo(const std::shared_ptr<const Shared>& shared);

    std::shared_ptr<const Shared> shared_;
    std::unique_ptr<WidgetLogic> serverBrowser_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
