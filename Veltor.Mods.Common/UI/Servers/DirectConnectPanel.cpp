/*
 * Reads a host and port from two inputs and hands them to the connecting window, with callbacks
 * that decide what happens to this one. A successful join closes this window and then runs the
 * caller's action; an abort does nothing, which leaves this window in place. An endpoint given at
 * construction takes the same path from a queued task, without touching the saved server. That
 * task can outlive the panel, so both share a flag that the destructor clears.
 */
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

// The abort of every join from this window: back to the window.
const JoinAction& DirectConnectDoNothing() {
    // A single static instance, so the returned reference stays valid for any caller.
    static const JoinAction nothing = [] {};
    return nothing;
}

// Closes this window (the top one once the connecting window is gone),
// then runs the caller's action.
JoinAction DirectConnectClosing(JoinAction onConnected) {
    return [onConnected = std::move(onConnected)] {
        // Copied to the stack first, so that the action can still be called if closing the window
        // destroys this closure.
        JoinAction connected = onConnected;
        WidgetRoot::Instance().CloseWindow();
        if (connected) connected();
    };
}

// An address literal is typed bracketed so that its colons do not read as
// the port's; the endpoint takes the bare address.
std::string DirectConnectEndpointHost(const std::string& host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

} // namespace

DirectConnectPanel::DirectConnectPanel(WidgetNode& widget, JoinAction onExit, JoinAction onConnected,
                                       std::optional<EndpointList> endpoint)
    : onConnected_(std::move(onConnected)), host_(&RequireJoinChild<TextInputControl>(widget, HostInputId)),
      port_(&RequireJoinChild<TextInputControl>(widget, PortInputId)) {
    ClickableControl& join = RequireJoinChild<ClickableControl>(widget, JoinButtonId);
    ClickableControl& back = RequireJoinChild<ClickableControl>(widget, ServerJoinIds::BackButton);

    // Without settings the text is empty, has no separator and so yields the default host and
    // port.
    const std::string lastServer = HasSettings() ? CurrentSettings().Player.LastServer : std::string();
    auto [host, port] = SplitLastServer(lastServer);
    host_->SetText(host);
    port_->SetText(port);

    join.IsDisabled = [host = host_] { return host->Text().empty(); };
    join.SetClickAction([this] { Join(); });
    back.SetClickAction([onExit = std::move(onExit)] {
        // Closing destroys this button and the action with it.
        JoinAction exit = onExit;
        WidgetRoot::Instance().CloseWindow();
        if (exit) exit();
    });

    if (endpoint) {
        widget.Visible = false;
        // Queued so that no window is opened from inside this constructor. The task owns copies of
        // the endpoint and the action and does not capture the panel; the widget pointer is used
        // only while the flag says the panel still exists.
        QueueForNextTick([target = std::move(*endpoint), connected = onConnected_, shown = &widget, live = live_] {
            ConnectingPanel::OpenPanelWithCallback(target, std::string(), DirectConnectClosing(connected),
                                                   DirectConnectDoNothing());
            if (*live) shown->Visible = true;
        });
    }
}

DirectConnectPanel::~DirectConnectPanel() { *live_ = false; }

std::pair<std::string, std::string> DirectConnectPanel::SplitLastServer(std::string_view lastServer) {
    // The last separator is the one that counts, so a bracketed address keeps its own colons:
    // "[::1]:1234" splits into "[::1]" and "1234".
    const std::size_t colon = lastServer.rfind(PlayerSettings::LastServerSeparator);
    if (colon == std::string_view::npos) return {std::string(DefaultHost), std::string(DefaultPort)};
    return {std::string(lastServer.substr(0, colon)), std::string(lastServer.substr(colon + 1))};
}

int32_t DirectConnectPanel::PortOrFallback(std::string_view text) {
    int32_t port = 0;
    // "70000" parses but is out of range, and "abc" does not parse; both give 1234.
    if (!InvariantText::TryParseInt32(text, port) || port < 1 || port > 65535) return FallbackPort;
    return port;
}

void DirectConnectPanel::Join() {
    const std::string host = host_->Text();
    // The button is disabled for an empty host as well; this check keeps one out of the settings
    // and the endpoint whatever the caller.
    if (host.empty()) return;
    const int32_t port = PortOrFallback(port_->Text());
    if (HasSettings()) {
        UserSettings& settings = CurrentSettings();
        // Saved before the join starts, so the server is remembered even if the join fails. The
        // host is stored as typed, brackets included, which SplitLastServer needs to restore it;
        // the port is stored after the fallback, so a bad port text comes back as 1234.
        settings.Player.LastServer = fmt::format("{}{}{}", host, PlayerSettings::LastServerSeparator, port);
        settings.Save();
    }
    // Only here are the brackets taken off: "[::1]" is joined as "::1", while a host name passes
    // unchanged.
    ConnectingPanel::OpenPanelWithCallback(EndpointList::CreateSingle(DirectConnectEndpointHost(host), port),
                                           std::string(), DirectConnectClosing(onConnected_), DirectConnectDoNothing());
}

const TypeInfo& DirectConnectPanel::StaticType() {
    // The keys follow the order of Create's parameters, with the optional endpoint last.
    static const TypeInfo& info =
        TypeInfo::Describe<DirectConnectPanel>("DirectConnectPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OnExitArgument, OnConnectedArgument, EndpointArgument},
                         &DirectConnectPanel::Create);
    return info;
}

} // namespace Veltor::Common
