// The setting cells of a lobby slot row: colour, faction, team, handicap
// and spawn point with their option lists, the ready box and indicator,
// and the map status labels.

#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"
#include "Veltor.Mods.Common/UI/Lobby/MapStatusTexts.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

namespace Veltor::Common {

namespace {

using SettingList = LobbySlotRowCallbacks::ListState;

// Null when there is no session or the session has no client with this index, so callers must test
// the result. The pointer belongs to the session's current records: use it within the callback
// that asked for it and look it up again next time instead of keeping it.
const SessionClient* SettingCellClient(FrameCommandManager* manager, int32_t index) {
    const SessionInfo* session = manager->Session();
    return session != nullptr ? session->ClientWithIndex(index) : nullptr;
}

// Without a local client the answer is false, so a missing client does not by itself disable any
// cell.
bool SettingCellLocalReady(FrameCommandManager* manager) {
    const SessionClient* local = manager->LocalClient();
    return local != nullptr && local->IsReady();
}

// Disabled while the slot (looked up again) locks the setting or the
// local client is ready.
std::function<bool()> SettingCellDisabled(FrameCommandManager* manager, std::string key, bool SessionSlot::*lock) {
    // The slot's key and the pointer to the lock member are captured, not the slot, since the
    // session may replace the record between two draws. With &SessionSlot::LockTeam, for example,
    // each call finds the slot again and reads its LockTeam.
    return [manager, key = std::move(key), lock] {
        const SessionInfo* session = manager->Session();
        const SessionSlot* slot = session != nullptr ? session->Slots.Find(key) : nullptr;
        // A slot that is no longer found counts as unlocked; the local client's ready state then
        // decides alone.
        return (slot != nullptr && slot->*lock) || SettingCellLocalReady(manager);
    };
}

// The button variant: visible, disabled as above, the caption of the
// client's current value, pressing opens the list; the label is hidden.
template <class Caption, class Show>
void SettingCellButton(WidgetNode& row, std::string_view buttonId, std::string_view labelId, const SessionSlot& slot,
                       const SessionClient& client, FrameCommandManager& manager, bool SessionSlot::*lock,
                       Caption caption, Show show) {
    // The lookup fails when the row has no such button, while the label that gets hidden at the
    // end may be missing.
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(buttonId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    // An earlier set-up of the same row may have hidden this button through HideChild, so its
    // visibility has to be set again here.
    button.IsVisible = &LobbyHelpers::AlwaysTrue;
    button.IsDisabled = SettingCellDisabled(cm, slot.Key, lock);
    // The caption is worked out from the client's current record at each call, so a value changed
    // by the host shows without another set-up. It is empty once the client has left.
    button.LabelTextSource = [cm, index, caption]() -> std::optional<std::string> {
        const SessionClient* current = SettingCellClient(cm, index);
        return current != nullptr ? caption(*current) : std::string();
    };
    // The list is built from the record as it is at the press, not at set-up; if the client has
    // gone, the press does nothing. The button is captured by reference, so this action must not
    // outlive it.
    button.SetClickAction([&button, cm, index, show] {
        if (const SessionClient* current = SettingCellClient(cm, index)) show(button, *current);
    });
    LobbyHelpers::HideChild(row, labelId);
}

// The read-only counterpart of SettingCellButton, with the roles of the two ids swapped: this one
// shows the label and hides the button. It takes no slot, because a label has nothing for a lock
// to disable.
template <class Caption>
void SettingCellLabel(WidgetNode& row, std::string_view labelId, std::string_view buttonId, const SessionClient& client,
                      FrameCommandManager& manager, Caption caption) {
    auto& label = row.GetByIdOrFail<TextLabelControl>(labelId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    label.IsVisible = &LobbyHelpers::AlwaysTrue;
    // Uses the same caption functions as the button variant, so a setting reads the same for
    // viewers who may change it and for those who may not.
    label.TextSource = [cm, index, caption]() -> std::optional<std::string> {
        const SessionClient* current = SettingCellClient(cm, index);
        return current != nullptr ? caption(*current) : std::string();
    };
    LobbyHelpers::HideChild(row, buttonId);
}

// The state shared by the rows of one option list. It holds the manager and the client's index,
// not the client, so a list that stays open does not depend on the record it was opened with. The
// shared pointer keeps the state alive as long as any row callback holds it.
std::shared_ptr<const SettingList> SettingCellList(FrameCommandManager& manager, const SessionClient& client) {
    return std::make_shared<const SettingList>(SettingList{&manager, client.Index});
}

// The command is the name, the client's index and the colour's text, parted by single spaces; for
// client 3 it reads "<name> 3 <colour>". The index is what lets one client change the colour of
// another, such as a bot.
void SettingCellSendColour(FrameCommandManager& manager, int32_t index, ArgbColor colour) {
    LobbyHelpers::SendLobbyText(manager, std::string(LobbyCommandNames::SetColour) + " " +
                                             LobbyHelpers::Decimal(index) + " " + colour.ToString());
}

// This and the two functions below bind a caption to one field of the client: SlotValueC is the
// handicap, SlotValueB the team and SlotValueA the spawn point. A SlotValueC of 25 gives "25%".
std::string SettingCellHandicap(const SessionClient& client) { return LobbyHelpers::PercentCaption(client.SlotValueC); }
std::string SettingCellTeam(const SessionClient& client) {
    return LobbySlotRowCallbacks::TeamCaption(client.SlotValueB);
}
std::string SettingCellSpawn(const SessionClient& client) {
    return LobbySlotRowCallbacks::SpawnCaption(client.SlotValueA);
}

// Faction ids a lookup missed, each logged once.
bool SettingCellFirstMiss(const std::string& id) {
    // The mutex and the set are shared by all rows and last for the whole run, so an id logged for
    // one label is not logged again for another, nor after a refresh of the slot list.
    static std::mutex lock;
    static std::set<std::string> logged;
    std::lock_guard guard(lock);
    // insert reports true only when the id was not in the set yet, so testing and recording are
    // one step under the lock.
    return logged.insert(id).second;
}

} // namespace

// Counts the true flags among the map's players: {true, false, true, true} gives 3.
// SetupTeamButton uses the result as the highest team number on offer.
int32_t LobbyHelpers::PlayerCountOf(const MapCacheEntry* map) {
    // The local shared pointer keeps the details alive through the count, even if the entry gets
    // new ones meanwhile.
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    if (details == nullptr) return 0;
    return static_cast<int32_t>(std::count(details->PlayablePlayers.begin(), details->PlayablePlayers.end(), true));
}

// The parent may be a row or a button: the colour buttons pass themselves, so their block is
// looked up inside them. The lookup fails when the block is missing.
void LobbyHelpers::SetupColourBlock(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager) {
    auto& block = parent.GetByIdOrFail<ColourBlockControl>(ColourBlockId);
    FrameCommandManager* cm = &manager;
    block.ColourSource = [cm, index = client.Index] {
        const SessionClient* current = SettingCellClient(cm, index);
        // Converting to unsigned works modulo 2^32, so a negative stored value keeps its colour
        // bits: -1 becomes 0xFFFFFFFF. A client that has left gives a default colour.
        return current != nullptr ? ArgbColor(static_cast<uint32_t>(current->AssignedValue)) : ArgbColor();
    };
}

void LobbyHelpers::SetupColourPickerButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                           FrameCommandManager& manager, WorldRenderer& presenter,
                                           const ColourPickerConfig& colours, UserSettings& settings) {
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(ColourButtonId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    button.IsVisible = &AlwaysTrue;
    button.IsDisabled = SettingCellDisabled(cm, slot.Key, &SessionSlot::LockColour);
    // The renderer, the colour configuration and the settings are kept as plain pointers, so all
    // three must outlive the button's click action and the picker's callback.
    WorldRenderer* renderer = &presenter;
    const ColourPickerConfig* picker = &colours;
    UserSettings* saved = &settings;
    button.SetClickAction([&button, cm, index, renderer, picker, saved] {
        const SessionClient* current = SettingCellClient(cm, index);
        if (current == nullptr) return;
        // The chooser starts from the client's current colour and also gets its faction id, empty
        // when it has none.
        picker->ShowColourDropDown(button, ArgbColor(static_cast<uint32_t>(current->AssignedValue)),
                                   current->ChoiceText.value_or(std::string()), *renderer,
                                   [cm, index, saved](ArgbColor colour) {
                                       // Tested when a colour is picked, not when the row is set
                                       // up. Without the test, an admin recolouring a bot would
                                       // overwrite the saved colour of their own player.
                                       if (cm->LocalClientIndex() == index) {
                                           saved->Player.Colour = colour;
                                           saved->Save();
                                       }
                                       // Sent for every client, local or not. The block changes
                                       // only when the client's record does, since it reads its
                                       // colour from there.
                                       SettingCellSendColour(*cm, index, colour);
                                   });
    });
    SetupColourBlock(button, client, manager);
}

void LobbyHelpers::SetupColourSwatchButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                           FrameCommandManager& manager, const ColourPickerConfig& colours) {
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(ColourButtonId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    button.IsVisible = &AlwaysTrue;
    button.IsDisabled = SettingCellDisabled(cm, slot.Key, &SessionSlot::LockColour);
    const ColourPickerConfig* picker = &colours;
    // Unlike the full chooser, a preset picked here is only sent; the player's saved colour stays
    // as it was.
    button.SetClickAction([&button, cm, index, picker] {
        const SessionClient* current = SettingCellClient(cm, index);
        if (current == nullptr) return;
        picker->ShowPresetDropDown(button, ArgbColor(static_cast<uint32_t>(current->AssignedValue)),
                                   [cm, index](ArgbColor colour) { SettingCellSendColour(*cm, index, colour); });
    });
    // Runs on the button, not the row, because the colour block is the button's child.
    SetupColourBlock(button, client, manager);
}

void LobbyHelpers::SetupFactionLabel(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager,
                                     const OrderedMap<std::string, MapFaction>& factions) {
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    const auto* table = &factions;
    // The name label and the flag are both optional and set up independently, so a template may
    // have either one alone.
    if (auto* label = parent.GetById<TextLabelControl>(FactionNameId)) {
        // The faction id is the cache's key, so localising and truncating need not be repeated at
        // each draw while the id stays the same. The shared pointer is needed because the text
        // source that holds the cache is a copyable function.
        auto cache = std::make_shared<LastResultCache<std::optional<std::string>, std::string>>(
            [label, table](const std::optional<std::string>& id) {
                // A client without a faction id is looked up under the empty string and then takes
                // the same path as any other id.
                const std::string key = id.value_or(std::string());
                const MapFaction* faction = table->Find(key);
                std::string name = key;
                // Three cases: a faction with a name shows that name localised, one with an empty
                // name shows its Key localised, and an id the table lacks stays as it is. Only the
                // last case reaches the log.
                if (faction != nullptr)
                    name = LocalizeText(faction->Name.empty() ? faction->Key : faction->Name);
                else if (SettingCellFirstMiss(key))
                    WriteLogLine("lobby", fmt::format("A client's faction {} is not among the lobby's factions.", key));
                // The label's width and font are read when the text is computed, not at set-up,
                // when the layout may still be unfinished.
                return TruncateTextToWidth(name, label->Bounds.Width, LabelFonts::Get(label->FontName));
            });
        label->TextSource = [cache, cm, index]() -> std::optional<std::string> {
            const SessionClient* current = SettingCellClient(cm, index);
            return cache->Get(current != nullptr ? current->ChoiceText : std::nullopt);
        };
    }
    if (auto* flag = parent.GetById<PictureControl>(FactionFlagId)) {
        flag->ImageCollectionSource = []() -> std::optional<std::string> {
            return std::string(LobbySlotRowCallbacks::FlagCollection);
        };
        // The faction id itself serves as the image name within the fixed flag collection; a
        // client without an id, or one that has left, gives no name.
        flag->ImageNameSource = [cm, index]() -> std::optional<std::string> {
            const SessionClient* current = SettingCellClient(cm, index);
            return current != nullptr ? current->ChoiceText : std::nullopt;
        };
    }
}

void LobbyHelpers::SetupFactionButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                      FrameCommandManager& manager,
                                      const OrderedMap<std::string, MapFaction>& factions) {
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(FactionButtonId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    // The faction table is kept by address for the click action, the name label and the option
    // rows, so it must outlive them all.
    const auto* table = &factions;
    button.IsVisible = &AlwaysTrue;
    button.IsDisabled = SettingCellDisabled(cm, slot.Key, &SessionSlot::LockFaction);
    button.SetClickAction([&button, cm, index, table] {
        if (const SessionClient* current = SettingCellClient(cm, index))
            ShowFactionOptions(button, *current, *cm, *table);
    });
    // Fills the name and the flag inside the button, so the button needs no caption source of its
    // own.
    SetupFactionLabel(button, client, manager, factions);
}

void LobbyHelpers::ShowFactionOptions(ChoiceButtonControl& button, const SessionClient& client,
                                      FrameCommandManager& manager,
                                      const OrderedMap<std::string, MapFaction>& factions) {
    // The lobby's factions name no side: they share one group.
    ChoiceButtonControl::OptionGroups<std::string> groups;
    // Factions that are not selectable are left out of the list, yet SetupFactionLabel still finds
    // their names, as it searches the whole table. The ids keep the table's iteration order.
    std::vector<std::string> ids;
    for (const auto& [id, faction] : factions)
        if (faction.Selectable) ids.push_back(id);
    // The group is added even when no faction is selectable, so the list then has its title and no
    // rows.
    groups.Add(LocalizeText(FactionGroupKey), std::move(ids));
    const auto list = SettingCellList(manager, client);
    const auto* table = &factions;
    button.ShowGroupedOptions<std::string>(
        FactionRowTemplate, FactionListHeight, groups,
        [list, table](const std::string& id, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            // Each row looks its faction up again by id; a missing faction or an empty name makes
            // the id the row's title.
            const MapFaction* faction = table->Find(id);
            return LobbySlotRowCallbacks::FactionRow(
                rowTemplate, list, id,
                {faction != nullptr && !faction->Name.empty() ? faction->Name : id, std::nullopt});
        });
}

void LobbyHelpers::SetupTeamButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                   FrameCommandManager& manager, const MapCacheEntry* map) {
    // The player count is taken at the press, so map details that load after the set-up still
    // count. The map entry is held by plain pointer and must outlive the button.
    SettingCellButton(row, TeamButtonId, TeamLabelId, slot, client, manager, &SessionSlot::LockTeam, &SettingCellTeam,
                      [cm = &manager, map](ChoiceButtonControl& button, const SessionClient& current) {
                          ShowTeamOptions(button, current, *cm, PlayerCountOf(map));
                      });
}

void LobbyHelpers::SetupTeamLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager) {
    SettingCellLabel(row, TeamLabelId, TeamButtonId, client, manager, &SettingCellTeam);
}

void LobbyHelpers::ShowTeamOptions(ChoiceButtonControl& button, const SessionClient& client,
                                   FrameCommandManager& manager, int32_t count) {
    std::vector<int32_t> teams;
    // Both ends are included: a count of 4 offers 0, 1, 2, 3 and 4. Without a map or its details
    // the count is 0 and only team 0 is offered.
    for (int32_t team = 0; team <= count; ++team) teams.push_back(team);
    const auto list = SettingCellList(manager, client);
    button.ShowOptions<int32_t>(
        OptionRowTemplate, SettingListHeight, teams,
        [list](const int32_t& team, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            return LobbySlotRowCallbacks::TeamRow(rowTemplate, list, team);
        });
}

void LobbyHelpers::SetupHandicapButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                       FrameCommandManager& manager) {
    SettingCellButton(row, HandicapButtonId, HandicapLabelId, slot, client, manager, &SessionSlot::LockHandicap,
                      &SettingCellHandicap, [cm = &manager](ChoiceButtonControl& button, const SessionClient& current) {
                          ShowHandicapOptions(button, current, *cm);
                      });
}

void LobbyHelpers::SetupHandicapLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager) {
    SettingCellLabel(row, HandicapLabelId, HandicapButtonId, client, manager, &SettingCellHandicap);
}

void LobbyHelpers::ShowHandicapOptions(ChoiceButtonControl& button, const SessionClient& client,
                                       FrameCommandManager& manager) {
    std::vector<int32_t> handicaps;
    // Twenty steps of five, from 0 (i = 0) to 95 (i = 19); 100 is not offered.
    for (int32_t i = 0; i < 20; ++i) handicaps.push_back(TimesFive(i));
    const auto list = SettingCellList(manager, client);
    button.ShowOptions<int32_t>(
        OptionRowTemplate, SettingListHeight, handicaps,
        [list](const int32_t& handicap, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            return LobbySlotRowCallbacks::HandicapRow(rowTemplate, list, handicap);
        });
}

// With four spawn points, another client on 2 and point 3 disabled by the session, the result is
// 0, 1 and 4.
std::vector<int32_t> LobbyHelpers::SpawnChoices(const SessionClient& client, const SessionInfo& session,
                                                const MapCacheEntry* map) {
    std::vector<int32_t> spawns;
    const int32_t count = SpawnPointCount(map);
    for (int32_t spawn = 0; spawn <= count; ++spawn) {
        // Point 0 means no spawn point, so any number of clients may share it and it never counts
        // as taken.
        const bool taken =
            spawn != 0 && std::any_of(session.Clients.begin(), session.Clients.end(), [&](const SessionClient& c) {
                // The client's own point is not taken from its own view, so its current choice
                // stays in the list.
                return c.Index != client.Index && c.SlotValueA == spawn;
            });
        // IntegerSet holds the session's disabled spawn points. Unlike the test above, this one
        // applies to every number, whoever holds it.
        if (!taken && !session.IntegerSet.contains(spawn)) spawns.push_back(spawn);
    }
    return spawns;
}

void LobbyHelpers::SetupSpawnButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                    FrameCommandManager& manager, const MapCacheEntry* map) {
    SettingCellButton(row, SpawnButtonId, SpawnLabelId, slot, client, manager, &SessionSlot::LockSpawn,
                      &SettingCellSpawn,
                      [cm = &manager, map](ChoiceButtonControl& button, const SessionClient& current) {
                          // The choices are worked out at the press, so points claimed since the
                          // set-up are already left out. Without a session no list opens.
                          if (const SessionInfo* session = cm->Session())
                              ShowSpawnOptions(button, current, *cm, SpawnChoices(current, *session, map));
                      });
}

void LobbyHelpers::SetupSpawnLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager) {
    SettingCellLabel(row, SpawnLabelId, SpawnButtonId, client, manager, &SettingCellSpawn);
}

void LobbyHelpers::ShowSpawnOptions(ChoiceButtonControl& button, const SessionClient& client,
                                    FrameCommandManager& manager, const std::vector<int32_t>& spawns) {
    const auto list = SettingCellList(manager, client);
    button.ShowOptions<int32_t>(
        OptionRowTemplate, SettingListHeight, spawns,
        [list](const int32_t& spawn, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            return LobbySlotRowCallbacks::SpawnRow(rowTemplate, list, spawn);
        });
}

void LobbyHelpers::SetupReadyCheckbox(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                      const MapCacheEntry* map, bool mayEdit, const std::string& mapId,
                                      bool mapStatusShown) {
    auto& box = row.GetByIdOrFail<ToggleBoxControl>(ReadyCheckboxId);
    FrameCommandManager* cm = &manager;
    const int32_t index = client.Index;
    // Read once and captured by value, so the callbacks below need no client record to know that
    // the row is a bot's.
    const bool bot = client.IsBot();
    box.IsVisible = &AlwaysTrue;
    // mayEdit is fixed at set-up, but the map's status is read at each call, so the box becomes
    // usable once the map is available, without a new set-up. No map counts as not available.
    box.IsDisabled = [bot, map, mayEdit] {
        return bot || MapStatusOf(map) != MapEntryDetails::AvailableStatus || !mayEdit;
    };
    if (bot) {
        box.CheckedSource = &AlwaysTrue;
    } else {
        // Keyed on the record and its state: the host's answer, or a new
        // session state, drops the prediction.
        using ReadyKey = std::pair<const SessionClient*, ClientState>;
        // Held by shared pointer because the checked source and the click action must work on the
        // same cache: an override set by the click has to be seen by the next draw.
        auto ready = std::make_shared<LastResultCache<ReadyKey, bool>>(
            [](const ReadyKey& key) { return key.first != nullptr && key.second == ClientState::Ready; });
        // Builds the key afresh from the current record. A client that has left gives a null
        // pointer with NotReady, which the function above turns into unchecked.
        const auto keyOf = [cm, index] {
            const SessionClient* current = SettingCellClient(cm, index);
            return ReadyKey{current, current != nullptr ? current->State : ClientState::NotReady};
        };
        box.CheckedSource = [ready, keyOf] { return ready->Get(keyOf()); };
        box.SetClickAction([ready, keyOf, cm] {
            const ReadyKey key = keyOf();
            const bool wasReady = ready->Get(key);
            // The names of ClientState::Prepared and ClientState::Ready.
            SendLobbyText(*cm, std::string(LobbyCommandNames::SetReadyState) + " " + (wasReady ? "Prepared" : "Ready"));
            ready->SetOverride(key.second != ClientState::Ready);
        });
    }
    // Must come after the box's IsVisible is assigned, because it wraps the predicate it finds
    // there.
    SetupMapStatusLabels(row, client, manager, mapId, mapStatusShown, ReadyCheckboxId);
}

void LobbyHelpers::SetupReadyIndicator(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                       const std::string& mapId, bool mapStatusShown) {
    auto& indicator = row.GetByIdOrFail(ReadyIndicatorId);
    FrameCommandManager* cm = &manager;
    // Bots are tested apart from the ready state, so their indicator shows whatever state their
    // record holds. A client that has left hides it.
    indicator.IsVisible = [cm, index = client.Index] {
        const SessionClient* current = SettingCellClient(cm, index);
        return current != nullptr && (current->IsReady() || current->IsBot());
    };
    // As with the check box, the predicate has to be in place first; assigning IsVisible after
    // this call would drop the wrapping and let the indicator show together with the status texts.
    SetupMapStatusLabels(row, client, manager, mapId, mapStatusShown, ReadyIndicatorId);
}

void LobbyHelpers::SetupMapStatusLabels(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                        const std::string& mapId, bool mapStatusShown, std::string_view readyWidgetId) {
    // None of the lookups fails on a missing widget. All three are checked before anything is
    // changed, so a template that lacks one keeps its ready widget exactly as it was.
    auto* text = row.GetById<TextLabelControl>(MapStatusTextId);
    auto* detail = row.GetById<TextLabelControl>(MapStatusDetailId);
    WidgetNode* ready = row.GetById(readyWidgetId);
    if (text == nullptr || detail == nullptr || ready == nullptr) return;
    FrameCommandManager* cm = &manager;
    // mapId is copied into the callback because the parameter is only a reference and the
    // callbacks run long after this call. Each call builds the texts anew from the client's
    // current record, so progress shows without a refresh.
    auto status = [cm, index = client.Index, mapId, mapStatusShown] {
        return MapStatusTexts::ForClient(SettingCellClient(cm, index), mapId, mapStatusShown);
    };
    text->TextSource = [status]() -> std::optional<std::string> { return status().Text(); };
    text->IsVisible = [status] {
        // One result serves both tests, so they cannot disagree. An empty text keeps its label
        // hidden even while the status shows, which lets one of the two labels appear without the
        // other.
        const MapStatusTexts texts = status();
        return texts.Show() && !texts.Text().empty();
    };
    detail->TextSource = [status]() -> std::optional<std::string> { return status().Detail(); };
    detail->IsVisible = [status] {
        const MapStatusTexts texts = status();
        return texts.Show() && !texts.Detail().empty();
    };
    // A copy of the earlier predicate is needed: calling ready->IsVisible from inside its own
    // replacement would recurse without end. Since the result wraps what it finds, callers assign
    // a fresh predicate before each call, or the layers would grow with every refresh.
    std::function<bool()> previous = ready->IsVisible;
    // Calling an empty std::function throws, so a widget without a predicate gets one that reads
    // its Visible flag, at each draw and not just now.
    if (!previous) previous = [ready] { return ready->Visible; };
    // The ready widget shows only when its own predicate allows it and the status texts are
    // hidden, so the two never share the same place.
    ready->IsVisible = [previous, status] { return previous() && status().Hidden(); };
}

// Covers both the check box and the indicator variant of a row, so the caller need not know which
// one the template has; HideChild passes over ids the row lacks.
void LobbyHelpers::HideReadyWidgets(WidgetNode& row) {
    for (std::string_view id : {ReadyCheckboxId, ReadyIndicatorId, MapStatusTextId, MapStatusDetailId})
        HideChild(row, id);
}

} // namespace Veltor::Common
