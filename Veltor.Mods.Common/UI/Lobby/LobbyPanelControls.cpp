// The lobby window's controls: what each button, page and the chat input
// show and do, bound once in the window's order.

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionsPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"
#include "Veltor.Mods.Common/UI/Media/MusicPlayerPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ServerListPage.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// Hands out a reference to one function-local static, so the empty callback stays valid for any
// holder and is built on the first call. The settings window and the music page take it as their
// exit argument, since the lobby has nothing to do when they close.
const std::function<void()>& LobbyControlsDoNothing() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

// The validity test comes first, so a hotkey with no usable chord never matches, whatever key is
// pressed.
bool LobbyControlsHotkeyMatches(const KeyChordRef& hotkey, const KeyboardInput& input) {
    return hotkey.GetValue().IsValid() && hotkey.IsActivatedBy(input);
}

} // namespace

// Wraps a test or text source so that a control can go on calling it after the panel is gone. The
// closure holds a weak reference to the panel's life token, not the panel itself, and asks Alive
// on every call. Callers pick the fallback for the dead case: false for visibility and highlights,
// true for disabled tests, an empty optional for labels.
template <class R, class F>
std::function<R()> LobbyPanel::WhileAlive(R fallback, F f) const {
    return [life = std::weak_ptr<Life>(life_), fallback = std::move(fallback), f = std::move(f)]() -> R {
        LobbyPanel* panel = Alive(life);
        // R(...) converts the callback's result, so a lambda may return anything R can be built
        // from.
        return panel != nullptr ? R(f(*panel)) : fallback;
    };
}

// Shared tests ---------------------------------------------------------------------

bool LobbyPanel::ConfigurationDisabled() const {
    // Settings are locked while a start is under way, for anyone but the admin, during the
    // force-start question, and on pages where ShowsOptionPage says no.
    if (starting_ || !LobbyHelpers::LocalClientIsAdmin(*manager_) || OnConfirmationPage() || !ShowsOptionPage())
        return true;
    // A missing local client counts as disabled, and so does a ready one: the admin has to
    // withdraw readiness before changing the setup.
    const SessionClient* local = manager_->LocalClient();
    return local == nullptr || local->IsReady();
}

// Tells whether the session itself rules out a start, whoever asks. It looks at the map, the
// slots, the player count and the spawn points; rights and pages belong to ConfigurationDisabled
// and StartNotAllowed.
bool LobbyPanel::StartBlocked() const {
    const SessionInfo& session = manager_->GameSetup();
    // The map id is read from the session settings, not from currentMap_, so the answer follows
    // what the session holds now.
    if (EntryStatus(content_->MapEntryOf(session.GlobalSettings.MapId)) != MapEntryDetails::AvailableStatus)
        return true;
    bool everyEmpty = true;
    for (const auto& [key, slot] : session.Slots) {
        const bool empty = session.FindClient(key) == nullptr;
        // One required slot without a client is enough to block. Optional empty slots matter only
        // when every slot is empty: with four optional slots and one taken, the loop passes and
        // everyEmpty ends up false.
        if (empty && slot.Required) return true;
        if (!empty) everyEmpty = false;
    }
    if (everyEmpty) return true;
    // Bots do not make up the number here. Where single player is not allowed, one human with
    // three bots is still blocked, and two humans pass.
    if (!session.GlobalSettings.AllowsSinglePlayer && session.NonBotPlayers().size() < 2) return true;
    return spawnPointsShort_;
}

// The compact layout's counterpart to ConfigurationDisabled. It ignores the local client's
// readiness and the option page, but also refuses while startTracker_ has a request pending, so a
// second click cannot ask again.
bool LobbyPanel::StartNotAllowed() const {
    return starting_ || !LobbyHelpers::LocalClientIsAdmin(*manager_) || startTracker_.Pending() ||
           OnConfirmationPage() || manager_->LocalClient() == nullptr;
}

// Decides whether the start button goes through the confirmation page. Clients without a slot, the
// admin and bots are passed over, so an admin who is not ready, beside one ready player, gives
// false.
bool LobbyPanel::AnyPlayerNotReady() const {
    const std::vector<SessionClient>& clients = manager_->GameSetup().Clients;
    return std::any_of(clients.begin(), clients.end(),
                       [](const SessionClient& c) { return c.Slot && !c.IsAdmin && !c.IsBot() && !c.IsReady(); });
}

// Map -----------------------------------------------------------------------------------

void LobbyPanel::ChangeMap(const std::string& mapId) {
    // Sends the request and saves the map as the user's server map at once, without waiting for an
    // answer. There is no status check here; SelectMap makes it before calling.
    LobbyHelpers::SendLobbyText(*manager_, std::string(LobbyCommandNames::ChangeMap) + " " + mapId);
    userSettings_->Server.Map = mapId;
    userSettings_->Save();
}

void LobbyPanel::SelectMap(const std::string& mapId) {
    // Choosing the current map again sends nothing and leaves the settings file alone.
    if (mapId == currentMap_->Uid()) return;
    // A map that is not installed is still accepted if it can be downloaded; any other status
    // drops the choice silently.
    const int32_t status = EntryStatus(content_->MapEntryOf(mapId));
    if (status != MapEntryDetails::AvailableStatus && status != static_cast<int32_t>(MapEntryStatus::DownloadAvailable))
        return;
    ChangeMap(mapId);
}

// Opens the chooser for every client, but gives it a working select action only when the local
// client is the admin. Others can look through the maps without changing the lobby's.
void LobbyPanel::OpenMapChooser() {
    // The refresh runs before PreferredMapId is asked below, so that question is put to the
    // refreshed list.
    content_->RefreshMaps();
    LobbyContent* content = content_.get();
    WidgetArgs args;
    args.Set(std::string(MapChooserPanel::SourceArgument), content->ChooserSource());
    // A map installed since the chooser last opened comes first: the player
    // most likely fetched it for this lobby.
    std::optional<std::string> initial = content->PreferredMapId(LobbyMapFlag);
    // With no preferred map, the chooser starts on the one the lobby has now.
    if (!initial) initial = currentMap_->Uid();
    args.Set(std::string(MapChooserPanel::InitialMapArgument), std::move(initial));
    args.Set(std::string(MapChooserPanel::PoolArgument), MapChooserPanel::Pool(manager_->RemoteMapPool()));
    args.Set(std::string(MapChooserPanel::InitialTabArgument), int32_t{1});
    args.Set(std::string(MapChooserPanel::ExitArgument),
             MapChooserPanel::ExitAction([content] { content->RefreshMaps(); }));
    // Stays empty for a client who is not the admin, and is passed on in that state.
    MapChooserPanel::SelectAction select;
    // The action holds the life token because the chooser is a window of its own; a choice made
    // after the panel has gone is ignored, as is a choice without a map id.
    if (LobbyHelpers::LocalClientIsAdmin(*manager_))
        select = [life = std::weak_ptr<Life>(life_)](const std::optional<std::string>& mapId) {
            if (LobbyPanel* panel = Alive(life); panel != nullptr && mapId) panel->SelectMap(*mapId);
        };
    args.Set(std::string(MapChooserPanel::SelectArgument), std::move(select));
    args.Set(std::string(MapChooserPanel::FilterArgument), int32_t{1});
    WidgetRoot::Instance().OpenWindow(MapChooserWindowId, args);
}

// Slot menu ---------------------------------------------------------------------------

OrderedMap<std::string, std::vector<std::shared_ptr<const MenuOption>>> LobbyPanel::SlotMenuGroups() const {
    const SessionInfo& session = manager_->GameSetup();
    OrderedMap<std::string, std::vector<std::shared_ptr<const MenuOption>>> groups;
    // Used twice: it decides whether there is a bots group, and later whether the
    // humans-against-bots team choice is offered.
    const bool botsAllowed = std::any_of(session.Slots.begin(), session.Slots.end(),
                                         [](const auto& entry) { return entry.second.AllowsBots; });
    const std::weak_ptr<Life> life = life_;
    if (botsAllowed) {
        std::vector<std::shared_ptr<const MenuOption>> bots;
        auto add = std::make_shared<MenuOption>();
        add->Title = LocalizeText(AddBotsKey);
        add->OnClick = [life] {
            if (const LobbyPanel* panel = Alive(life)) panel->AddBots();
        };
        bots.push_back(std::move(add));
        // Removal is offered only when a bot is present, so the menu has no entry that would do
        // nothing.
        if (std::any_of(session.Clients.begin(), session.Clients.end(),
                        [](const SessionClient& client) { return client.IsBot(); })) {
            auto remove = std::make_shared<MenuOption>();
            remove->Title = LocalizeText(RemoveBotsKey);
            remove->OnClick = [life] {
                if (const LobbyPanel* panel = Alive(life)) panel->RemoveBots();
            };
            bots.push_back(std::move(remove));
        }
        groups.Add(LocalizeText(BotsGroupKey), std::move(bots));
    }

    // Counts occupied slots whose team is not locked. Bots count like humans, because FindClient
    // returns either.
    int32_t changeable = 0;
    for (const auto& [key, slot] : session.Slots)
        if (!slot.LockTeam && session.FindClient(key) != nullptr) ++changeable;
    // With no team to change, the result holds the bots group alone, or nothing at all when bots
    // are not allowed either.
    if (changeable == 0) return groups;
    FrameCommandManager* cm = manager_;
    // The team options need only the command manager, so they capture that and the number, not the
    // panel. The number is either a real team count or one of the two special values used below.
    const auto assign = [cm](std::string title, int32_t teams) {
        auto option = std::make_shared<MenuOption>();
        option->Title = std::move(title);
        option->OnClick = [cm, teams] {
            LobbyHelpers::SendLobbyText(*cm, std::string(LobbyCommandNames::AssignTeams) + " " +
                                                 LobbyHelpers::Decimal(teams));
        };
        return std::shared_ptr<const MenuOption>(std::move(option));
    };
    std::vector<std::shared_ptr<const MenuOption>> teams;
    // Offers even splits in which a team can have at least two members, give or take one short
    // team. For example, 2 changeable slots give (2+1)/2 = 1 and no entry, 3 give 2 teams, and 8
    // give 2, 3 and 4.
    for (int32_t count = 2; count <= (changeable + 1) / 2; ++count)
        teams.push_back(assign(LocalizeText(TeamCountKey, {CountArgument, count}), count));
    // This and the next choice go out through the same command, with a named constant where the
    // team count would stand.
    if (botsAllowed) teams.push_back(assign(LocalizeText(HumansVersusBotsKey), HumansVersusBotsTeams));
    teams.push_back(assign(LocalizeText(OwnTeamsKey), OwnTeamEach));
    groups.Add(LocalizeText(TeamsGroupKey), std::move(teams));
    return groups;
}

// Puts a bot of one type into every slot that allows bots and has no human in it. Slots already
// held by a bot get the command too, so afterwards all of them have been asked to hold the same
// type.
void LobbyPanel::AddBots() const {
    const SessionInfo& session = manager_->GameSetup();
    std::vector<MapBot> types;
    // No list and an empty list are treated alike: without an offered type there is nothing to
    // seat.
    if (std::optional<std::vector<MapBot>> offered = content_->MapBots(*currentMap_)) types = std::move(*offered);
    if (types.empty()) return;
    // The rules' first bot is their normal opponent; a random pick would seat
    // the practice ones too (a passive computer, say), which no player adding
    // bots asks for.
    const std::string& type = types.front().Type;
    // Each command names the admin's client index along with the bot. If the session lists no
    // admin, index 0 is sent.
    const auto admin = std::find_if(session.Clients.begin(), session.Clients.end(),
                                    [](const SessionClient& client) { return client.IsAdmin; });
    const int32_t adminIndex = admin != session.Clients.end() ? admin->Index : 0;
    // The commands are gathered first and sent after the loop, so the walk over the slots and its
    // client lookups are finished before any command goes out.
    std::vector<std::string> commands;
    for (const auto& [key, slot] : session.Slots) {
        if (!slot.AllowsBots) continue;
        const SessionClient* occupant = session.FindClient(key);
        if (occupant != nullptr && !occupant->IsBot()) continue;
        commands.push_back(std::string(LobbyCommandNames::PutBotInSlot) + " " + key + " " +
                           LobbyHelpers::Decimal(adminIndex) + " " + type);
    }
    for (std::string& command : commands) LobbyHelpers::SendLobbyText(*manager_, std::move(command));
}

// Reopens each slot whose occupant is a bot and leaves humans and empty slots alone. As in
// AddBots, sending waits until the walk over the slots is done.
void LobbyPanel::RemoveBots() const {
    const SessionInfo& session = manager_->GameSetup();
    std::vector<std::string> commands;
    for (const auto& [key, slot] : session.Slots)
        if (const SessionClient* occupant = session.FindClient(key); occupant != nullptr && occupant->IsBot())
            commands.push_back(std::string(LobbyCommandNames::OpenSlot) + " " + key);
    for (std::string& command : commands) LobbyHelpers::SendLobbyText(*manager_, std::move(command));
}

// Start -------------------------------------------------------------------------------------

void LobbyPanel::RunStartStep() {
    // The map is checked again at the moment of starting, because its status may have changed
    // since the button was drawn. If it is not available, the map list is refreshed and the lobby
    // stays as it was.
    const MapCacheEntry& map = content_->MapEntryOf(manager_->GameSetup().GlobalSettings.MapId);
    if (EntryStatus(map) != MapEntryDetails::AvailableStatus) {
        content_->RefreshMaps();
        return;
    }
    // Set before the command is sent, so the tests that read starting_ already lock the controls
    // when the request goes out.
    starting_ = true;
    ++statusVersion_;
    LobbyHelpers::SendLobbyText(*manager_, std::string(LobbyCommandNames::StartGame));
}

// Chat ---------------------------------------------------------------------------------------

bool LobbyPanel::SendChat() {
    // Typing stops at the limit; the cut keeps any other way in there too.
    const std::string text(TruncateToUtf16Length(chatInput_->Text(), static_cast<std::size_t>(ChatLengthLimit)));
    // Enter on an empty line still counts as handled; it just sends nothing.
    if (text.empty()) return true;
    chatList_->ScrollToBottom(false);
    // Everyone is the default audience. It also holds in team mode if there is no local client to
    // take a team from.
    uint32_t team = CommandNameDispatcher::EveryoneAudience;
    if (teamChat_)
        if (const SessionClient* local = manager_->LocalClient())
            team = local->Slot ? static_cast<uint32_t>(local->SlotValueB) : CommandNameDispatcher::SpectatorAudience;
    manager_->IssueCommand(CommandRecord::CreateImmediateWithData(text, team));
    chatInput_->SetText("");
    return true;
}

// Handles Tab in the chat line. The line has the keyboard, so the chat mode button would not see
// its own shortcut; the key is therefore checked against that shortcut first and passed on by
// hand. Completion runs only if it does not match or the button is disabled.
bool LobbyPanel::CompleteChat(const KeyboardInput& input) {
    if (LobbyControlsHotkeyMatches(chatModeButton_->ShortcutBinding, input) && !chatModeButton_->IsDisabledNow()) {
        chatModeButton_->HandleKey(input);
        return true;
    }
    // A completion that would pass the input's limit leaves the text as
    // typed.
    const std::string completed = tabCompleter_.Complete(chatInput_->Text());
    // A result exactly at the limit is accepted. The length is measured in UTF-16 units, as in
    // SendChat, so both apply the same limit.
    if (Utf16Length(completed) <= static_cast<std::size_t>(ChatLengthLimit)) chatInput_->SetText(completed);
    // The cursor goes to the end even when the completion was turned down.
    chatInput_->CursorPosition = chatInput_->TextLength();
    return true;
}

// Binding ------------------------------------------------------------------------------------

void LobbyPanel::BindControls(const WidgetLogicSettings* settings) {
    WidgetNode& window = *widget_;
    // The server name label is optional in the layout. Its text is read from the session on each
    // call, so a renamed server shows without rebinding.
    if (auto* serverName = window.GetById<TextLabelControl>(ServerNameId)) {
        FrameCommandManager* cm = manager_;
        serverName->TextSource = [cm]() -> std::optional<std::string> {
            return cm->GameSetup().GlobalSettings.ServerName;
        };
    }
    BindMapArea();
    BindPages();
    BindPageBar();
    BindStart();

    auto& leave = window.GetByIdOrFail<ClickableControl>(LeaveButtonId);
    // Everything needed after the close is copied out of the panel first. Then the window closes,
    // the exit action runs, and the sound is played last. The shared pointer to the content keeps
    // the sound tables alive until then.
    leave.SetClickAction([life = std::weak_ptr<Life>(life_)] {
        LobbyPanel* panel = Alive(life);
        if (panel == nullptr) return;
        // Closing the window disposes (and may destroy) this panel.
        const Action onExit = panel->onExit_;
        const std::shared_ptr<LobbyContent> content = panel->content_;
        const std::string sound = panel->notificationNames_[2];
        WidgetRoot::Instance().CloseWindow();
        if (onExit) onExit();
        SoundPlayer* player = SoundPlayer::Current();
        if (const SoundSetTables* sounds = content->Sounds(); player != nullptr && sounds != nullptr)
            player->PlayNotification(sounds, nullptr, ScrollAreaControl::UiSoundCategory, sound, std::nullopt);
    });
    // Escape backs out of the lobby (see the chat line for the key while
    // it has the keyboard).
    leave.ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::Escape); });
    // In a skirmish the button gets a different caption, looked up once here and held by the
    // closure.
    if (skirmish_) {
        const std::string caption = LocalizeText(SkirmishLeaveKey);
        leave.LabelTextSource = [caption]() -> std::optional<std::string> { return caption; };
    }

    // Runs before BindChat, which ends by emptying the chat list.
    LoadChatTemplates(settings);
    BindChat();

    if (auto* settingsButton = window.GetById<ClickableControl>(SettingsButtonId))
        settingsButton->SetClickAction([presenter = presenter_] {
            WidgetArgs args;
            args.Set(std::string(SettingsWindowIds::ExitArgument), LobbyControlsDoNothing());
            args.Set(std::string(PresenterArgument), presenter);
            WidgetRoot::Instance().OpenWindow(SettingsWindowId, args);
        });
}

// Loads the map preview and gives it functions instead of values for the map, the occupants and
// the disabled spawns, so it can ask for the present state without being bound again.
void LobbyPanel::BindMapArea() {
    WidgetNode& container = widget_->GetByIdOrFail(MapAreaId);
    FrameCommandManager* cm = manager_;
    const std::weak_ptr<Life> life = life_;
    WidgetArgs args;
    args.Set(std::string(MapPreviewPanel::ServicesArgument), content_->PreviewServices());
    // Map and flags are returned together, so the preview gets both from the same moment. Once the
    // panel is gone it receives an empty pair.
    args.Set(std::string(MapPreviewPanel::MapSourceArgument), MapPreviewPanel::MapSource([life] {
                 const LobbyPanel* panel = Alive(life);
                 if (panel == nullptr) return MapPreviewPanel::MapAndFlags{};
                 return MapPreviewPanel::MapAndFlags{panel->currentMap_, panel->mapStatusFlags_};
             }));
    args.Set(std::string(MapPreviewPanel::MouseDownArgument),
             MapPreviewPanel::MouseDownHandler(
                 [cm](MapPreviewControl& preview, MapCacheEntry* map, const PointerInput& input) {
                     LobbyHelpers::HandlePreviewMouseDown(*cm, preview, map, input);
                 }));
    args.Set(std::string(MapPreviewPanel::OccupantsArgument), MapPreviewPanel::OccupantSource([life] {
                 const LobbyPanel* panel = Alive(life);
                 return panel != nullptr ? panel->spawnOccupants_ : MapPreviewControl::OccupantTable();
             }));
    // Returns a reference to the session's own set; nothing is copied for each query.
    args.Set(std::string(MapPreviewPanel::DisabledSpawnsArgument),
             MapPreviewPanel::DisabledSpawnSource(
                 [cm]() -> const MapPreviewControl::SpawnSet& { return cm->GameSetup().IntegerSet; }));
    args.Set(std::string(MapPreviewPanel::ShowPlayersArgument), true);
    args.Set(std::string(MapPreviewPanel::ShowUnoccupiedArgument), true);
    // Goes straight to ChangeMap, so the same-map and status tests of SelectMap do not apply on
    // this path.
    args.Set(std::string(MapPreviewPanel::MapUpdatedArgument),
             MapPreviewPanel::MapUpdated([life](const std::string& id) {
                 if (LobbyPanel* panel = Alive(life)) panel->ChangeMap(id);
             }));
    const std::shared_ptr<WidgetNode> preview =
        WidgetRoot::Instance().LoadWidget(MapPreviewTemplateId, &container, args);
    // The preview stays up on every page except the server list.
    preview->IsVisible = WhileAlive(false, [](const LobbyPanel& p) { return !p.PageIs(LobbyPage::Servers); });
    UpdateCurrentMap();
}

// Loads the pages into one shared container and ties each one's visibility to page_, so switching
// pages means changing that one value. Also sets up the buttons that act on a page and fills the
// colour picker and faction data.
void LobbyPanel::BindPages() {
    WidgetNode& window = *widget_;
    WidgetNode& pages = window.GetByIdOrFail(PageContainerId);
    // Capturing this is fine for the helper, which is used only during this call; the function it
    // returns holds the life token instead.
    const auto pageVisible = [this](LobbyPage page) {
        return WhileAlive(false, [page](const LobbyPanel& p) { return p.PageIs(page); });
    };

    WidgetArgs none;
    const std::shared_ptr<WidgetNode> slotPage = WidgetRoot::Instance().LoadWidget(SlotPageTemplateId, &pages, none);
    slotPage->IsVisible = pageVisible(LobbyPage::Slots);
    FindSlotTemplates(*slotPage);

    colourPicker_ = content_->ColourPicker();
    // The rules may supply no colour picker. A default one is then created and owned by
    // defaultColourPicker_, and colourPicker_ just points to it.
    if (colourPicker_ == nullptr) {
        defaultColourPicker_ = std::make_unique<ColourPickerConfig>();
        colourPicker_ = defaultColourPicker_.get();
    }
    // A second faction under one id is a fault of the rules.
    for (MapFaction& faction : content_->Factions()) {
        // The key is copied out first because the faction is moved in the next statement; reading
        // it within that call could find it already emptied.
        std::string id = faction.Key;
        factions_->Add(std::move(id), std::move(faction));
    }

    if (auto* changeMap = window.GetById<ClickableControl>(ChangeMapButtonId)) {
        changeMap->IsVisible = WhileAlive(false, [](const LobbyPanel& p) { return !p.PageIs(LobbyPage::Servers); });
        // Being the admin is not required, because OpenMapChooser lets the others browse. A ready
        // client must withdraw readiness first.
        changeMap->IsDisabled = WhileAlive(true, [](const LobbyPanel& p) {
            const SessionClient* local = p.manager_->LocalClient();
            return p.starting_ || p.OnConfirmationPage() || local == nullptr || local->IsReady();
        });
        changeMap->SetClickAction([life = std::weak_ptr<Life>(life_)] {
            if (LobbyPanel* panel = Alive(life)) panel->OpenMapChooser();
        });
    }

    slotMenuButton_ = window.GetById<ChoiceButtonControl>(SlotMenuButtonId);
    if (slotMenuButton_ != nullptr) {
        ChoiceButtonControl* button = slotMenuButton_;
        // Visible on the slot, music and confirmation pages, but enabled on the slot page alone.
        button->IsVisible = WhileAlive(
            false, [](const LobbyPanel& p) { return !p.PageIs(LobbyPage::Options) && !p.PageIs(LobbyPage::Servers); });
        button->IsDisabled = WhileAlive(true, [](const LobbyPanel& p) {
            if (p.ConfigurationDisabled() || !p.PageIs(LobbyPage::Slots)) return true;
            const SessionInfo& session = p.manager_->GameSetup();
            // Uses the same two conditions that SlotMenuGroups builds its groups from, so the
            // button is enabled exactly when the menu would have something in it. Change them
            // together.
            for (const auto& [key, slot] : session.Slots)
                if (slot.AllowsBots || (!slot.LockTeam && session.FindClient(key) != nullptr)) return false;
            return true;
        });
        // The groups are built at the click, so the menu shows the slots and bots as they are
        // then.
        button->SetClickAction([life = std::weak_ptr<Life>(life_), button] {
            const LobbyPanel* panel = Alive(life);
            if (panel == nullptr) return;
            button->ShowGroupedOptions<std::shared_ptr<const MenuOption>>(
                SlotMenuRowTemplateId, SlotMenuHeight, panel->SlotMenuGroups(),
                [](const std::shared_ptr<const MenuOption>& option, const WidgetNode& rowTemplate) {
                    return std::shared_ptr<WidgetNode>(LobbyHelpers::SetupMenuOptionRow(option, rowTemplate));
                });
        });
    }

    if (auto* reset = window.GetById<ClickableControl>(ResetOptionsButtonId)) {
        reset->IsVisible = pageVisible(LobbyPage::Options);
        // Resetting is pointless while no option differs, so optionsChanged_ must be set as well
        // as the settings being unlocked.
        reset->IsDisabled =
            WhileAlive(true, [](const LobbyPanel& p) { return p.ConfigurationDisabled() || !p.optionsChanged_; });
        FrameCommandManager* cm = manager_;
        reset->SetClickAction([cm] { LobbyHelpers::SendLobbyText(*cm, std::string(LobbyCommandNames::ResetOptions)); });
    }

    {
        WidgetArgs args;
        const std::weak_ptr<Life> life = life_;
        args.Set(std::string(LobbyOptionsPanel::ManagerArgument), manager_);
        // The options page asks for the map through this getter and must accept null, which it
        // gets once the panel is gone.
        args.Set(std::string(LobbyOptionsPanel::MapArgument), LobbyOptionsPanel::MapGetter([life] {
                     const LobbyPanel* panel = Alive(life);
                     return panel != nullptr ? static_cast<const MapCacheEntry*>(panel->currentMap_) : nullptr;
                 }));
        args.Set(std::string(LobbyOptionsPanel::DisabledArgument),
                 LobbyOptionsPanel::DisabledTest(
                     WhileAlive(true, [](const LobbyPanel& p) { return p.ConfigurationDisabled(); })));
        args.Set(std::string(LobbyOptionsPanel::ContentArgument), content_.get());
        WidgetRoot::Instance().LoadWidget(OptionsPageTemplateId, &pages, args)->IsVisible =
            pageVisible(LobbyPage::Options);
    }
    {
        WidgetArgs args;
        args.Set(std::string(MusicPlayerPanel::ExitArgument), LobbyControlsDoNothing());
        // Without a presenter there is no world, and the page is handed a typed null pointer.
        args.Set(std::string(MusicPlayerPanel::WorldArgument),
                 presenter_ != nullptr ? &presenter_->World() : static_cast<SimulationWorld*>(nullptr));
        WidgetRoot::Instance().LoadWidget(MusicPageTemplateId, &pages, args)->IsVisible = pageVisible(LobbyPage::Music);
    }
    // A skirmish has no server page, so serverList_ is not set here and the code that uses it has
    // to test for null.
    if (!skirmish_) {
        WidgetArgs args;
        // Joining from inside a lobby is turned into a no-op; the page serves for viewing only.
        static const ServerListPage::JoinAction ignoreJoin = [](const ServerListPage::Entry&) {};
        args.Set(std::string(ServerListPage::JoinArgument), ignoreJoin);
        const std::shared_ptr<WidgetNode> serverPage = WidgetRoot::Instance().LoadWidget(ServerPageId, &pages, args);
        serverPage->IsVisible = pageVisible(LobbyPage::Servers);
        // The page's logic is found by type among the loaded widget's logic objects, and the first
        // match is kept so the tab can request a refresh.
        for (const std::unique_ptr<WidgetLogic>& logic : serverPage->LogicObjects())
            if (auto* list = dynamic_cast<ServerListPage*>(logic.get())) {
                serverList_ = list;
                break;
            }
    }
}

// Binds the tabs of the bar that fits this kind of lobby. That bar must exist, while the other
// kind's is optional and is hidden if present.
void LobbyPanel::BindPageBar() {
    WidgetNode& bar = widget_->GetByIdOrFail(skirmish_ ? SkirmishPageBarId : NetworkPageBarId);
    // A window made for both kinds of lobby has both bars in one place: the
    // other kind's would cover this one's.
    if (WidgetNode* other = widget_->GetById(skirmish_ ? NetworkPageBarId : SkirmishPageBarId))
        other->IsVisible = &LobbyHelpers::AlwaysFalse;
    bar.IsVisible = &LobbyHelpers::AlwaysTrue;
    const auto highlight = [this](LobbyPage page) {
        return WhileAlive(false, [page](const LobbyPanel& p) { return p.PageIs(page); });
    };
    // Shared by the slots, music and servers tabs. While the force-start question is open they are
    // locked, so the player has to answer it instead of wandering off.
    const std::function<bool()> confirming =
        WhileAlive(true, [](const LobbyPanel& p) { return p.OnConfirmationPage(); });

    auto& options = bar.GetByIdOrFail<ClickableControl>(OptionsTabId);
    options.EmphasisCheck = highlight(LobbyPage::Options);
    options.IsDisabled = WhileAlive(true, [](const LobbyPanel& p) { return p.OptionsButtonDisabled(); });
    options.SetClickAction(PageSetter(LobbyPage::Options));

    auto& slots = bar.GetByIdOrFail<ClickableControl>(SlotsTabId);
    slots.EmphasisCheck = highlight(LobbyPage::Slots);
    slots.IsDisabled = confirming;
    slots.SetClickAction(PageSetter(LobbyPage::Slots));

    auto& music = bar.GetByIdOrFail<ClickableControl>(MusicTabId);
    music.EmphasisCheck = highlight(LobbyPage::Music);
    music.IsDisabled = confirming;
    music.SetClickAction(PageSetter(LobbyPage::Music));

    if (auto* servers = bar.GetById<ClickableControl>(ServersTabId)) {
        servers->EmphasisCheck = highlight(LobbyPage::Servers);
        servers->IsDisabled = confirming;
        // Has its own action instead of PageSetter because entering the page also refreshes the
        // list. The refresh is requested only when coming from another page, so repeated clicks on
        // the open tab do not ask again.
        servers->SetClickAction([life = std::weak_ptr<Life>(life_)] {
            LobbyPanel* panel = Alive(life);
            if (panel == nullptr) return;
            if (panel->serverList_ != nullptr && !panel->PageIs(LobbyPage::Servers))
                panel->serverList_->RequestRefresh();
            panel->page_ = LobbyPage::Servers;
        });
    }
}

// Binds the start button and the force-start page. The button has two modes, chosen by
// CompactLayoutSwitch at each call, so its label, disabled test and click must all follow the same
// switch.
void LobbyPanel::BindStart() {
    WidgetNode& window = *widget_;
    startButton_ = window.GetById<ClickableControl>(StartButtonId);
    if (startButton_ != nullptr) {
        ClickableControl* button = startButton_;
        // The layout's own label source is saved before it is replaced. The new one calls the
        // saved copy for its fallback, and would call itself if it read the button's.
        startFallbackText_ = button->LabelTextSource;
        button->LabelTextSource = WhileAlive(std::optional<std::string>(), [button](LobbyPanel& p) {
            std::optional<std::string> fallback =
                p.startFallbackText_ ? p.startFallbackText_() : std::optional<std::string>();
            // The status caption is for the admin in the compact layout, and needs fonts to
            // measure its width. In every other case the layout's text is shown.
            if (!CompactLayoutSwitch::InUse() || !LobbyHelpers::LocalClientIsAdmin(*p.manager_) ||
                !LabelFonts::HasFonts())
                return fallback;
            return std::optional<std::string>(p.StartButtonText(
                button->TextAreaWidth(), LabelFonts::Get(button->FontName), fallback.value_or(std::string())));
        });
        button->IsDisabled = WhileAlive(true, [](LobbyPanel& p) {
            // A status code other than 0 disables the button. StartNotAllowed is tested first, so
            // the status is not worked out when the start is refused anyway.
            if (CompactLayoutSwitch::InUse()) return p.StartNotAllowed() || p.CurrentStartStatus().Code != 0;
            return p.ConfigurationDisabled() || p.StartBlocked();
        });
        // The compact layout hands over to RequestStart. Otherwise the start runs at once if every
        // seated player is ready, and if not the confirmation page opens. For example, two ready
        // players start directly, while one unready among them brings up the question.
        button->SetClickAction([life = std::weak_ptr<Life>(life_)] {
            LobbyPanel* panel = Alive(life);
            if (panel == nullptr) return;
            if (CompactLayoutSwitch::InUse())
                panel->RequestStart();
            else if (!panel->AnyPlayerNotReady())
                panel->RunStartStep();
            else
                panel->page_ = LobbyPage::ForceStartConfirmation;
        });
    }

    WidgetArgs none;
    WidgetNode& pages = window.GetByIdOrFail(PageContainerId);
    // Loaded even when the window has no start button, since the page belongs to the container and
    // not to the button.
    const std::shared_ptr<WidgetNode> force = WidgetRoot::Instance().LoadWidget(ForceStartPageTemplateId, &pages, none);
    force->IsVisible =
        WhileAlive(false, [](const LobbyPanel& p) { return p.PageIs(LobbyPage::ForceStartConfirmation); });
    FrameCommandManager* cm = manager_;
    // Looks at all clients, unlike AnyPlayerNotReady, and compares the state with NotReady
    // directly, so the notice follows a wider test than the one that opened the page.
    force->GetByIdOrFail(ForceStartNoticeId).IsVisible = [cm] {
        const std::vector<SessionClient>& clients = cm->GameSetup().Clients;
        return std::any_of(clients.begin(), clients.end(),
                           [](const SessionClient& c) { return c.State == ClientState::NotReady; });
    };
    auto& accept = force->GetByIdOrFail<ClickableControl>(ForceStartAcceptId);
    // The session can change while the question is open, so the start conditions are tested again
    // here. ConfigurationDisabled would not do: it is true for as long as the confirmation page
    // shows.
    accept.IsDisabled = WhileAlive(true, [](const LobbyPanel& p) { return p.StartBlocked(); });
    accept.SetClickAction([life = std::weak_ptr<Life>(life_)] {
        if (LobbyPanel* panel = Alive(life)) panel->RunStartStep();
    });
    // Cancelling leads to the slot page, whichever page the player started from.
    force->GetByIdOrFail<ClickableControl>(ForceStartCancelId).SetClickAction(PageSetter(LobbyPage::Slots));
}

// Binds the chat mode button and the input line. It needs chatInput_ and chatList_ to be set
// already, as it uses both without a test.
void LobbyPanel::BindChat() {
    WidgetNode& window = *widget_;
    // Both captions are looked up once and kept, because the label source below may be called
    // often.
    teamChatText_ = LocalizeText(TeamChatKey);
    allChatText_ = LocalizeText(AllChatKey);
    chatModeButton_ = &window.GetByIdOrFail<ClickableControl>(ChatModeButtonId);
    chatModeButton_->LabelTextSource = WhileAlive(std::optional<std::string>(), [](const LobbyPanel& p) {
        return std::optional<std::string>(p.teamChat_ ? p.teamChatText_ : p.allChatText_);
    });
    chatModeButton_->SetClickAction([life = std::weak_ptr<Life>(life_)] {
        if (LobbyPanel* panel = Alive(life)) panel->SetTeamChat(!panel->teamChat_);
    });
    // Switching needs chat to be available and team chat to make sense; either one missing locks
    // the button. CompleteChat respects the same test for the shortcut.
    chatModeButton_->IsDisabled =
        WhileAlive(true, [](const LobbyPanel& p) { return p.teamChatUnavailable_ || !p.chatAvailable_; });

    chatInput_->IsDisabled = WhileAlive(true, [](const LobbyPanel& p) { return !p.chatAvailable_; });
    chatInput_->MaxLength = ChatLengthLimit;
    const std::weak_ptr<Life> life = life_;
    // A key that arrives after the panel is gone is reported as handled, so nothing further is
    // done with it.
    chatInput_->OnEnterKey = [life](const KeyboardInput&) {
        LobbyPanel* panel = Alive(life);
        return panel == nullptr || panel->SendChat();
    };
    chatInput_->OnTabKey = [life](const KeyboardInput& input) {
        LobbyPanel* panel = Alive(life);
        return panel == nullptr || panel->CompleteChat(input);
    };
    TextInputControl* input = chatInput_;
    // The chat line holds the keyboard whenever chat is available, so the
    // leave button's Escape would never reach the window: Escape on an
    // empty line backs out of the lobby as the button does, and on a line
    // being written only gives the keyboard back.
    ClickableControl* leave = window.GetById<ClickableControl>(LeaveButtonId);
    chatInput_->OnEscapeKey = [input, leave, life](const KeyboardInput&) {
        // Leaving this way needs an empty line, a living panel, and a leave button that exists,
        // has an action and is not disabled. If any of these fails, Escape only releases the
        // keyboard.
        if (input->Text().empty() && leave != nullptr && Alive(life) != nullptr && leave->Activated &&
            !leave->IsDisabledNow()) {
            // The callback is copied before it is called: it closes the window, which may destroy
            // the button and the function stored in it. Nothing captured here is touched
            // afterwards.
            const ClickableControl::ActionCallback activated = leave->Activated;
            activated();
            return true;
        }
        return input->YieldKeyboardFocus();
    };
    // Clears whatever the layout placed in the list, so the chat starts out empty.
    chatList_->RemoveChildren();
}

} // namespace Veltor::Common
