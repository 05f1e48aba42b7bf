/*
 * Wires a multiplayer window's buttons, server list and lobby transitions together. Create fills a
 * Services record with calls into the engine, and the constructor stores it with the start and
 * exit actions in one shared record. Joining a listed server, connecting directly and creating a
 * server all hand on a callback that ends in OpenLobbyFrom, which closes this window and opens the
 * lobby. The lobby's exit action leads to ReturnFromLobbyTo, which opens a window again from the
 * same record. These callbacks hold the record and not the panel, because they run when the panel
 * may already be gone.
 */
#include "Veltor.Mods.Common/ServerList/MultiplayerMenuPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/UI/Servers/ServerCreationPanel.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace MultiplayerMenuPanelDetail {

// A callable that is present but does nothing. Calling an empty std::function would throw
// std::bad_function_call, so receivers get this one and need no check.
const std::function<void()>& DoNothing() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

// The endpoint goes in as std::optional<EndpointList> even when it has no value. std::any matches
// on the exact type, so a reader has to ask for the optional and not for a bare EndpointList.
WidgetArgs DirectConnectArguments(std::function<void()> openLobby, std::optional<EndpointList> endpoint) {
    WidgetArgs args;
    args.Set(std::string(DirectConnectPanel::OnConnectedArgument), std::any(std::move(openLobby)));
    args.Set(std::string(DirectConnectPanel::OnExitArgument), std::any(DoNothing()));
    args.Set(std::string(DirectConnectPanel::EndpointArgument), std::any(std::move(endpoint)));
    return args;
}

} // namespace MultiplayerMenuPanelDetail

MultiplayerMenuPanel::MultiplayerMenuPanel(WidgetNode& widget, Services services, Action onStart, Action onExit,
                                           std::optional<EndpointList> endpoint) {
    using MultiplayerMenuPanelDetail::DirectConnectArguments;
    auto shared = std::make_shared<Shared>();
    shared->Reach = std::move(services);
    shared->OnStart = std::move(onStart);
    shared->OnExit = std::move(onExit);
    // Set before the server list is made, because the list's join callback reaches Join, which
    // reads shared_.
    shared_ = shared;
    if (shared_->Reach.MakeServerList)
        serverBrowser_ = shared_->Reach.MakeServerList(widget, [this](const Server& server) { Join(server); });

    // Captures the record by value instead of this, so the copies given to other windows stay
    // usable after the panel is destroyed.
    const std::function<void()> openLobby = [shared = shared_] { OpenLobbyFrom(shared); };

    widget.GetByIdOrFail<ClickableControl>(DirectConnectButtonId).SetClickAction([openLobby] {
        WidgetArgs args = DirectConnectArguments(openLobby, std::nullopt);
        WidgetRoot::Instance().OpenWindow(DirectConnectWindowId, args);
    });

    auto& create = widget.GetByIdOrFail<ClickableControl>(CreateServerButtonId);
    create.SetClickAction([openLobby] {
        WidgetArgs args;
        args.Set(std::string(ServerCreationPanel::CreateArgument), std::any(openLobby));
        args.Set(std::string(ServerCreationPanel::ExitArgument), std::any(MultiplayerMenuPanelDetail::DoNothing()));
        WidgetRoot::Instance().OpenWindow(ServerCreationWindowId, args);
    });
    // Decided once: the maps do not change while the window is open.
    create.Disabled =
        CreationDisabled(shared_->Reach.MapEntries ? shared_->Reach.MapEntries() : std::vector<MapCacheEntry*>());

    widget.GetByIdOrFail<ClickableControl>(BackButtonId).SetClickAction([exit = shared_->OnExit] {
        // Closing the window destroys this button and the action with it.
        Action leave = exit;
        WidgetRoot::Instance().CloseWindow();
        if (leave) leave();
    });

    if (endpoint) {
        // With an endpoint given, the window stays hidden until the direct connect window has been
        // opened on the next tick, then becomes visible beneath that flow.
        widget.Visible = false;
        std::weak_ptr<WidgetNode> shown = widget.weak_from_this();
        QueueForNextTick([openLobby, target = std::move(*endpoint), shown, alive = std::weak_ptr<bool>(alive_)] {
            WidgetArgs args = DirectConnectArguments(openLobby, target);
            WidgetRoot::Instance().OpenWindow(DirectConnectWindowId, args);
            // The panel can be destroyed before the tick runs or while the other window opens. Its
            // destructor clears the flag and releases it, so a failed lock and a false value both
            // mean the widget is left alone.
            const std::shared_ptr<bool> live = alive.lock();
            if (live == nullptr || !*live) return;
            if (const std::shared_ptr<WidgetNode> window = shown.lock()) window->Visible = true;
        });
    }
}

MultiplayerMenuPanel::~MultiplayerMenuPanel() { *alive_ = false; }

std::unique_ptr<MultiplayerMenuPanel> MultiplayerMenuPanel::Create(WidgetNode& widget, const Action& onStart,
                                                                   const Action& onExit,
                                                                   const std::optional<EndpointList>& endpoint) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The multiplayer window needs loaded content.");
    Services services;
    // This lambda and the map one keep the raw content pointer. The constructor runs both, so the
    // content has to be alive at that point.
    services.MakeServerList = [content](WidgetNode& w, JoinServer join) -> std::unique_ptr<WidgetLogic> {
        return std::make_unique<ServerBrowserPanel>(w, ServerBrowserPanel::ServicesOf(*content), std::move(join));
    };
    services.MapEntries = [content] {
        auto* cache = dynamic_cast<MapCache*>(content->MapCache());
        return cache != nullptr ? cache->Entries() : std::vector<MapCacheEntry*>();
    };
    services.Connect = [](const EndpointList& target, const std::string& password, Action onConnected, Action onAbort) {
        ConnectingPanel::OpenPanelWithCallback(target, password, std::move(onConnected), std::move(onAbort));
    };
    services.OpenGameWindow = [](std::string_view id, const WidgetArgs& args) {
        ApplicationCore::OpenWindowWithArgs(id, args);
    };
    services.Disconnect = [] { ApplicationCore::EngineDisconnect(); };
    // Presence is reported only when a shared service exists; otherwise returning to the menus
    // skips it.
    services.ReportMenus = [] {
        if (RichPresenceService::GetShared() != nullptr) RichPresenceService::SetState(PresenceState::MainMenu, {});
    };
    return std::make_unique<MultiplayerMenuPanel>(widget, std::move(services), onStart, onExit, endpoint);
}

// True unless at least one map can be hosted. Null entries, entries without details and entries
// with the hidden flag do not count, so an empty list disables creation, while one hidden map plus
// one unflagged map enables it.
bool MultiplayerMenuPanel::CreationDisabled(const std::vector<MapCacheEntry*>& maps) {
    for (const MapCacheEntry* map : maps) {
        if (map == nullptr) continue;
        const std::shared_ptr<const MapEntryDetails> details = map->Details();
        if (details != nullptr && (details->Flags & HiddenFromHostingFlag) == 0) return false;
    }
    return true;
}

void MultiplayerMenuPanel::OpenLobby() { OpenLobbyFrom(shared_); }

void MultiplayerMenuPanel::OpenLobbyFrom(const std::shared_ptr<const Shared>& shared) {
    // Closing this window disposes the panel; the shared record stays.
    const std::shared_ptr<const Shared> kept = shared;
    WidgetRoot::Instance().CloseWindow();
    WidgetArgs args;
    args.Set(std::string(LobbyPanel::StartArgument), std::any(kept->OnStart));
    args.Set(std::string(LobbyPanel::ExitArgument), std::any(Action([kept] { ReturnFromLobbyTo(kept); })));
    args.Set(std::string(LobbyPanel::SkirmishArgument), std::any(false));
    if (kept->Reach.OpenGameWindow) kept->Reach.OpenGameWindow(LobbyPanel::WindowId, args);
}

void MultiplayerMenuPanel::ReturnFromLobby() { ReturnFromLobbyTo(shared_); }

void MultiplayerMenuPanel::ReturnFromLobbyTo(const std::shared_ptr<const Shared>& shared) {
    // The reference may point into the lobby's exit closure, which can be destroyed while this
    // runs. The local copy keeps the record alive to the last line.
    const std::shared_ptr<const Shared> kept = shared;
    WidgetArgs args;
    args.Set(std::string(StartArgument), std::any(kept->OnStart));
    args.Set(std::string(ExitArgument), std::any(kept->OnExit));
    // An empty endpoint makes the reopened window show at once instead of starting another direct
    // connection.
    args.Set(std::string(EndpointArgument), std::any(std::optional<EndpointList>()));
    WidgetRoot::Instance().OpenWindow(WindowId, args);
    if (kept->Reach.Disconnect) kept->Reach.Disconnect();
    if (kept->Reach.ReportMenus) kept->Reach.ReportMenus();
}

void MultiplayerMenuPanel::Join(const Server& server) {
    if (server == nullptr || !server->IsJoinable) return;
    // A server without an address yields an empty string, which goes through the same parse and
    // failure log as a malformed one.
    const std::string address = server->Address.value_or(std::string());
    std::optional<EndpointList> target;
    if (!EndpointList::TryParse(address, target) || !target) {
        WriteLogLine(LanDiscoveryProbe::LogChannel, fmt::format("{}{}{}", JoinLogPrefix, address, JoinLogSuffix));
        return;
    }
    const std::shared_ptr<const Shared> kept = shared_;
    // The password is passed empty and an abort does nothing, so this window stays as it is unless
    // the connection succeeds.
    if (kept->Reach.Connect)
        kept->Reach.Connect(
            *target, std::string(), [kept] { OpenLobbyFrom(kept); }, MultiplayerMenuPanelDetail::DoNothing());
}

void MultiplayerMenuPanel::Dispose(bool disposing) {
    // A call with disposing false returns before the flag is set, so a later call with true still
    // disposes the server list. Repeated calls have no effect.
    if (!disposing || disposed_) return;
    disposed_ = true;
    if (serverBrowser_ != nullptr) serverBrowser_->Dispose();
}

const TypeInfo& MultiplayerMenuPanel::StaticType() {
    // The argument names are listed in the order of Create's parameters: widget, start, exit,
    // endpoint. Both lists have to change together, as does ReturnFromLobbyTo, which fills the
    // last three by name.
    static const TypeInfo& info =
        TypeInfo::Describe<MultiplayerMenuPanel>("MultiplayerMenuPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, StartArgument, ExitArgument, EndpointArgument},
                         &MultiplayerMenuPanel::Create);
    return info;
}

} // namespace Veltor::Common
