#pragma once

// The connecting window's logic and the one way into a server join:
// OpenPanelWithCallback starts the network game and opens the window, which
// waits for the connection. Once connected it closes and runs on-connect;
// when the connection fails it closes and opens the connection-failed
// window (the content-switch window while a server of other content is
// being joined), whose retry comes back to OpenPanelWithCallback. So a join
// is one loop: start, wait, fail, retry with another password.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class FrameConnection;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ConnectingPanel final : public WidgetLogic {
public:
    // Argument: ServerJoinIds::Target, the target's text.
    static constexpr std::string_view ConnectingTextKey = "label-connecting-to-endpoint";

    // Starts a recorded network game to the target with the password (the
    // empty text for none) and opens the connecting window with the target,
    // the two actions and a retry that joins the same target again with the
    // password it is given. The window.
    static std::shared_ptr<WidgetNode> OpenPanelWithCallback(const EndpointList& target, const std::string& password,
                                                             JoinAction onConnect, JoinAction onAbort);
    // Opens the window that tells why the connection failed (the
    // content-switch window while a server of other content is being
    // joined), with abort and retry and no quit.
    static void OpenFailureWindow(FrameCommandManager* manager, FrameConnection* connection,
                                  const std::optional<std::string>& password, JoinAction onAbort,
                                  JoinRetryAction onRetry);

    // NullReferenceError for a missing abort button or connecting label.
    ConnectingPanel(WidgetNode& widget, const EndpointList& target, JoinAction onConnect, JoinAction onAbort,
                    JoinRetryAction onRetry);
    ~ConnectingPanel() override;
    ConnectingPanel(const ConnectingPanel&) = delete;
    ConnectingPanel& operator=(const ConnectingPanel&) = delete;

    static std::unique_ptr<ConnectingPanel> Create(WidgetNode& widget, const EndpointList& target,
                                                   const JoinAction& onConnect, const JoinAction& onAbort,
                                                   const JoinRetryAction& onRetry) {
        return std::make_unique<ConnectingPanel>(widget, target, onConnect, onAbort, onRetry);
    }

    // Connected (3): closes, then on-connect. Not connected (1): closes,
    // then opens a failure window with the manager, the connection, the
    // password, on-abort, no quit action and the retry. Any other state
    // changes nothing. NullReferenceError for a null connection.
    void OnConnectionStateChanged(FrameCommandManager* manager, const std::optional<std::string>& password,
                                  FrameConnection* connection);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Also drops the state handler, so that a window closed by other means
    // (every window at once) leaves nothing behind that reaches this panel.
    void Dispose(bool disposing) override;

private:
    // Drops the state handler, then closes the top window (this one).
    void Close();
    void Unsubscribe();

    JoinAction onConnect_;
    JoinAction onAbort_;
    JoinRetryAction onRetry_;
    std::optional<EventHandlerId> handler_;
    // Cleared on dispose: a handler list taken before the removal may
    // still call the handler once.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
