/*
 * Runs the chat of a match, or of a menu when menuMode is set. Lines from NotificationLog pass
 * through HandleNotification into the overlay log, seen while the chat is closed, and into the
 * scrolling history inside the chrome; typed text goes through Send to the world's chat filters or
 * out as a command. OpenChat and CloseChat swap chrome and overlay. Tick decides whether chat is
 * enabled yet, and ModeButtonDisabled works out whether team chat is available. The manager,
 * world, filters and participants are borrowed, so the panel must not outlive them.
 */
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChatNotificationComponent.h"
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace Veltor::Common {

namespace {

// The client index of a line that comes from no client; such lines are neither muted nor hidden in
// replays.
constexpr int32_t ChatNoClient = -1;

struct ChatKindName {
    std::string_view Name;
    int32_t Kind;
};
constexpr std::array<ChatKindName, 7> ChatKindNames = {
    {{"Engine", 0}, {"Joined", 1}, {"Left", 2}, {"Chat", 3}, {"Sender", 4}, {"System", 5}, {"Feedback", 6}}};

bool ChatPanelIsReplayConnection(const FrameCommandManager& manager) {
    return dynamic_cast<const ReplayConnection*>(&manager.Connection()) != nullptr;
}

bool ChatPanelReplayCommandsAllowed() { return HasSettings() && CurrentSettings().Debug.ReplayCommands; }

// A logic setting's value text, none when it is absent.
std::optional<std::string> ChatPanelSetting(const WidgetLogicSettings* settings, std::string_view key) {
    if (settings == nullptr) return std::nullopt;
    const TextNode* node = settings->Find(std::string(key));
    if (node == nullptr || !node->Value()) return std::nullopt;
    return std::string(node->Value().View());
}

// Gives a default KeyChordRef when the setting or the key table is absent. ChatPanelMatches tests
// IsValid before comparing, so a chord that is not valid never matches.
KeyChordRef ChatPanelHotkey(const WidgetLogicSettings* settings, std::string_view key) {
    const std::optional<std::string> name = ChatPanelSetting(settings, key);
    if (!name) return KeyChordRef();
    const std::shared_ptr<const KeyBindingLookup> lookup = KeyBindingLookup::Current();
    return lookup != nullptr ? lookup->Get(*name) : KeyChordRef();
}

bool ChatPanelMatches(const KeyChordRef& hotkey, const KeyboardInput& input) {
    return hotkey.GetValue().IsValid() && hotkey.IsActivatedBy(input);
}

bool IsChatCloseKey(const KeyboardInput& input) {
    if (input.Modifiers != ModifierKeys::None) return false;
    return input.KeyCode == Keycode::Return || input.KeyCode == Keycode::Escape || input.KeyCode == Keycode::KpEnter;
}

} // namespace

// The order of the steps matters: the templates are loaded before the already logged messages are
// turned into rows, and chrome, input and overlay must be in place before CloseChat is called.
InMatchChatPanel::InMatchChatPanel(WidgetNode& widget, FrameCommandManager& manager, SimulationWorld& world,
                                   bool menuMode, const WidgetLogicSettings* settings)
    : manager_(manager), world_(world), menuMode_(menuMode) {
    if (TypeCast<ContainerWidget>(&widget) == nullptr)
        throw InvalidCastError(fmt::format("The chat panel needs a container, not {}.", widget.Label()));
    // The sound has three sources: the member's own default, this metric, and the panel's setting
    // near the end, each replacing the one before.
    std::string metricSound;
    if (UiValueTable::TryGet(LineSoundMetric, metricSound)) lineSound_ = std::move(metricSound);

    if (SimEntity* worldEntity = world.WorldEntity())
        for (ChatNotificationComponent& filter : worldEntity->All<ChatNotificationComponent>())
            chatFilters_.push_back(&filter);

    const ParticipantObject* local = world.LocalParticipant();
    // Bots are left out, so a player whose only allies are bots has team chat disabled.
    for (const ParticipantObject* participant : world.Participants())
        if (participant != local && !participant->IsNonCombatant() && !participant->IsBot())
            otherPlayers_.push_back(participant);
    const SessionClient* localClient = manager.LocalClient();
    spectator_ = localClient != nullptr && !localClient->Slot.has_value();

    const SessionInfo* session = manager.Session();
    // In a replay or a session with a single client, team chat is off for good: ModeButtonDisabled
    // returns before the branch that could switch it on again. Otherwise a local participant needs
    // at least one allied human.
    teamChatAlwaysDisabled_ =
        ChatPanelIsReplayConnection(manager) || (session != nullptr && session->Clients.size() == 1);
    if (teamChatAlwaysDisabled_)
        teamChatDisabled_ = true;
    else if (local != nullptr)
        teamChatDisabled_ =
            std::none_of(otherPlayers_.begin(), otherPlayers_.end(),
                         [local](const ParticipantObject* other) { return local->IsAlliedWith(other); });
    teamChat_ = !teamChatDisabled_;

    teamText_ = LocalizeText(TeamTextKey);
    allText_ = LocalizeText(AllTextKey);
    disabledText_ = LocalizeText(DisabledTextKey);

    // A client missing from the mute set counts as not muted, so the set
    // needs no entry for every client.
    std::vector<std::string> commands;
    for (ChatNotificationComponent* filter : chatFilters_)
        if (const auto* table = dynamic_cast<const TextCommandTable*>(filter))
            for (std::string& name : table->CommandNames()) commands.push_back(std::move(name));
    completer_.SetCommands(std::move(commands));
    std::vector<std::string> names;
    if (session != nullptr)
        for (const SessionClient& client : session->Clients)
            if (!client.IsBot() && client.Name && std::find(names.begin(), names.end(), *client.Name) == names.end())
                names.push_back(*client.Name);
    completer_.SetNames(std::move(names));

    if (settings != nullptr)
        if (const TextNode* templates = settings->Find(std::string(TemplatesSetting)))
            for (const TextEntry& entry : templates->Children()) {
                if (!entry.Key()) continue;
                // A key may be a name or a number, so Chat and 3 mean the same kind, and the later
                // entry wins.
                const int32_t kind = ParseMessageKind(entry.Key().View());
                WidgetArgs none;
                templates_[kind] = WidgetRoot::Instance().LoadWidget(entry.Node().Value().View(), nullptr, none);
            }

    overlay_ = widget.GetById(OverlayId);
    // Checked before anything of the panel's is hooked into the widgets, so
    // that a refused layout leaves nothing behind that points at the panel.
    if (overlay_ == nullptr && !menuMode_) throw NullReferenceError("The chat panel's layout has no overlay.");
    if (overlay_ != nullptr) {
        overlayLog_ = &RequireJoinChild<ChatLogControl>(*overlay_, OverlayLogId);
        overlay_->Visible = false;
    }
    chrome_ = &RequireJoinChild<WidgetNode>(widget, ChromeId);
    chrome_->Visible = true;

    modeButton_ = &RequireJoinChild<ClickableControl>(*chrome_, ModeButtonId);
    // While team chat is disabled the label shows the text for all, even if teamChat_ is still
    // true, which matches where Send would send the line.
    modeButton_->LabelTextSource = [this]() -> std::optional<std::string> {
        return teamChat_ && !teamChatDisabled_ ? teamText_ : allText_;
    };
    modeButton_->Activated = [this] { teamChat_ = !teamChat_; };
    // This call also updates teamChatDisabled_, which the label, the hotkeys and Send read.
    modeButton_->IsDisabled = [this] { return ModeButtonDisabled(); };

    input_ = &RequireJoinChild<TextInputControl>(*chrome_, InputId);
    input_->MaxLength = static_cast<int32_t>(CommandNameDispatcher::MaxChatLength);
    input_->OnEnterKey = [this](const KeyboardInput&) { return Send(); };
    input_->OnTabKey = [this](const KeyboardInput& input) { return Complete(input); };
    input_->OnEscapeKey = [this](const KeyboardInput&) {
        if (menuMode_)
            input_->YieldKeyboardFocus();
        else
            CloseChat();
        return true;
    };

    KeyChordRef teamHotkey;
    KeyChordRef generalHotkey;
    if (!menuMode_) {
        teamHotkey = ChatPanelHotkey(settings, TeamHotkeySetting);
        generalHotkey = ChatPanelHotkey(settings, GeneralHotkeySetting);
        auto& close = RequireJoinChild<ClickableControl>(*chrome_, CloseButtonId);
        close.Activated = [this, earlier = close.Activated] {
            if (earlier) earlier();
            CloseChat();
        };
        // Key releases, and keys pressed while the chat is open, pass through. If both hotkeys
        // match, the general one wins; the team hotkey still opens the chat when team chat is
        // disabled, but in the mode for all.
        RequireJoinChild<KeyHandlerListControl>(widget, OpenKeysId)
            .AddHandler([this, teamHotkey, generalHotkey](const KeyboardInput& input) {
                if (input.Kind == KeyInputKind::Up || chrome_->IsShown()) return false;
                const bool general = ChatPanelMatches(generalHotkey, input);
                if (!general && !ChatPanelMatches(teamHotkey, input)) return false;
                teamChat_ = !teamChatDisabled_ && !general;
                OpenChat();
                return true;
            });
    }

    scrollPanel_ = &RequireJoinChild<ScrollAreaControl>(*chrome_, ScrollPanelId);
    scrollPanel_->RemoveChildren();
    scrollPanel_->ScrollToBottom(false);
    // Lines logged before the panel existed all show, muted clients' too.
    for (const NotificationMessage& message : NotificationLog::Messages())
        if (IsShownKind(message)) AddChatRow(message, true);

    const bool replay = ChatPanelIsReplayConnection(manager);
    // Two locks apply: a replay needs the ReplayCommands setting, read afresh at each query, and
    // chatEnabled_, kept by Tick, must be true.
    input_->IsDisabled = [this, replay] {
        if (replay && !ChatPanelReplayCommandsAllowed()) return true;
        return !chatEnabled_;
    };

    if (!menuMode_) {
        // Outside menu mode the chat starts closed. The handler below serves a disabled input, to
        // which OpenChat gives no keyboard focus, so the chrome itself must react to the closing
        // keys.
        CloseChat();
        RequireJoinChild<KeyHandlerListControl>(*chrome_, ChromeKeysId).AddHandler([this](const KeyboardInput& input) {
            if (input.Kind == KeyInputKind::Up || !input_->IsDisabledNow() || !IsChatCloseKey(input)) return false;
            CloseChat();
            return true;
        });
    }
    if (std::optional<std::string> sound = ChatPanelSetting(settings, LineSoundSetting)) lineSound_ = std::move(*sound);

    // The world's and the log's handlers go in last: a lookup above that
    // fails leaves no handler behind that would outlive the panel.
    gameOverHandler_ = world.GameOverCallback().Add([this, live = live_] {
        if (*live) teamChatDisabled_ = true;
    });
    messageHandler_ = NotificationLog::MessageAdded().Add([this, live = live_](const NotificationMessage& message) {
        if (*live) HandleNotification(message);
    });
}

InMatchChatPanel::~InMatchChatPanel() { Unsubscribe(); }

void InMatchChatPanel::Dispose(bool disposing) {
    Unsubscribe();
    WidgetLogic::Dispose(disposing);
}

// Runs from both Dispose and the destructor; the reset handler ids keep the second run from
// removing anything twice. The flag is cleared first because each handler holds its own reference
// to it and can test it without touching the panel. The first run needs the world alive.
void InMatchChatPanel::Unsubscribe() {
    *live_ = false;
    if (gameOverHandler_) world_.GameOverCallback().Remove(*gameOverHandler_);
    if (messageHandler_) NotificationLog::MessageAdded().Remove(*messageHandler_);
    gameOverHandler_.reset();
    messageHandler_.reset();
}

bool InMatchChatPanel::IsReplay() const { return ChatPanelIsReplayConnection(manager_); }

// Answers from the state of the match and updates teamChatDisabled_ on the way. Once the last
// allied human is decided the flag turns true, and the early return keeps it so until the local
// player's own outcome is decided and that branch clears it. With no local participant, or team
// chat off for good, the flag is only read.
bool InMatchChatPanel::ModeButtonDisabled() {
    const ParticipantObject* local = world_.LocalParticipant();
    if (teamChatAlwaysDisabled_ || local == nullptr) return teamChatDisabled_ || !chatEnabled_;
    if (world_.GameOver() || !chatEnabled_) return true;
    // A decided player talks to the spectators.
    if (local->Outcome() != 0) {
        teamChatDisabled_ = false;
        return false;
    }
    if (teamChatDisabled_) return true;
    // Also true for an empty list, so a player with no other humans in the match has no team chat.
    teamChatDisabled_ = std::all_of(otherPlayers_.begin(), otherPlayers_.end(), [local](const ParticipantObject* p) {
        return p->Outcome() != 0 || !local->IsAlliedWith(p);
    });
    return teamChatDisabled_;
}

// An empty line sends nothing but still closes the chat outside menu mode.
bool InMatchChatPanel::Send() {
    const std::string& typed = input_->Text();
    if (!typed.empty()) {
        const std::string text = ChatLineText(typed);
        const SessionClient* localClient = manager_.LocalClient();
        if (!typed.empty() && typed.front() == '/') {
            // A slash line is handed to each filter instead of being issued as a command here; in
            // a replay it carries no sender.
            std::optional<std::string_view> sender;
            if (!IsReplay() && localClient != nullptr && localClient->Name) sender = *localClient->Name;
            for (ChatNotificationComponent* filter : chatFilters_) filter->HandleChatLine(sender, text);
        } else {
            const ParticipantObject* local = world_.LocalParticipant();
            // With neither a client nor a participant to speak for, the text stays in the field
            // and the chat stays open.
            if (!spectator_ && localClient == nullptr && local == nullptr) return true;
            // The line goes to everyone unless team mode is on and available. Then spectators and
            // decided players address the spectators, a player still in the match uses the
            // client's SlotValueB, and without a local client the audience remains everyone.
            uint32_t team = CommandNameDispatcher::EveryoneAudience;
            if (teamChat_ && !teamChatDisabled_) {
                if (spectator_ || (local != nullptr && local->Outcome() != 0))
                    team = CommandNameDispatcher::SpectatorAudience;
                else if (localClient != nullptr)
                    team = static_cast<uint32_t>(localClient->SlotValueB);
            }
            manager_.IssueCommand(CommandRecord::CreateImmediateWithData(text, team));
        }
    }
    input_->SetText("");
    if (!menuMode_) CloseChat();
    return true;
}

bool InMatchChatPanel::Complete(const KeyboardInput& input) {
    // The mode button's shortcut is tested first, so it can share the completion key; a disabled
    // button leaves the key to completion.
    if (ChatPanelMatches(modeButton_->ShortcutBinding, input) && !modeButton_->IsDisabledNow()) {
        modeButton_->HandleKey(input);
        return true;
    }
    input_->SetText(completer_.Complete(input_->Text()));
    input_->CursorPosition = input_->TextLength();
    return true;
}

void InMatchChatPanel::OpenChat() {
    input_->SetText("");
    chrome_->Visible = true;
    scrollPanel_->ScrollToBottom(false);
    if (!input_->IsDisabledNow()) input_->TakeKeyboardFocus();
    if (overlay_ == nullptr) throw NullReferenceError("The chat panel's layout has no overlay.");
    overlay_->Visible = false;
}

void InMatchChatPanel::CloseChat() {
    chrome_->Visible = false;
    input_->YieldKeyboardFocus();
    if (overlay_ == nullptr) throw NullReferenceError("The chat panel's layout has no overlay.");
    overlay_->Visible = true;
    // The pointer has not moved but the chrome has gone, so the last move is sent again for the
    // widgets now beneath it.
    WidgetRoot::Instance().ResendLastMouseMove();
}

void InMatchChatPanel::HandleNotification(const NotificationMessage& message) {
    if (!IsShownKind(message)) return;
    if (message.ClientIndex() != ChatNoClient && ChatMuteSet::Contains(message.ClientIndex())) return;
    // A hidden replay line is kept out of the overlay and makes no sound, but it still enters the
    // history.
    if (overlayLog_ != nullptr && !IsHiddenReplayMessage(message)) overlayLog_->AddMessage(message);
    AddChatRow(message, overlay_ == nullptr);
}

void InMatchChatPanel::AddChatRow(const NotificationMessage& message, bool silent) {
    // Kinds 0, 3 and 4 can arrive here, so the settings must supply a template for each; an
    // already logged line without one makes the constructor throw.
    const auto found = templates_.find(message.Kind());
    if (found == templates_.end())
        throw KeyNotFoundError(
            fmt::format("The chat panel has no row template for messages of kind {}.", message.Kind()));
    std::shared_ptr<WidgetNode> row = found->second->Clone();
    // Peers' texts are laid out as plain text, never read as markup.
    SetupChatMessageRow(*row, message, scrollPanel_->Bounds.Width - scrollPanel_->ScrollbarWidth,
                        menuMode_ && !IsReplay());
    // Read before the row is added, since the new row makes the content taller; a reader who has
    // scrolled up is not pulled down.
    const bool atBottom = scrollPanel_->IsAtBottom();
    scrollPanel_->AddChild(std::move(row));
    if (atBottom) scrollPanel_->ScrollToBottom(true);
    if (silent || IsHiddenReplayMessage(message)) return;
    SoundPlayer* player = SoundPlayer::Current();
    const SoundSetTables* tables = WorldSoundTables(world_);
    if (player == nullptr || tables == nullptr) return;
    player->PlayNotification(tables, nullptr, SoundCategory, lineSound_, std::nullopt);
}

bool InMatchChatPanel::IsShownKind(const NotificationMessage& message) {
    const int32_t kind = message.Kind();
    // The mask has bits 0, 3 and 4 set: for kind 3, 0x19 >> 3 is 3, whose low bit is 1; for kind 1
    // it is 12, low bit 0. The range test comes first because shifting by a negative count is
    // undefined.
    return kind >= 0 && kind <= 4 && ((0x19 >> kind) & 1) != 0;
}

bool InMatchChatPanel::IsHiddenReplayMessage(const NotificationMessage& message) const {
    return CurrentGameSettings().HideReplayChat && IsReplay() && message.ClientIndex() != ChatNoClient;
}

void InMatchChatPanel::Tick() {
    const int64_t until = NotificationLog::StartTime();
    const int64_t now = CommandNameDispatcher::TimeBaseClock().NowMilliseconds();
    const bool wasEnabled = chatEnabled_;
    // Replays skip the wait; otherwise chat opens once the clock reaches StartTime, unless that
    // holds the ClosedUntilFurtherNotice marker.
    chatEnabled_ = IsReplay() || (now >= until && until != ClosedUntilFurtherNotice);
    if (chatEnabled_ && !wasEnabled) {
        // The countdown text is cleared once, on the change to enabled, and focus is taken only if
        // no other widget has it.
        input_->SetText("");
        if (WidgetRoot::Instance().KeyboardFocus() == nullptr && chrome_->IsShown()) input_->TakeKeyboardFocus();
    }
    if (chatEnabled_) return;
    // 64 bits, clamped: a far until-time never wraps into a negative wait.
    int64_t seconds = 0;
    if (until != ClosedUntilFurtherNotice && until > now) {
        const int64_t wait = std::min<int64_t>(until - now, std::numeric_limits<int32_t>::max());
        // Rounds up, so the countdown shows 1 until chat opens: 1500 ms gives 2 and 1 ms gives 1.
        // Only the marker leaves 0, which selects the text without a time.
        seconds = (wait + 999) / 1000;
    }
    input_->SetText(seconds == 0 ? disabledText_ : WaitText(static_cast<int32_t>(seconds)));
}

// Localises only when the number changes, as Tick may ask many times within one second. The text
// returned holds until a call with another number.
const std::string& InMatchChatPanel::WaitText(int32_t seconds) {
    if (waitSeconds_ != seconds) {
        waitSeconds_ = seconds;
        waitText_ = LocalizeText(WaitTextKey, {SecondsArgument, seconds});
    }
    return waitText_;
}

int32_t InMatchChatPanel::ParseMessageKind(std::string_view text) {
    // The comparison is exact, so Chat and 3 both give 3, while 7 or a lower-case chat throws.
    for (const ChatKindName& entry : ChatKindNames)
        if (entry.Name == text) return entry.Kind;
    int32_t number = 0;
    if (InvariantText::TryParseInt32(text, number) && number >= 0 && number <= 6) return number;
    throw FormatError(fmt::format("'{}' names no message kind.", text));
}

std::string InMatchChatPanel::ChatLineText(std::string_view typed) {
    // Trimmed first, so blanks at the start do not use up the limit, which counts UTF-16 units.
    return std::string(TruncateToUtf16Length(TrimWhiteSpace(typed), CommandNameDispatcher::MaxChatLength));
}

const TypeInfo& InMatchChatPanel::StaticType() {
    // Registered as InMatchChatPanelLogic, which differs from the class's own name.
    static const TypeInfo& info = TypeInfo::Describe<InMatchChatPanel>("InMatchChatPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, ManagerArgument, WorldArgument,
                                                    MenuModeArgument, WidgetArgKeys::LogicSettings},
                                                   &InMatchChatPanel::Create);
    return info;
}

} // namespace Veltor::Common
