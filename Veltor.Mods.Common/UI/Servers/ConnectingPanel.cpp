/*
 * Starts a network game, shows a window while the connection is being made and leaves that window
 * in one of three ways: connected, failed or aborted by the user. The panel learns of the outcome
 * through the application's ConnectionStateChanged event, not by asking the connection. Each way
 * out copies the actions it still needs, closes the window, which disposes the panel, and only
 * then runs them. A retry from the failure window starts again at OpenPanelWithCallback with the
 * same target and actions.
 */
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/ExternalContentReference.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <utility>

namespace Veltor::Common {

std::shared_ptr<WidgetNode> ConnectingPanel::OpenPanelWithCallback(const EndpointList& target,
                                                                   const std::string& password, JoinAction onConnect,
                                                                   JoinAction onAbort) {
    FrameCommandManager& manager = StartNetworkGame(target, password, true);
    // Captures its own copies, and must do so before the two actions are moved into the arguments
    // below; otherwise a retry would carry empty actions.
    JoinRetryAction retry = [target, onConnect, onAbort](const std::string& newPassword) {
        OpenPanelWithCallback(target, newPassword, onConnect, onAbort);
    };
    WidgetArgs args;
    args.Set(std::string(ServerJoinIds::Target), target);
    args.Set(std::string(ServerJoinIds::OnConnect), std::move(onConnect));
    args.Set(std::string(ServerJoinIds::OnAbort), std::move(onAbort));
    args.Set(std::string(ServerJoinIds::OnRetry), std::move(retry));
    std::shared_ptr<WidgetNode> window = WidgetRoot::Instance().OpenWindow(ServerJoinIds::ConnectingWindow, args);
    // The start tells its state before the window listens: a host that
    // answered (or refused) while the game was being started, as a busy
    // machine lets it, would leave the window waiting for a change that
    // already came. It hears that state now.
    if (const auto* joinable = dynamic_cast<const JoinableConnection*>(&manager.Connection());
        joinable != nullptr && joinable->State() != ConnectionState::Connecting)
        ApplicationCore::ConnectionStateChanged().Raise(&manager, std::optional<std::string>(password),
                                                        &manager.Connection());
    return window;
}

ConnectingPanel::ConnectingPanel(WidgetNode& widget, const EndpointList& target, JoinAction onConnect,
                                 JoinAction onAbort, JoinRetryAction onRetry)
    : onConnect_(std::move(onConnect)), onAbort_(std::move(onAbort)), onRetry_(std::move(onRetry)) {
    // Both children are looked up before the handler is added. A throw here leaves no subscription
    // behind, which matters because the destructor doesn't run for an object whose constructor
    // failed.
    ClickableControl& abort = RequireJoinChild<ClickableControl>(widget, ServerJoinIds::AbortButton);
    TextLabelControl& label = RequireJoinChild<TextLabelControl>(widget, ServerJoinIds::DescriptionLabel);
    // The handler holds its own reference to the flag, so the flag can be read even after the
    // panel is destroyed. It has to be tested before anything is reached through this.
    handler_ = ApplicationCore::ConnectionStateChanged().Add(
        [this, live = live_](FrameCommandManager* manager, const std::optional<std::string>& password,
                             FrameConnection* connection) {
            if (*live) OnConnectionStateChanged(manager, password, connection);
        });
    abort.SetClickAction([this] {
        // Copied to a local because Close disposes the panel, and the member may be gone by the
        // time the action runs.
        JoinAction onAbort = onAbort_;
        Close();
        if (onAbort) onAbort();
    });
    // Made once: the target does not change while the window is open.
    label.TextSource = [text = LocalizeText(ConnectingTextKey, {ServerJoinIds::Target, target.ToString()})]() {
        return std::optional<std::string>(text);
    };
}

ConnectingPanel::~ConnectingPanel() { Unsubscribe(); }

void ConnectingPanel::OnConnectionStateChanged(FrameCommandManager* manager, const std::optional<std::string>& password,
                                               FrameConnection* connection) {
    if (connection == nullptr) throw NullReferenceError("A connection state change names no connection.");
    const auto* joinable = dynamic_cast<const JoinableConnection*>(connection);
    // Connections that can't be joined have no state to wait for, so their events are ignored and
    // the window stays open.
    if (joinable == nullptr) return;
    const ConnectionState state = joinable->State();
    if (state == ConnectionState::Connected) {
        // Closing disposes this panel: what runs afterwards is copied first.
        JoinAction onConnect = onConnect_;
        Close();
        if (onConnect) onConnect();
    } else if (state == ConnectionState::NotConnected) {
        // Both actions are taken out before closing, as they are handed on to the failure window.
        // That window opens after this one has closed, since Close closes whichever window is on
        // top.
        JoinAction onAbort = onAbort_;
        JoinRetryAction onRetry = onRetry_;
        Close();
        OpenFailureWindow(manager, connection, password, std::move(onAbort), std::move(onRetry));
    }
}

void ConnectingPanel::OpenFailureWindow(FrameCommandManager* manager, FrameConnection* connection,
                                        const std::optional<std::string>& password, JoinAction onAbort,
                                        JoinRetryAction onRetry) {
    WidgetArgs args;
    args.Set(std::string(ServerJoinIds::Manager), manager);
    args.Set(std::string(ServerJoinIds::Connection), connection);
    // An absent password is passed as the empty text, the same form a join without a password
    // starts with.
    args.Set(std::string(ServerJoinIds::Password), password.value_or(std::string()));
    args.Set(std::string(ServerJoinIds::OnAbort), std::move(onAbort));
    // The empty action is passed explicitly, so the window finds the argument but has nothing to
    // run for it.
    args.Set(std::string(ServerJoinIds::OnQuit), JoinAction());
    args.Set(std::string(ServerJoinIds::OnRetry), std::move(onRetry));
    // Both windows get the same arguments; only the window's id depends on whether other content
    // is being joined.
    const bool otherContent = CurrentExternalContent() != nullptr;
    WidgetRoot::Instance().OpenWindow(
        otherContent ? ServerJoinIds::ContentSwitchWindow : ServerJoinIds::ConnectionFailedWindow, args);
}

void ConnectingPanel::Dispose(bool disposing) {
    Unsubscribe();
    WidgetLogic::Dispose(disposing);
}

void ConnectingPanel::Close() {
    // Unsubscribes first, so a state change raised while the window closes can't enter this panel
    // again.
    Unsubscribe();
    WidgetRoot::Instance().CloseWindow();
}

// Can be called repeatedly, as Close, Dispose and the destructor all do: after the first call the
// handler id is empty and nothing is removed. The flag is cleared before the removal, so a handler
// call already under way finds it false.
void ConnectingPanel::Unsubscribe() {
    *live_ = false;
    if (handler_) ApplicationCore::ConnectionStateChanged().Remove(*handler_);
    handler_.reset();
}

const TypeInfo& ConnectingPanel::StaticType() {
    // The argument names stand in the order of Create's parameters. All but the widget are the
    // ones OpenPanelWithCallback sets, so a new parameter has to be added in both places.
    static const TypeInfo& info =
        TypeInfo::Describe<ConnectingPanel>("ConnectingPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ServerJoinIds::Target, ServerJoinIds::OnConnect,
                          ServerJoinIds::OnAbort, ServerJoinIds::OnRetry},
                         &ConnectingPanel::Create);
    return info;
}

} // namespace Veltor::Common
