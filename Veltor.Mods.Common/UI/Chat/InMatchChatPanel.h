#pragma once

// The chat of a running match. In overlay mode (the in-game view) a log of
// recent lines lies over the game and the chat window opens on one of two
// hotkeys, closing again after a line is sent, on Escape or with its close
// button; in menu mode (the chat tab of the match information window) the
// window is always shown and there is no overlay.
//
// The panel shows the engine lines (kind 0) and the chat of clients and
// named senders (kinds 3 and 4) of the notification log, drops the new lines
// of muted clients (ChatMuteSet), sends typed lines as chat to everyone or to
// the own team, hands lines that start with '/' to the world entity's chat
// filters (ChatNotificationComponent), completes words with Tab, and keeps
// the input disabled with a wait text while the host holds chat closed
// (the notification log's start time). Peers' lines are shown as plain text.
//
// Chat lines leave only as immediate chat commands through the command
// manager, with their audience in the data: 0 everyone, 0xFFFFFFFF the
// spectators, any other value a team.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrameCommandManager;
struct KeyboardInput;
class NotificationMessage;
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChatLogControl;
class ChatNotificationComponent;
class ClickableControl;
class ScrollAreaControl;
class TextInputControl;

class InMatchChatPanel final : public WidgetLogic {
public:
    // Children.
    static constexpr std::string_view OverlayId = "CHAT_OVERLAY";
    static constexpr std::string_view OverlayLogId = "CHAT_DISPLAY";
    static constexpr std::string_view ChromeId = "CHAT_CHROME";
    static constexpr std::string_view ModeButtonId = "CHAT_MODE";
    static constexpr std::string_view InputId = "CHAT_TEXTFIELD";
    static constexpr std::string_view CloseButtonId = "CHAT_CLOSE";
    static constexpr std::string_view ScrollPanelId = "CHAT_SCROLLPANEL";
    // The chrome's key listener (closes a disabled chat on Enter or Escape)
    // and the panel's own (opens the chat on its hotkeys).
    static constexpr std::string_view ChromeKeysId = "CHAT_KEY_LISTENER";
    static constexpr std::string_view OpenKeysId = "OPEN_CHAT_KEY_LISTENER";

    // Window arguments: the command manager, the world and the mode flag
    // (true: menu mode).
    static constexpr std::string_view ManagerArgument = "orderManager";
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view MenuModeArgument = "isMenuChat";

    // Logic settings: the row templates by message kind (each child's key a
    // kind name, its value a template id), the hotkey names of team and
    // general chat, and the notification of a new line.
    static constexpr std::string_view TemplatesSetting = "Templates";
    static constexpr std::string_view TeamHotkeySetting = "TeamChatKey";
    static constexpr std::string_view GeneralHotkeySetting = "GeneralChatKey";
    static constexpr std::string_view LineSoundSetting = "ChatLineSound";
    // The interface value of the default line sound, and its category.
    static constexpr std::string_view LineSoundMetric = "ChatLineSound";
    static constexpr std::string_view SoundCategory = "Sounds";

    // Texts; the wait text takes the seconds as "seconds".
    static constexpr std::string_view TeamTextKey = "button-team-chat";
    static constexpr std::string_view AllTextKey = "button-general-chat";
    static constexpr std::string_view DisabledTextKey = "label-chat-disabled";
    static constexpr std::string_view WaitTextKey = "label-chat-availability";
    static constexpr std::string_view SecondsArgument = "seconds";

    // The notification log's time base that keeps chat closed for good.
    static constexpr int64_t ClosedUntilFurtherNotice = -1;

    // InvalidCastError when the widget is no container; NullReferenceError
    // (through the required lookups) for a missing chrome, mode button,
    // input, scroll panel, or in overlay mode close button, key listeners or
    // overlay; FormatError for a template entry naming no message kind.
    InMatchChatPanel(WidgetNode& widget, FrameCommandManager& manager, SimulationWorld& world, bool menuMode,
                     const WidgetLogicSettings* settings);
    ~InMatchChatPanel() override;
    InMatchChatPanel(const InMatchChatPanel&) = delete;
    InMatchChatPanel& operator=(const InMatchChatPanel&) = delete;

    static std::unique_ptr<InMatchChatPanel> Create(WidgetNode& widget, FrameCommandManager& manager,
                                                    SimulationWorld& world, bool menuMode,
                                                    const std::shared_ptr<const WidgetLogicSettings>& settings) {
        return std::make_unique<InMatchChatPanel>(widget, manager, world, menuMode, settings.get());
    }

    void OpenChat();
    void CloseChat();
    // A message the log has just added.
    void HandleNotification(const NotificationMessage& message);
    // KeyNotFoundError for a kind without a template.
    void AddChatRow(const NotificationMessage& message, bool silent);
    void Tick() override;

    // Kinds 0, 3 and 4.
    static bool IsShownKind(const NotificationMessage& message);
    // A client's line in a replay while the settings hide replay chat.
    bool IsHiddenReplayMessage(const NotificationMessage& message) const;

    bool ChatEnabled() const noexcept { return chatEnabled_; }
    bool TeamChat() const noexcept { return teamChat_; }
    bool TeamChatDisabled() const noexcept { return teamChatDisabled_; }
    const ChatTabCompleter& TabCompleter() const noexcept { return completer_; }
    const std::string& LineSound() const noexcept { return lineSound_; }

    // The message kind a template entry's key names ("Engine", "Chat",
    // "Sender", ... or the number); FormatError otherwise.
    static int32_t ParseMessageKind(std::string_view text);
    // The text a chat line is sent with: trimmed, and cut to the longest
    // chat line on a character boundary.
    static std::string ChatLineText(std::string_view typed);

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    bool IsReplay() const;
    bool ModeButtonDisabled();
    bool OpenOnHotkey(const KeyboardInput& input);
    bool Send();
    bool Complete(const KeyboardInput& input);
    void Unsubscribe();
    const std::string& WaitText(int32_t seconds);

    FrameCommandManager& manager_;
    SimulationWorld& world_;
    bool menuMode_;
    std::map<int32_t, std::shared_ptr<WidgetNode>> templates_;
    ChatTabCompleter completer_;
    std::string lineSound_;
    std::vector<ChatNotificationComponent*> chatFilters_;
    std::vector<const ParticipantObject*> otherPlayers_;
    bool spectator_ = false;
    // Team chat can never be chosen in this match (a replay, or a session
    // of one client).
    bool teamChatAlwaysDisabled_ = false;
    bool teamChatDisabled_ = false;
    bool teamChat_ = false;
    bool chatEnabled_ = false;
    std::string teamText_;
    std::string allText_;
    std::string disabledText_;
    std::optional<int32_t> waitSeconds_;
    std::string waitText_;
    WidgetNode* overlay_ = nullptr;
    ChatLogControl* overlayLog_ = nullptr;
    WidgetNode* chrome_ = nullptr;
    ClickableControl* modeButton_ = nullptr;
    TextInputControl* input_ = nullptr;
    ScrollAreaControl* scrollPanel_ = nullptr;
    std::optional<EventHandlerId> gameOverHandler_;
    std::optional<EventHandlerId> messageHandler_;
    // Cleared on dispose: a handler list taken before the removal may still
    // call a handler once.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
