/*
 * Turns lobby clicks into text commands for the command manager and supplies the small lookups and
 * captions the lobby's widgets need. A click on the map preview goes from HandlePreviewMouseDown
 * to a claim or a clear, which both find the spawn through SpawnPointAt and then issue a command.
 * Spawn numbers start at 1, and 0 stands for no spawn throughout. The helpers issue commands and
 * leave the session itself unchanged, so widgets that show its state read it again through their
 * sources.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"
#include "Veltor.Mods.Common/UI/Lobby/RemoveSpectatorsConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <algorithm>
#include <charconv>

namespace Veltor::Common {

bool LobbyHelpers::ClientIsAdmin(const SessionClient& client) { return client.IsAdmin; }

int32_t LobbyHelpers::TimesFive(int32_t value) { return value * 5; }

std::string LobbyHelpers::FixedEmptyText() { return std::string(EmptyEntryText); }

std::string LobbyHelpers::LocalizedOrEmpty(const std::optional<std::string>& messageKey) {
    return messageKey ? LocalizeText(*messageKey) : std::string();
}

std::string LobbyHelpers::LocalizeOne(std::string_view key) { return LocalizeText(key); }

std::vector<std::string> LobbyHelpers::LocalizeAll(const std::vector<std::string>& keys) {
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    std::transform(keys.begin(), keys.end(), std::back_inserter(texts),
                   [](const std::string& key) { return LocalizeOne(key); });
    return texts;
}

bool LobbyHelpers::HasSlot(const SessionClient& client) { return client.Slot.has_value(); }

bool LobbyHelpers::NoSlot(const SessionClient& client) { return !client.Slot.has_value(); }

// Selects the clients removed when spectators are turned off; an admin without a slot is left in.
bool LobbyHelpers::UnslottedNonAdmin(const SessionClient& client) { return !client.Slot && !client.IsAdmin; }

CommandRecord LobbyHelpers::ClientCommand(const SessionClient& client) {
    return CommandRecord::CreateImmediate(std::string(LobbyCommandNames::KickPrefix) + Decimal(client.Index) + " " +
                                          client.Name.value_or(std::string()));
}

std::string LobbyHelpers::PercentCaption(int32_t value) { return Decimal(value) + std::string(PercentSuffix); }

int32_t LobbyHelpers::SpawnOf(const SessionClient& client) { return client.SlotValueA; }

bool LobbyHelpers::IsReady(const SessionClient& client) { return client.State == ClientState::Ready; }

bool LobbyHelpers::AlwaysTrue() { return true; }

bool LobbyHelpers::AlwaysFalse() { return false; }

// Asks for a spawn for the given client, or for the local client when it is null. A spawn that a
// client holds or that IntegerSet contains is dropped without a command.
void LobbyHelpers::LobbySlotMessage(FrameCommandManager& manager, const SessionClient* client, int32_t spawn) {
    const SessionInfo* session = manager.Session();
    // Spawn 0 gives a spawn up, and many clients may have none at once, so it skips the check for
    // being taken.
    if (spawn != 0 && session != nullptr) {
        const bool taken = std::any_of(session->Clients.begin(), session->Clients.end(),
                                       [spawn](const SessionClient& c) { return c.SlotValueA == spawn; });
        if (taken || session->IntegerSet.contains(spawn)) return;
    }
    std::optional<int32_t> index = client != nullptr ? std::optional(client->Index) : manager.LocalClientIndex();
    // With neither a client nor a local index there is nobody to send the command for.
    if (!index) return;
    manager.IssueCommand(CommandRecord::CreateImmediate(std::string(LobbyCommandNames::SetSpawnPointPrefix) +
                                                        Decimal(*index) + " " + Decimal(spawn)));
}

// Splits at the first separator only: "a:b:c" with ":" gives "a" and "b:c", and "a:" gives "a" and
// an empty string. A text that starts with the separator, such as ":b", comes back whole with no
// second part, as does one without it or with an empty separator.
std::pair<std::optional<std::string>, std::optional<std::string>>
LobbyHelpers::SplitAtFirst(const std::optional<std::string>& text, std::string_view separator) {
    if (!text || text->empty()) return {std::nullopt, std::nullopt};
    const std::size_t at = separator.empty() ? std::string::npos : text->find(separator);
    if (at == std::string::npos || at == 0) return {*text, std::nullopt};
    return {text->substr(0, at), text->substr(at + separator.size())};
}

std::string LobbyHelpers::Decimal(int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. The result has no terminating zero, hence the string is built from the end pointer.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

namespace {

// Null means that there is no map or that the entry has no map object yet; callers treat that as a
// map without spawns.
const std::vector<PackedCell>* LobbySpawnCellsOf(const MapCacheEntry* map) {
    const MapEntry* record = map != nullptr ? map->MapObject() : nullptr;
    if (record == nullptr) return nullptr;
    const std::shared_ptr<const std::vector<PackedCell>> cells = record->SpawnCells();
    // The record keeps the list alive for as long as the entry holds it.
    return cells.get();
}

} // namespace

void LobbyHelpers::SendLobbyText(FrameCommandManager& manager, std::string text) {
    manager.IssueCommand(CommandRecord::CreateImmediate(std::move(text)));
}

// These exact words go into the command texts built below, so they are not localized.
std::string LobbyHelpers::BooleanText(bool value) { return value ? "True" : "False"; }

void LobbyHelpers::HandlePreviewMouseDown(FrameCommandManager& manager, const MapPreviewControl& preview,
                                          const MapCacheEntry* map, const PointerInput& input) {
    const SessionClient* local = manager.LocalClient();
    // A client that has declared itself ready can no longer change spawns from the preview.
    if (local != nullptr && local->IsReady()) return;
    // The buttons are compared as a whole, so a value other than exactly Left or exactly Right
    // does nothing.
    if (input.Buttons == PointerButtons::Left)
        ClaimSpawnAt(manager, preview, map, input);
    else if (input.Buttons == PointerButtons::Right)
        ClearSpawnAt(manager, preview, map, input);
}

// Picks which client a left click acts for. On a free spawn, say 3, it is the first controlled
// client in a slot that has no spawn yet; off every marker it is the first that has one, which
// then gives it up. Controlled means the local client and, for an admin, the bots too.
void LobbyHelpers::ClaimSpawnAt(FrameCommandManager& manager, const MapPreviewControl& preview,
                                const MapCacheEntry* map, const PointerInput& input) {
    const int32_t spawn = SpawnPointAt(preview, map, input);
    const SessionInfo* session = manager.Session();
    if (session == nullptr) return;
    const std::optional<int32_t> localIndex = manager.LocalClientIndex();
    const bool admin = LocalClientIsAdmin(manager);
    const SessionClient* chosen = nullptr;
    auto wants = [spawn](const SessionClient& client) {
        return client.Slot.has_value() && (spawn != 0 ? client.SlotValueA == 0 : client.SlotValueA != 0);
    };
    // The session's order decides, so an admin's click may serve a bot listed before the admin.
    // Repeated clicks on free spawns thus place the admin and the bots one after another.
    for (const SessionClient& client : session->Clients) {
        const bool controlled = (localIndex && client.Index == *localIndex) || (admin && client.IsBot());
        if (controlled && wants(client)) {
            chosen = &client;
            break;
        }
    }
    // When nobody fits, chosen is null and the command falls back to the local client: a player
    // who already holds spawn 2 and clicks a free 3 moves to 3.
    LobbySlotMessage(manager, chosen, spawn);
}

// An admin may clear the clicked spawn whoever holds it; another client may clear only the one it
// holds itself.
void LobbyHelpers::ClearSpawnAt(FrameCommandManager& manager, const MapPreviewControl& preview,
                                const MapCacheEntry* map, const PointerInput& input) {
    const int32_t spawn = SpawnPointAt(preview, map, input);
    const SessionInfo* session = manager.Session();
    if (session == nullptr) return;
    bool allowed = LocalClientIsAdmin(manager);
    if (!allowed) {
        const auto holder = std::find_if(session->Clients.begin(), session->Clients.end(),
                                         [spawn](const SessionClient& c) { return c.SlotValueA == spawn; });
        // Compares addresses, not indices, so it relies on LocalClient() pointing into this same
        // session's client list.
        allowed = holder != session->Clients.end() && &*holder == manager.LocalClient();
    }
    if (allowed) SendLobbyText(manager, std::string(LobbyCommandNames::ClearSpawnPointPrefix) + Decimal(spawn));
}

// Gives the number of the spawn whose marker lies under the pointer, or 0 for none. The number is
// the cell's position in the map's list plus one, so a hit on the first cell gives 1. Where
// markers overlap, the earlier cell wins.
int32_t LobbyHelpers::SpawnPointAt(const MapPreviewControl& preview, const MapCacheEntry* map,
                                   const PointerInput& input) {
    const std::vector<PackedCell>* cells = LobbySpawnCellsOf(map);
    if (cells == nullptr) return 0;
    // The occupied marker's image sets the size of the clickable area for every spawn, free ones
    // included.
    const std::shared_ptr<const SpriteFrame> marker =
        StaticGraphicsCache::TryGetImage(MapPreviewControl::SpawnImageCollection, MapPreviewControl::OccupiedImageName);
    if (marker == nullptr) return 0;
    const float width = marker->Size().X;
    const float height = marker->Size().Y;
    // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
    if (!(width > 0) || !(height > 0)) return 0;
    // The map and its object need no check here, since LobbySpawnCellsOf returned cells only
    // because both exist.
    const int32_t gridType = map->MapObject()->GridType();
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const Int2Pair centre = LobbySlotRowCallbacks::SpawnMarkerPosition(preview, (*cells)[i], gridType);
        if (LobbySlotRowCallbacks::SpawnMarkerHit(input.Position, centre, width, height))
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

int32_t LobbyHelpers::SpawnPointCount(const MapCacheEntry* map) {
    const std::vector<PackedCell>* cells = LobbySpawnCellsOf(map);
    return cells != nullptr ? static_cast<int32_t>(cells->size()) : 0;
}

std::vector<int32_t> LobbyHelpers::UnusedSlotNumbers(int32_t count, const SessionInfo& session) {
    return UnusedSlotNumberSource::LobbyNumbers().UnusedSlotNumbers(count, session);
}

bool LobbyHelpers::HasUnusedSlotNumberFor(const MapCacheEntry* map, const SessionInfo& session) {
    // The qualification is needed: inside the class the plain name would find this method and not
    // the free function in the outer namespace.
    return Veltor::HasUnusedSlotNumberFor(SpawnPointCount(map), session);
}

// Without a client the null is passed on, so StatusColour chooses the colour for that case itself.
ArgbColor LobbyHelpers::StatusLevelColour(const SessionClient* client) {
    if (client == nullptr) return LobbySlotRowCallbacks::StatusColour(nullptr);
    const LobbySlotRowCallbacks::StatusHolder level{static_cast<int32_t>(client->ConnectionQuality), false};
    return LobbySlotRowCallbacks::StatusColour(&level);
}

std::string LobbyHelpers::StatusLevelName(const SessionClient* client) {
    // The -1 for a missing client falls into the range check below, so it shares the unknown name
    // with values past the end of StatusLevelNames.
    const int32_t level = client != nullptr ? static_cast<int32_t>(client->ConnectionQuality) : -1;
    if (level < 0 || level >= static_cast<int32_t>(std::size(StatusLevelNames)))
        return LocalizeText(UnknownStatusLevelName);
    return LocalizeText(StatusLevelNames[level]);
}

bool LobbyHelpers::LocalClientIsAdmin(FrameCommandManager& manager) {
    const SessionClient* local = manager.LocalClient();
    return local != nullptr && local->IsAdmin;
}

// Wires the toggle that allows or forbids spectators. Without unslotted clients a click sends the
// command at once; otherwise it opens a confirmation window and sends nothing until that is
// accepted. The before callback runs on each click, and after runs when the command has been sent
// or is handed over as the cancel handler.
void LobbyHelpers::SetupSpectatorToggle(WidgetNode& parent, FrameCommandManager& manager, WidgetNode& dialogParent,
                                        std::function<void()> before, std::function<void()> after, bool hide) {
    ToggleBoxControl& toggle = parent.GetByIdOrFail<ToggleBoxControl>(SpectatorToggleId);
    // The sources and handlers keep plain pointers to the manager, so it must outlive the toggle.
    FrameCommandManager* cm = &manager;
    // The tick follows the session's setting, not the click, so it changes only when the session
    // does. The visibility is also worked out at each call, so the toggle appears when the local
    // client becomes admin.
    toggle.CheckedSource = [cm] { return cm->GameSetup().GlobalSettings.AllowsSpectators; };
    toggle.IsVisible = [cm, hide] { return !hide && LocalClientIsAdmin(*cm); };
    toggle.IsDisabled = &AlwaysFalse;
    // The dialog parent outlives the toggle: both belong to the lobby window.
    WidgetNode* dialogs = &dialogParent;
    toggle.SetClickAction([cm, dialogs, before = std::move(before), after = std::move(after)] {
        if (before) before();
        const SessionInfo& session = cm->GameSetup();
        // The wanted value is fixed at the click: if spectators are allowed now, the text ends in
        // False, even if the setting changes before the window is accepted.
        const std::string toggleText = std::string(LobbyCommandNames::AllowSpectatorsPrefix) +
                                       BooleanText(!session.GlobalSettings.AllowsSpectators);
        // Counts admins without a slot as well, whereas the removal skips them, so the number
        // shown can be higher than the number removed.
        const auto unslotted = static_cast<int32_t>(std::count_if(session.Clients.begin(), session.Clients.end(),
                                                                  [](const SessionClient& c) { return NoSlot(c); }));
        if (unslotted == 0) {
            SendLobbyText(*cm, toggleText);
            if (after) after();
            return;
        }
        // The accept handler reads the session as it is when the admin
        // accepts: spectators may have come or gone meanwhile.
        std::function<void()> accept = [cm, toggleText, after] {
            SendLobbyText(*cm, toggleText);
            // The removals are gathered first and issued as one batch after the loop, so no
            // command is issued while the client list is being walked.
            std::vector<CommandRecord> removals;
            for (const SessionClient& client : cm->GameSetup().Clients)
                if (UnslottedNonAdmin(client))
                    removals.push_back(CommandRecord::CreateImmediate(
                        std::string(LobbyCommandNames::KickPrefix) + Decimal(client.Index) + " " + BooleanText(false)));
            cm->IssueCommands(removals);
            if (after) after();
        };
        WidgetArgs args;
        args.Set(std::string(RemoveSpectatorsConfirmPanel::CountArgument), unslotted);
        args.Set(std::string(RemoveSpectatorsConfirmPanel::AcceptArgument), std::move(accept));
        // A copy, since the accept handler holds its own and either button may be the one that
        // runs it.
        args.Set(std::string(RemoveSpectatorsConfirmPanel::CancelArgument), std::function<void()>(after));
        WidgetRoot::Instance().LoadWidget(RemoveSpectatorsWindowId, &dialogs->GetByIdOrFail(DialogContainerId), args);
    });
}

// Builds a list row from the template with the option's own selection test and click handler. The
// title is read from the option on each query, and the captured shared pointer keeps the option
// alive as long as the label uses it.
std::shared_ptr<ListRowControl> LobbyHelpers::SetupMenuOptionRow(std::shared_ptr<const MenuOption> option,
                                                                 const WidgetNode& rowTemplate) {
    std::shared_ptr<ListRowControl> row =
        ListRowControl::FromTemplate(&rowTemplate, option->IsSelected, option->OnClick);
    // The label is optional: a template without it still gives a working row, only without a
    // title.
    if (auto* label = row->GetById<TextLabelControl>(MenuRowLabelId))
        label->TextSource = [option]() -> std::optional<std::string> { return option->Title; };
    return row;
}

// Tries the map's own translation first, then shows the key itself, and uses the general fallback
// text only for an empty key. With key "intro" and no translation in the map, the panel reads
// "intro".
std::string LobbyHelpers::PanelTextOrFallback(const MapCacheEntry* map, std::string_view key) {
    const MapEntry* record = map != nullptr ? map->MapObject() : nullptr;
    std::string text;
    if (record != nullptr && record->TryLocalized(key, text)) return text;
    if (!key.empty()) return std::string(key);
    return LocalizeText(PanelTextFallbackKey);
}

} // namespace Veltor::Common
