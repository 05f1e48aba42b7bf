/*
 * Runs the lobby window: it follows the session's map, slots and spawn points, shows the chat, and
 * gives way to the game or to the connection failure window. The constructor finds the controls,
 * loads the settings and fills the slot rows before it subscribes. Session changes then pass
 * through a fixed series of handlers, in which the map is brought up to date before the steps that
 * read it. Tick looks after what is polled instead: layout, the visible page and the chat input's
 * waiting time. Handlers reach the panel through the shared life record, which disposal marks so
 * that late events are ignored.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/ContentLobbyContent.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// The map record's own title comes first, then the one in the entry's details; an entry with
// neither gives an empty title.
std::string LobbyMapTitle(const MapCacheEntry& map) {
    if (const MapEntry* record = map.MapObject()) return record->Title();
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr ? details->Title : std::string();
}

// The position of a name in ChatKindNames is its message kind, so the third name gives 2.
// Reordering that table would attach templates to other kinds.
std::optional<int32_t> LobbyChatKindNamed(std::string_view name) {
    const auto& names = LobbyPanel::ChatKindNames;
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int32_t>(found - names.begin());
}

} // namespace

// The number may come from the map record or from the entry's details, which is why
// UpdateCurrentMap compares it with constants of both types.
int32_t LobbyPanel::EntryStatus(const MapCacheEntry& map) {
    if (const MapEntry* record = map.MapObject()) return static_cast<int32_t>(record->Status());
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr ? details->Status : MapEntryDetails::UnknownStatus;
}

// The chat controls are looked up in the initialiser list, so a window definition without them
// throws before anything is subscribed. Widget, manager, settings and presenter are held as plain
// pointers and must outlive the panel; only the presenter may be null.
LobbyPanel::LobbyPanel(WidgetNode& widget, std::shared_ptr<LobbyContent> content, WorldRenderer* presenter,
                       UserSettings& userSettings, FrameCommandManager& manager, Action onExit, Action onStart,
                       bool skirmish, const WidgetLogicSettings* settings)
    : content_(std::move(content)), onStart_(std::move(onStart)), onExit_(std::move(onExit)), manager_(&manager),
      presenter_(presenter), userSettings_(&userSettings), widget_(&widget),
      chatList_(&widget.GetByIdOrFail<ScrollAreaControl>(ChatListId)),
      chatInput_(&widget.GetByIdOrFail<TextInputControl>(ChatInputId)), chatCooldownText_([](const int32_t& seconds) {
          return LocalizeText(ChatCooldownKey, {CooldownArgument, seconds});
      }),
      chatUnavailableText_(LocalizeText(ChatUnavailableKey)),
      factions_(std::make_unique<OrderedMap<std::string, MapFaction>>()), skirmish_(skirmish),
      startButtonText_(
          [this](const StartTextKey& key) { return MakeStartButtonText(key.Width, *key.Font, key.Fallback); }),
      life_(std::make_shared<Life>()) {
    if (content_ == nullptr) throw ArgumentNullError("content");
    // Guarded handlers skip their step while this pointer is null, so it is set before Subscribe.
    life_->Panel = this;
    tabCompleter_.SetCommands(std::vector<std::string>{});
    // Starting on the unknown map means currentMap_ is never null, and the handlers dereference it
    // without a test.
    currentMap_ = &content_->UnknownMap();
    // Every name gets its default first, so a settings node that is missing or has no value leaves
    // a usable name in place.
    for (std::size_t i = 0; i < notificationNames_.size(); ++i)
        notificationNames_[i] = std::string(DefaultNotificationNames[i]);

    BindControls(settings);
    if (settings != nullptr)
        for (std::size_t i = 0; i < NotificationKeys.size(); ++i)
            if (const TextNode* node = settings->Find(std::string(NotificationKeys[i]));
                node != nullptr && node->Value())
                notificationNames_[i] = std::string(node->Value().View());
    // The list holds the rows the refresh makes, and nothing else. The
    // session may be there before the window is.
    slotList_->RemoveChildren();
    RefreshSlotRows();
    ApplyLayout();
    // Last: a faulty window definition fails above and leaves no handler.
    Subscribe();
}

LobbyPanel::~LobbyPanel() {
    // Covers a panel destroyed without Dispose. The life record is cleared as well, for a handler
    // list already being walked may still call an entry that was removed.
    Unsubscribe();
    life_->Panel = nullptr;
    life_->Disposed = true;
}

std::unique_ptr<LobbyPanel> LobbyPanel::Create(WidgetNode& widget, FrameCommandManager& manager, const Action& onExit,
                                               const Action& onStart, const bool& skirmish,
                                               const std::shared_ptr<const WidgetLogicSettings>& settings) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The lobby needs loaded content.");
    return std::make_unique<LobbyPanel>(widget, std::make_shared<ContentLobbyContent>(*content),
                                        ApplicationCore::Presenter(), CurrentSettings(), manager, onExit, onStart,
                                        skirmish, settings.get());
}

void LobbyPanel::Subscribe() {
    // Every handler goes through the life record: an event raised while a
    // handler of it closes this window reaches the others of its list still.
    std::weak_ptr<Life> weak = life_;
    // Wraps a step so that it runs only while the life record exists, points to a panel and is not
    // marked disposed. The handler holds the record weakly; locking it keeps the record alive
    // during the step, not the panel.
    auto guarded = [weak](auto step) {
        return [weak, step](auto&&... arguments) {
            const std::shared_ptr<Life> life = weak.lock();
            if (life != nullptr && life->Panel != nullptr && !life->Disposed) step(*life->Panel, arguments...);
        };
    };
    // The order of these additions matters. UpdateCurrentMap stands ahead of UpdatePresence, which
    // shows the map's title, and of RecomputeOptionsChanged, which asks for the map's options;
    // placed after them, it would leave both working with the previous map.
    Event<FrameCommandManager*>& session = ApplicationCore::ManagerEvent();
    sessionHandlers_[0] = session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.OnStartMapChanged(); }));
    sessionHandlers_[1] = session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.UpdateCurrentMap(); }));
    sessionHandlers_[2] = session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.RefreshSlotRows(); }));
    sessionHandlers_[3] = session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.UpdatePresence(); }));
    sessionHandlers_[4] = session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.RebuildSpawnOccupants(); }));
    sessionHandlers_[5] =
        session.Add(guarded([](LobbyPanel& p, FrameCommandManager*) { p.RecomputeOptionsChanged(); }));
    gameStartingHandler_ = ApplicationCore::MapStarting().Add(guarded([](LobbyPanel& p) { p.OnGameStarting(); }));
    connectionHandler_ = ApplicationCore::ConnectionStateChanged().Add(
        guarded([](LobbyPanel& p, FrameCommandManager* manager, const std::optional<std::string>& password,
                   FrameConnection* connection) { p.OnConnectionStateChanged(manager, password, connection); }));
    chatHandler_ = NotificationLog::MessageAdded().Add(
        guarded([](LobbyPanel& p, const NotificationMessage& message) { p.AddChatLine(message); }));
    // The last two lists belong to the manager and not to the application, so Unsubscribe must
    // take the handlers from this same manager, which has to be alive then.
    clientNoticeHandler_ =
        manager_->AddClientIndexHandler(guarded([](LobbyPanel& p, int32_t client) { p.OnStartNotice(client); }));
    startReplyHandler_ = manager_->AddStartReplyHandler(
        guarded([](LobbyPanel& p, const StartCheckReport& report) { p.OnStartNoticeForMap(report); }));
}

void LobbyPanel::Unsubscribe() {
    Event<FrameCommandManager*>& session = ApplicationCore::ManagerEvent();
    // An id of 0 stands for no handler. The exchange clears each id as it is passed on, so a
    // second call, such as the destructor's after Dispose, removes nothing twice.
    for (EventHandlerId& id : sessionHandlers_)
        if (id != 0) session.Remove(std::exchange(id, 0));
    if (gameStartingHandler_ != 0) ApplicationCore::MapStarting().Remove(std::exchange(gameStartingHandler_, 0));
    if (connectionHandler_ != 0) ApplicationCore::ConnectionStateChanged().Remove(std::exchange(connectionHandler_, 0));
    if (chatHandler_ != 0) NotificationLog::MessageAdded().Remove(std::exchange(chatHandler_, 0));
    if (clientNoticeHandler_ != 0) manager_->RemoveClientIndexHandler(std::exchange(clientNoticeHandler_, 0));
    if (startReplyHandler_ != 0) manager_->RemoveStartReplyHandler(std::exchange(startReplyHandler_, 0));
}

void LobbyPanel::Dispose(bool disposing) {
    if (!disposing || disposed_) return;
    disposed_ = true;
    // Marked ahead of the steps below, so that an event raised while they run no longer reaches
    // the panel.
    life_->Disposed = true;
    ResetStartTracker();
    Unsubscribe();
}

void LobbyPanel::LoadChatTemplates(const WidgetLogicSettings* settings) {
    const TextNode* templates = settings != nullptr ? settings->Find(std::string(ChatTemplatesKey)) : nullptr;
    if (templates == nullptr) return;
    for (const TextEntry& entry : templates->Children()) {
        if (!entry.Key()) continue;
        const std::optional<int32_t> kind = LobbyChatKindNamed(entry.Key().View());
        // A misspelt kind fails the load and names the key. Otherwise its messages would have no
        // row template and would go unshown, with only a log line to tell.
        if (!kind)
            throw ContentError(
                fmt::format("The lobby's chat template key '{}' names no message kind.", entry.Key().View()));
        const std::string id = entry.Node().Value() ? std::string(entry.Node().Value().View()) : std::string();
        WidgetArgs none;
        // Loaded once, without a parent, as a model that AddChatLine clones for each message. If a
        // kind is listed twice, the later entry replaces the earlier.
        chatRowTemplates_[*kind] = WidgetRoot::Instance().LoadWidget(id, nullptr, none);
    }
}

// Session changes -------------------------------------------------------------------

void LobbyPanel::UpdateCurrentMap() {
    const SessionGlobalSettings& settings = manager_->GameSetup().GlobalSettings;
    // Copied before the early return below, because the flags can change while the map stays the
    // same.
    mapStatusFlags_ = settings.StateFlags;
    // Session changes arrive for many reasons; comparing the uid keeps an unchanged map from being
    // looked up and queried again each time.
    if (currentMap_->Uid() == settings.MapId.value_or(std::string())) return;
    currentMap_ = &content_->MapEntryOf(settings.MapId);
    const int32_t status = EntryStatus(*currentMap_);
    // Maps in these two states need no query. For any other state the details are asked for only
    // if the session names a map and the user's settings allow downloading.
    if (status == MapEntryDetails::AvailableStatus || status == static_cast<int32_t>(MapEntryStatus::DownloadAvailable))
        return;
    if (settings.MapId && CurrentSettings().Game.AllowDownloading) content_->QueryMapDetails(*settings.MapId);
}

void LobbyPanel::RebuildSpawnOccupants() {
    // Starting from an empty table drops the entries of clients who left or moved. A SlotValueA of
    // 0 makes no entry; clients with 3, 0 and 3 leave a single entry for 3, which holds the first
    // of them.
    spawnOccupants_.clear();
    // Two clients on one point (an admin's doing) show the first.
    for (const SessionClient& client : manager_->GameSetup().Clients)
        if (client.SlotValueA != 0) spawnOccupants_.try_emplace(client.SlotValueA, SpawnOccupant::FromClient(client));
}

void LobbyPanel::RecomputeOptionsChanged() {
    const std::optional<std::vector<std::shared_ptr<const LobbyOption>>> options = content_->MapOptions(*currentMap_);
    // Until the map's options can be had, optionsChanged_ keeps its last answer instead of falling
    // to false.
    if (!options) return;
    const SessionGlobalSettings& settings = manager_->GameSetup().GlobalSettings;
    // An option without FlagB is passed over, and one without a session value counts as unchanged.
    // With the default "a", a session value of "b" sets the flag, while "a" does not.
    optionsChanged_ = std::any_of(options->begin(), options->end(), [&](const std::shared_ptr<const LobbyOption>& o) {
        if (o == nullptr || !o->FlagB()) return false;
        const LobbyOptionState* state = settings.Options.Find(o->Id());
        return state != nullptr && state->Value && *state->Value != o->DefaultValue();
    });
}

std::string LobbyPanel::PresenceDetails() const {
    return LobbyMapTitle(*currentMap_) + std::string(PresenceSeparator) +
           manager_->GameSetup().GlobalSettings.ServerName;
}

void LobbyPanel::UpdatePresence() {
    const SessionInfo& session = manager_->GameSetup();
    int32_t filled = 0, total = 0;
    if (!skirmish_)
        for (const auto& [key, slot] : session.Slots) {
            // Closed slots count neither as filled nor towards the total: five slots, one closed
            // and three taken, give 3 of 4.
            if (slot.Closed) continue;
            ++total;
            if (session.FindClient(key) != nullptr) ++filled;
        }
    // A full lobby that admits spectators shows one place more, 4 of 4 becoming 4 of 5, so that it
    // does not read as full.
    if (filled == total && session.GlobalSettings.AllowsSpectators) total = filled + 1;
    const std::string details = PresenceDetails();
    // While presencePending_ is set the whole state is sent once and the flag cleared. Later calls
    // send only the details and, outside a skirmish, the counts.
    if (!presencePending_) {
        if (!skirmish_) RichPresenceService::SetPlayers(filled, total);
        RichPresenceService::SetDetails(details);
        return;
    }
    // No join secret: the lobby does not hand out the address of its host.
    RichPresenceService::SetState(skirmish_ ? PresenceState::InSkirmishSetup : PresenceState::InLobby, details,
                                  std::string(), filled, total);
    presencePending_ = false;
}

// Other events ------------------------------------------------------------------------

void LobbyPanel::OnGameStarting() {
    // Closing the window disposes (and may destroy) this panel.
    const Action onStart = onStart_;
    // These locals hold everything used after CloseWindow. PresenceDetails reads members, so it
    // cannot move below that call, nor may any new member access.
    const std::string details = PresenceDetails();
    const bool skirmish = skirmish_;
    WidgetRoot::Instance().CloseWindow();
    RichPresenceService::SetState(skirmish ? PresenceState::InSkirmish : PresenceState::InMatch, details);
    if (onStart) onStart();
}

void LobbyPanel::OnConnectionStateChanged(FrameCommandManager* manager, const std::optional<std::string>& password,
                                          FrameConnection* connection) {
    const auto* joinable = dynamic_cast<const JoinableConnection*>(connection);
    // A null connection or one of another type gives a null cast and is ignored, as is any state
    // but NotConnected; the lobby then stays open.
    if (joinable == nullptr || joinable->State() != ConnectionState::NotConnected) return;
    ResetStartTracker();
    const Action onExit = onExit_;
    const Action onStart = onStart_;
    // Endpoints and callbacks are copied into the retry closure, which may run after this panel is
    // gone and so must not capture it.
    const EndpointList target = joinable->Endpoints();
    // A retry connects to the same endpoints with the new password. Its join action opens this
    // window again with the same two callbacks, and with skirmish false because the lobby belongs
    // to a joined host.
    JoinRetryAction retry = [target, onExit, onStart](const std::string& newPassword) {
        JoinAction reopen = [onExit, onStart] {
            CreationArguments args;
            args.Set(std::string(ExitArgument), onExit);
            args.Set(std::string(StartArgument), onStart);
            args.Set(std::string(SkirmishArgument), false);
            ApplicationCore::OpenWindowWithArgs(WindowId, args);
        };
        ConnectingPanel::OpenPanelWithCallback(target, newPassword, std::move(reopen), onExit);
    };
    // Closing the window disposes (and may destroy) this panel.
    WidgetRoot::Instance().CloseWindow();
    ConnectingPanel::OpenFailureWindow(manager, connection, password, onExit, std::move(retry));
}

void LobbyPanel::AddChatLine(const NotificationMessage& message) {
    const int32_t kind = message.Kind();
    const auto found = chatRowTemplates_.find(kind);
    if (found == chatRowTemplates_.end() || found->second == nullptr) {
        // insert reports whether the kind is new to the set, so fifty messages of one kind without
        // a template write a single line. Such messages also return before the sound.
        if (missingTemplatesLogged_.insert(kind).second)
            WriteLogLine(LogChannel,
                         fmt::format("ContentError: the lobby has no chat row template for message kind {}; its "
                                     "messages are not shown.",
                                     kind));
        return;
    }
    std::shared_ptr<WidgetNode> row = found->second->Clone();
    // The width handed over leaves out the scrollbar: a list 400 wide with a scrollbar of 24 gives
    // 376.
    SetupChatMessageRow(*row, message, chatList_->Bounds.Width - chatList_->ScrollbarWidth, true);
    // Asked before the row is added, since the longer list could make a view that was at the
    // bottom answer no. A reader who has scrolled up keeps their place.
    const bool atBottom = chatList_->IsAtBottom();
    chatList_->AddChild(row);
    if (atBottom) chatList_->ScrollToBottom(true);

    // Kinds 0 to 3 have a sound: the system, joined, left and chat lines.
    static constexpr std::array<std::size_t, 4> soundOfKind = {3, 1, 2, 0};
    // The range test guards the array index; negative kinds and those from 4 up stay silent. Kind
    // 0 plays notificationNames_[3] and kind 3 plays notificationNames_[0].
    if (kind < 0 || kind >= static_cast<int32_t>(soundOfKind.size())) return;
    PlayNotification(notificationNames_[soundOfKind[static_cast<std::size_t>(kind)]]);
}

// Without a player or sound tables the notification is dropped silently. Both are fetched at each
// call, so neither has to exist when the panel is built.
void LobbyPanel::PlayNotification(const std::string& name) const {
    SoundPlayer* player = SoundPlayer::Current();
    const SoundSetTables* sounds = content_->Sounds();
    if (player != nullptr && sounds != nullptr)
        player->PlayNotification(sounds, nullptr, ScrollAreaControl::UiSoundCategory, name, std::nullopt);
}

void LobbyPanel::Tick() {
    if (LayoutNeeded()) ApplyLayout();
    // Asked at every tick, so an open options page that may no longer be shown gives way to the
    // slots.
    if (page_ == LobbyPage::Options && !ShowsOptionPage()) page_ = LobbyPage::Slots;

    const bool wasAvailable = chatAvailable_;
    // The time in milliseconds at which chat opens, with -1 for no such time. That value needs its
    // own test below: it is not later than the clock, so it would otherwise pass as a wait already
    // over.
    const int64_t until = NotificationLog::StartTime();
    const int64_t now = WidgetRoot::Instance().Clock().NowMilliseconds();
    const SimulationWorld* shown = presenter_ != nullptr ? &presenter_->World() : nullptr;
    // In a replay the input counts as available whatever the start time says.
    if (shown != nullptr && shown->CommandManager() != nullptr && shown->CommandManager()->IsReplay())
        chatAvailable_ = true;
    else if (now < until)
        chatAvailable_ = false;
    else
        chatAvailable_ = until != -1;

    if (chatAvailable_) {
        // Runs only on the change to available. The input still holds the waiting notice then, but
        // on later ticks clearing it would wipe what the user types. Focus is taken only when no
        // other control has it.
        if (!wasAvailable) {
            chatInput_->SetText("");
            if (WidgetRoot::Instance().KeyboardFocus() == nullptr) chatInput_->TakeKeyboardFocus();
        }
        return;
    }
    // Rounded up to whole seconds below: 2000 ms left shows 2, 2001 shows 3 and 1 shows 1, so the
    // countdown never reads 0. The upper limit keeps the cast to 32 bits in range.
    const int64_t left = until - now;
    const std::string& shownText =
        until != -1 && left > 0
            ? chatCooldownText_.Get(static_cast<int32_t>(std::min<int64_t>((left + 999) / 1000, INT32_MAX)))
            : chatUnavailableText_;
    // Compared first, so that the text is set when the second changes and not at every tick.
    if (chatInput_->Text() != shownText) chatInput_->SetText(shownText);
}

// The version rises only when the value really changes, so the comparison must come before the
// assignment.
void LobbyPanel::SetSpawnPointsShort(bool value) noexcept {
    if (spawnPointsShort_ != value) ++statusVersion_;
    spawnPointsShort_ = value;
}

// Works one way: losing team chat switches the input back to general chat, but a later false does
// not turn team chat on again.
void LobbyPanel::SetTeamChatUnavailable(bool value) noexcept {
    teamChatUnavailable_ = value;
    if (value) teamChat_ = false;
}

// The keys follow the parameter order of Create. The exit, start and skirmish names are also the
// ones OnConnectionStateChanged fills in when it reopens the window, so a renamed key has to match
// there too.
const TypeInfo& LobbyPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LobbyPanel>("LobbyPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, ServerJoinIds::Manager, ExitArgument,
                                                    StartArgument, SkirmishArgument, WidgetArgKeys::LogicSettings},
                                                   &LobbyPanel::Create);
    return info;
}

} // namespace Veltor::Common
