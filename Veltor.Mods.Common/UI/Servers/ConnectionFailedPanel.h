#pragma once

// The window that tells why joining a server failed and offers abort, quit
// and retry. The reason is the server's error key when it sent one, else
// the connection's own error text, else a default text. While the server
// asks for a password a password row shows (Enter retries with it, Escape
// aborts), and the first time it shows the panel grows by the row's height
// and keeps its buttons below it. Quit leaves the window open with every
// button disabled so that the quit action finishes unbothered. A connection
// that ends while its game runs was not a failed join: the window says the
// connection was lost, and that the host left when the host closed it, and
// asks nothing about passwords.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class FrameConnection;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class TextInputControl;
class TextLabelControl;

class ConnectionFailedPanel final : public WidgetLogic {
public:
    static constexpr std::string_view QuitButtonId = "QUIT_BUTTON";
    static constexpr std::string_view RetryButtonId = "RETRY_BUTTON";
    static constexpr std::string_view PasswordPromptId = "PASSWORD_PROMPT";
    static constexpr std::string_view PasswordInputId = "PASSWORD";
    static constexpr std::string_view PasswordCaptionId = "PASSWORD_CAPTION";
    // Optional: grows with the panel.
    static constexpr std::string_view BackgroundId = "BACKGROUND";

    // Argument TitleTargetArgument: the connection's endpoints.
    static constexpr std::string_view TitleKey = "label-connection-failed-title";
    static constexpr std::string_view TitleTargetArgument = "target";
    static constexpr std::string_view DefaultReasonKey = "label-connection-failed-default";
    static constexpr std::string_view PasswordRequiredKey = "label-connection-password-required";
    static constexpr std::string_view PasswordNotRequiredKey = "label-connection-password-not-required";
    // The game was running: the title (argument TitleTargetArgument), and
    // the reason when the host ended the connection or none is known.
    static constexpr std::string_view LostTitleKey = "label-connection-lost-title";
    static constexpr std::string_view HostLeftKey = "label-connection-lost-host-left";

    // NullReferenceError for a missing button, label, password input or
    // caption. Absent actions hide their buttons.
    ConnectionFailedPanel(WidgetNode& widget, FrameCommandManager& manager, FrameConnection& connection,
                          std::string password, JoinAction onAbort, JoinAction onQuit, JoinRetryAction onRetry);
    ~ConnectionFailedPanel() override;
    ConnectionFailedPanel(const ConnectionFailedPanel&) = delete;
    ConnectionFailedPanel& operator=(const ConnectionFailedPanel&) = delete;

    static std::unique_ptr<ConnectionFailedPanel> Create(WidgetNode& widget, FrameCommandManager& manager,
                                                         FrameConnection& connection, const std::string& password,
                                                         const JoinAction& onAbort, const JoinAction& onQuit,
                                                         const JoinRetryAction& onRetry) {
        return std::make_unique<ConnectionFailedPanel>(widget, manager, connection, password, onAbort, onQuit, onRetry);
    }

    // The layout step, once, when the password row first shows.
    void Tick() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Abort();
    void Quit();
    void Retry();

    WidgetNode* widget_;
    FrameCommandManager* manager_;
    std::string password_;
    JoinAction onAbort_;
    JoinAction onQuit_;
    JoinRetryAction onRetry_;
    ClickableControl* abort_;
    ClickableControl* retry_;
    TextLabelControl* reason_;
    TextInputControl* passwordInput_;
    WidgetNode* background_;
    bool layoutAdjusted_ = false;
    bool quitting_ = false;
    // Cleared when the panel goes: the quit action may close the window.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
