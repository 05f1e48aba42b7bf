/*
 * Fills the failure window once, in the constructor, and then drives it through callbacks. The
 * manager and the connection are read there for the title, the reason and the prompt, and those
 * texts stay fixed; the password row's visibility and the buttons' disabled state are functions
 * that read the current state on each call. Clicks and the input's keys lead to Abort, Quit or
 * Retry, and Abort and Retry close the window before they run the caller's action. Tick shifts the
 * layout once, when the password input becomes visible.
 */
#include "Veltor.Mods.Common/UI/Servers/ConnectionFailedPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <optional>
#include <utility>

namespace Veltor::Common {

namespace {

// The text is moved into the closure, so a label keeps what was localized at construction even if
// the manager's or the connection's error changes later.
std::function<std::optional<std::string>()> FailedPanelText(std::string text) {
    return [text = std::move(text)]() { return std::optional<std::string>(text); };
}

} // namespace

ConnectionFailedPanel::ConnectionFailedPanel(WidgetNode& widget, FrameCommandManager& manager,
                                             FrameConnection& connection, std::string password, JoinAction onAbort,
                                             JoinAction onQuit, JoinRetryAction onRetry)
    : widget_(&widget), manager_(&manager), password_(std::move(password)), onAbort_(std::move(onAbort)),
      onQuit_(std::move(onQuit)), onRetry_(std::move(onRetry)),
      abort_(&RequireJoinChild<ClickableControl>(widget, ServerJoinIds::AbortButton)),
      retry_(&RequireJoinChild<ClickableControl>(widget, RetryButtonId)),
      reason_(&RequireJoinChild<TextLabelControl>(widget, ServerJoinIds::DescriptionLabel)),
      passwordInput_(&RequireJoinChild<TextInputControl>(widget, PasswordInputId)),
      background_(widget.GetById(BackgroundId)) {
    ClickableControl& quit = RequireJoinChild<ClickableControl>(widget, QuitButtonId);
    TextLabelControl& title = RequireJoinChild<TextLabelControl>(widget, ServerJoinIds::TitleLabel);
    TextLabelControl& prompt = RequireJoinChild<TextLabelControl>(widget, PasswordPromptId);
    WidgetNode& caption = RequireJoinChild<WidgetNode>(widget, PasswordCaptionId);

    // A connection of another type gives an empty title target and no error text.
    const auto* joinable = dynamic_cast<const JoinableConnection*>(&connection);
    const std::string target = joinable != nullptr ? joinable->Endpoints().ToString() : std::string();
    // Only a match under way has a network frame: its connection got
    // through and was lost later.
    const bool lost = manager.IsGameRunning();
    title.TextSource = FailedPanelText(LocalizeText(lost ? LostTitleKey : TitleKey, {TitleTargetArgument, target}));
    std::optional<std::string> errorText = joinable != nullptr ? joinable->ErrorText() : std::nullopt;
    // Judged here, before the text is moved into the label below. A missing error text counts as
    // ended by the host, so a lost game without one reads as the host having left.
    const bool hostEnded = !errorText || *errorText == NetworkConnection::ConnectionEndedText;
    // The order sets the priority: a server error wins even for a lost game, and a lost game whose
    // error text differs from the ended text shows that text.
    if (manager.ServerError())
        reason_->TextSource = FailedPanelText(LocalizeText(*manager.ServerError()));
    else if (lost && hostEnded)
        reason_->TextSource = FailedPanelText(LocalizeText(HostLeftKey));
    else if (errorText)
        reason_->TextSource = FailedPanelText(std::move(*errorText));
    else
        reason_->TextSource = FailedPanelText(LocalizeText(DefaultReasonKey));
    if (lost) {
        // No password would bring the game back.
        prompt.TextSource = FailedPanelText(std::string());
        prompt.IsVisible = [] { return false; };
    } else {
        prompt.TextSource =
            FailedPanelText(LocalizeText(manager.PasswordRejected() ? PasswordRequiredKey : PasswordNotRequiredKey));
    }

    auto quitting = [this] { return quitting_; };
    const bool hasAbort = static_cast<bool>(onAbort_);
    const bool hasQuit = static_cast<bool>(onQuit_);
    const bool hasRetry = static_cast<bool>(onRetry_);
    abort_->IsVisible = [hasAbort] { return hasAbort; };
    quit.IsVisible = [hasQuit] { return hasQuit; };
    retry_->IsVisible = [hasRetry] { return hasRetry; };
    abort_->IsDisabled = quitting;
    quit.IsDisabled = quitting;
    retry_->IsDisabled = quitting;
    abort_->SetClickAction([this] { Abort(); });
    quit.SetClickAction([this] { Quit(); });
    retry_->SetClickAction([this] { Retry(); });

    // Asked anew on each call, so the row appears as soon as the manager reports a rejected
    // password. The caption, Tick and Retry all go by this same answer.
    passwordInput_->IsVisible = [manager = manager_] { return manager->PasswordRejected(); };
    caption.IsVisible = [input = passwordInput_] { return input->IsVisible(); };
    passwordInput_->OnEnterKey = [this](const KeyboardInput&) {
        Retry();
        return true;
    };
    passwordInput_->OnEscapeKey = [this](const KeyboardInput&) {
        Abort();
        return true;
    };
    // Only a shown field takes the keys: a hidden one with the focus would
    // swallow them all, Escape among them.
    if (passwordInput_->IsShown()) passwordInput_->TakeKeyboardFocus();
}

// Quit holds a second reference to this flag and can still read it once the panel is gone.
ConnectionFailedPanel::~ConnectionFailedPanel() { *live_ = false; }

void ConnectionFailedPanel::Abort() {
    // Closing the window disposes this panel: the action is copied first.
    JoinAction onAbort = onAbort_;
    WidgetRoot::Instance().CloseWindow();
    if (onAbort) onAbort();
}

// The action may destroy the panel, so it runs from a local copy, and quitting_ is written only if
// the destructor has not cleared the flag meanwhile.
void ConnectionFailedPanel::Quit() {
    std::shared_ptr<bool> live = live_;
    JoinAction onQuit = onQuit_;
    if (onQuit) onQuit();
    if (*live) quitting_ = true;
}

// Password and action are copied to locals before the window closes, because closing it disposes
// the panel that owns them. With the input hidden, the password given at construction is passed on
// again.
void ConnectionFailedPanel::Retry() {
    // The hidden input's text is not a password anyone typed for this server.
    std::string password = passwordInput_->IsVisible() ? passwordInput_->Text() : password_;
    JoinRetryAction onRetry = onRetry_;
    WidgetRoot::Instance().CloseWindow();
    if (onRetry) onRetry(password);
}

void ConnectionFailedPanel::Tick() {
    if (layoutAdjusted_ || !passwordInput_->IsVisible()) return;
    // The distance from the reason label down to the input is the growth. With the input at Y 150
    // and the reason at 120, d is 30: both buttons move down 30, panel and background grow by 30,
    // and the panel moves up 15 so that its centre stays in place.
    const int32_t d = passwordInput_->Bounds.Y - reason_->Bounds.Y;
    abort_->Bounds.Y += d;
    retry_->Bounds.Y += d;
    widget_->Bounds.Height += d;
    widget_->Bounds.Y -= d / 2;
    if (background_ != nullptr) background_->Bounds.Height += d;
    // Without this flag each later tick would add d again.
    layoutAdjusted_ = true;
}

const TypeInfo& ConnectionFailedPanel::StaticType() {
    // Described once, on the first call. The keys stand in the order of Create's parameters, so
    // the two lists have to change together.
    static const TypeInfo& info =
        TypeInfo::Describe<ConnectionFailedPanel>("ConnectionFailedPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ServerJoinIds::Manager, ServerJoinIds::Connection,
                          ServerJoinIds::Password, ServerJoinIds::OnAbort, ServerJoinIds::OnQuit,
                          ServerJoinIds::OnRetry},
                         &ConnectionFailedPanel::Create);
    return info;
}

} // namespace Veltor::Common
