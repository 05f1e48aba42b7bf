#pragma once

// What the lobby's panels and slot rows share: the small stateless
// callbacks of the row builders (fixed answers, client filters, caption
// formatters), the builders' record, spawn picking on the map preview and
// the spawn point request, the free spawn numbers, a client's status
// level colour and name, the admin's spectators toggle, the menu rows, a
// map's own text for a key and the split of a description into a tooltip
// title and text; and the set-up of the slot rows' cells.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class CommandRecord;
class FrameCommandManager;
class MapCacheEntry;
class SessionClient;
class SessionInfo;
class SessionSlot;
class UserSettings;
class WidgetNode;
class WorldRenderer;
struct MapBot;
struct MapFaction;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ColourPickerConfig;
class ListRowControl;
class LobbyContent;
class MapPreviewControl;
struct MenuOption;

class LobbyHelpers {
public:
    LobbyHelpers() = delete;

    // The caption of an empty entry.
    static constexpr std::string_view EmptyEntryText = "-";

    // Three values a builder hands on together.
    template <class A, class B, class C>
    struct BuilderRecord {
        BuilderRecord(A first, B second, C third)
            : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}
        A First;
        B Second;
        C Third;
    };

    static bool ClientIsAdmin(const SessionClient& client);
    static int32_t TimesFive(int32_t value);
    static std::string FixedEmptyText();
    // Empty for an item without a message key: the empty key is never
    // looked up.
    static std::string LocalizedOrEmpty(const std::optional<std::string>& messageKey);
    static std::string LocalizeOne(std::string_view key);
    static std::vector<std::string> LocalizeAll(const std::vector<std::string>& keys);
    // 1-based numbering of a sequence.
    template <class T>
    static int32_t NextIndex(const T&, int32_t index) {
        return index + 1;
    }
    static bool HasSlot(const SessionClient& client);
    static bool NoSlot(const SessionClient& client);
    static bool UnslottedNonAdmin(const SessionClient& client);
    // "kick <index> <name>", immediate.
    static CommandRecord ClientCommand(const SessionClient& client);
    // "<value>%".
    static std::string PercentCaption(int32_t value);
    static int32_t SpawnOf(const SessionClient& client);
    static bool IsReady(const SessionClient& client);
    static bool AlwaysTrue();
    static bool AlwaysFalse();

    // Asks the host for spawn point `spawn` for the client (the local
    // client when none): nothing when another client holds the point or
    // the session disables it; leaving a point (0) is always sent.
    static void LobbySlotMessage(FrameCommandManager& manager, const SessionClient* client, int32_t spawn);
    // (before, after) at the first separator found at position 1 or later;
    // (text, none) when it is missing or at position 0; (none, none) for
    // no text or an empty one.
    static std::pair<std::optional<std::string>, std::optional<std::string>>
    SplitAtFirst(const std::optional<std::string>& text, std::string_view separator);

    static std::string Decimal(int32_t value);

    // Spawn picking on the lobby's map preview ------------------------------

    // Nothing while the local client is ready; the left button claims the
    // spawn point under the pointer, the right one clears it.
    static void HandlePreviewMouseDown(FrameCommandManager& manager, const MapPreviewControl& preview,
                                       const MapCacheEntry* map, const PointerInput& input);
    // The first client the viewer controls (its own, then for an admin the
    // bots, in session order) that holds a slot and has no spawn point yet
    // (a spawn under the pointer) or has one (none under it) asks for it.
    static void ClaimSpawnAt(FrameCommandManager& manager, const MapPreviewControl& preview, const MapCacheEntry* map,
                             const PointerInput& input);
    // An admin, or the holder of the spawn under the pointer, clears it.
    static void ClearSpawnAt(FrameCommandManager& manager, const MapPreviewControl& preview, const MapCacheEntry* map,
                             const PointerInput& input);
    // The 1-based number of the first spawn marker the pointer is in (the
    // ellipse that fills the marker image); 0 for none, for a map without
    // spawn points and without the marker image.
    static int32_t SpawnPointAt(const MapPreviewControl& preview, const MapCacheEntry* map, const PointerInput& input);
    // The number of spawn points of the map; 0 when its record is not
    // loaded.
    static int32_t SpawnPointCount(const MapCacheEntry* map);

    // Spawn numbers ----------------------------------------------------------

    // 1..count without the session's disabled spawn points, ascending.
    static std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo& session);
    // Fewer usable spawn points than clients holding a slot; false for a
    // map without spawn points.
    static bool HasUnusedSlotNumberFor(const MapCacheEntry* map, const SessionInfo& session);

    // Status levels ----------------------------------------------------------

    static constexpr std::string_view StatusLevelNames[3] = {"label-latency-good", "label-latency-moderate",
                                                             "label-latency-poor"};
    static constexpr std::string_view UnknownStatusLevelName = "label-latency-unknown";
    // Green, orange, red for levels 0 to 2; grey for another level or none.
    static ArgbColor StatusLevelColour(const SessionClient* client);
    // The localised name of the level; the unknown name for another level
    // or none.
    static std::string StatusLevelName(const SessionClient* client);

    // The admin flag of the manager's local client; false without one.
    static bool LocalClientIsAdmin(FrameCommandManager& manager);

    // The spectators toggle ----------------------------------------------------

    static constexpr std::string_view SpectatorToggleId = "SPECTATORS_CHECKBOX";
    // Where confirmations open: the child of the dialog parent.
    static constexpr std::string_view DialogContainerId = "LOBBY_DIALOG_CONTAINER";
    static constexpr std::string_view RemoveSpectatorsWindowId = "REMOVE_SPECTATORS_PANEL";

    // The check box shows whether spectators are allowed, shows only for an
    // admin (and not with hide), and flips the setting on a click: after
    // the confirmation window when anyone is without a slot, whose accept
    // also removes every spectator but the admin. Before runs first on a
    // click, after once the change is sent or the confirmation cancelled.
    // The lookup error of the parent for a missing check box.
    static void SetupSpectatorToggle(WidgetNode& parent, FrameCommandManager& manager, WidgetNode& dialogParent,
                                     std::function<void()> before, std::function<void()> after, bool hide);

    // Menus ----------------------------------------------------------------------

    // The label of a menu row.
    static constexpr std::string_view MenuRowLabelId = "LABEL";
    // A row from the template with the option's test and click; its label
    // (when it has one) shows the option's title as it stands at each draw.
    static std::shared_ptr<ListRowControl> SetupMenuOptionRow(std::shared_ptr<const MenuOption> option,
                                                              const WidgetNode& rowTemplate);

    // Texts ----------------------------------------------------------------------

    static constexpr std::string_view PanelTextFallbackKey = "label-text-missing";
    // The map's own translation of the key; else the key unless it is
    // empty; else the localised fallback.
    static std::string PanelTextOrFallback(const MapCacheEntry* map, std::string_view key);

    // Lobby commands -------------------------------------------------------------

    // "True" or "False", as the host reads booleans.
    static std::string BooleanText(bool value);
    // Sends the text as one immediate command.
    static void SendLobbyText(FrameCommandManager& manager, std::string text);

    // Slot rows: who occupies the row ---------------------------------------------
    //
    // The set-up functions are called again on every refresh of the slot
    // list. Their callbacks keep the manager, the client's index and the
    // slot's key and read the session's current records at each draw, so
    // no record is read after the session replaced it.

    // The children of the row templates.
    static constexpr std::string_view NameId = "NAME";
    static constexpr std::string_view SlotMenuButtonId = "SLOT_OPTIONS";
    static constexpr std::string_view PlayerMenuButtonId = "PLAYER_OPTIONS";
    static constexpr std::string_view LatencyIndicatorId = "LATENCY";
    static constexpr std::string_view LatencyColourId = "LATENCY_COLOR";
    static constexpr std::string_view LatencyRegionId = "LATENCY_REGION";
    static constexpr std::string_view NameIconId = "PROFILE";
    static constexpr std::string_view NameTooltipRegionId = "PROFILE_TOOLTIP";
    // The name icon: the bot icon, or the admin or player icon and the
    // suffix of a verified identity or of none.
    static constexpr std::string_view BotIcon = "bot";
    static constexpr std::string_view AdminIcon = "admin";
    static constexpr std::string_view PlayerIcon = "player";
    static constexpr std::string_view VerifiedSuffix = "-registered";
    static constexpr std::string_view UnverifiedSuffix = "-anonymous";
    static constexpr std::string_view VerifiedTooltipTemplate = "REGISTERED_PLAYER_TOOLTIP";
    static constexpr std::string_view BotTooltipTemplate = "BOT_TOOLTIP";
    // The slot menu.
    static constexpr std::string_view OpenSlotKey = "label-open-slot";
    static constexpr std::string_view ClosedSlotKey = "label-closed-slot";
    static constexpr std::string_view SlotGroupKey = "label-slot-group";
    static constexpr std::string_view BotsGroupKey = "label-bots-group";
    static constexpr std::string_view NoBotsGroupKey = "label-no-bots-group";
    static constexpr std::string_view SlotMenuTemplate = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr int32_t SlotMenuHeight = 180;
    // The player menu.
    static constexpr std::string_view PlayerMenuTemplate = "PLAYER_ACTION_DROPDOWN_TEMPLATE";
    static constexpr int32_t PlayerMenuHeight = 167;
    static constexpr std::string_view RemovePlayerTitle = "Kick";
    static constexpr std::string_view TransferAdminTitle = "Transfer Admin";
    static constexpr std::string_view MoveToSpectatorsTitle = "Move to Spectator";
    static constexpr std::string_view RemovePlayerWindowId = "REMOVE_PLAYER_PANEL";

    // One entry of the slot menu: its title, the command it sends and
    // whether it is the slot's current state.
    class SlotMenuOption {
    public:
        SlotMenuOption(std::string title, std::string command, std::function<bool()> selected)
            : title_(std::move(title)), command_(std::move(command)), selected_(std::move(selected)) {}
        const std::string& Title() const noexcept { return title_; }
        const std::string& Command() const noexcept { return command_; }
        bool IsSelected() const { return selected_ && selected_(); }

    private:
        std::string title_;
        std::string command_;
        std::function<bool()> selected_;
    };

    // Makes the child invisible, when there is one.
    static void HideChild(WidgetNode& parent, std::string_view childId);
    // The indicator (optional) and its colour block (required inside it)
    // show a human client's status level colour; the tooltip region
    // (required) shows the latency tooltip of human clients only.
    static void SetupLatencyIndicator(WidgetNode& row, const SessionClient* client, FrameCommandManager& manager);
    // The name icon and the name tooltip region inside the parent, both
    // optional.
    static void SetupNameDecorations(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager,
                                     WorldRenderer* presenter);
    // The local player's own name as a text input: Enter commits, Escape
    // restores the name, losing the focus sends a changed name (trimmed,
    // sanitised, never blank) and stores it in the settings.
    static void SetupEditableName(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                  WorldRenderer* presenter, UserSettings& settings);
    // Another client's name as a label (a map may rename its bots),
    // truncated to the label.
    static void SetupNameLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                               WorldRenderer* presenter, const MapCacheEntry* map);
    // The admin's button on an empty or bot slot; the bots of its menu are
    // the content's for the map.
    static void SetupSlotMenuButton(WidgetNode& row, const SessionSlot& slot, const SessionClient* client,
                                    FrameCommandManager& manager, const MapCacheEntry* map, LobbyContent* content);
    // The slot's occupant, or whether it is open or closed, as a label.
    static void SetupSlotLabel(WidgetNode& row, const SessionSlot& slot, const SessionClient* client);
    // The admin's button on another client's row. Before runs ahead of the
    // removal's confirmation window, after once it closed.
    static void SetupPlayerMenuButton(WidgetNode& row, const SessionClient* client, FrameCommandManager& manager,
                                      WorldRenderer* presenter, WidgetNode& dialogParent, std::function<void()> before,
                                      std::function<void()> after);
    // Opening and closing the slot, then the map's bots (an empty group
    // when it has none).
    static void ShowSlotMenu(ChoiceButtonControl& button, const SessionSlot& slot, const SessionClient* client,
                             FrameCommandManager& manager, const MapCacheEntry* map, const std::vector<MapBot>& bots);
    // Removal with its confirmation, the admin hand-over while the session
    // offers admin actions, and the move to the spectators for a slotted
    // client while spectators are allowed.
    static void ShowPlayerMenu(ChoiceButtonControl& button, const SessionClient& client, FrameCommandManager& manager,
                               WidgetNode& dialogParent, std::function<void()> before, std::function<void()> after);
    // The entries ShowSlotMenu and ShowPlayerMenu open.
    static OrderedMap<std::string, std::vector<std::shared_ptr<const SlotMenuOption>>>
    SlotMenuGroups(const SessionSlot& slot, const SessionClient* client, FrameCommandManager& manager,
                   const MapCacheEntry* map, const std::vector<MapBot>& bots);
    static std::vector<std::shared_ptr<const MenuOption>>
    PlayerMenuOptions(const SessionClient& client, FrameCommandManager& manager, WidgetNode& dialogParent,
                      std::function<void()> before, std::function<void()> after);
    // The name a row shows: for a bot the map's own text for it.
    static std::string DisplayName(const SessionClient& client, const MapCacheEntry* map);
    // The entry's details status; unknown without details.
    static int32_t MapStatusOf(const MapCacheEntry* map);

    // Slot rows: the setting cells ---------------------------------------------------
    //
    // Each setting has a button that opens its list, for a viewer who may
    // change it, and a read-only label; setting one up hides the other.
    // Every button is disabled while the slot locks its setting or the
    // local client is ready.

    static constexpr std::string_view ColourButtonId = "COLOR";
    static constexpr std::string_view ColourBlockId = "COLORBLOCK";
    static constexpr std::string_view FactionButtonId = "FACTION";
    static constexpr std::string_view FactionNameId = "FACTIONNAME";
    static constexpr std::string_view FactionFlagId = "FACTIONFLAG";
    static constexpr std::string_view TeamButtonId = "TEAM_DROPDOWN";
    static constexpr std::string_view TeamLabelId = "TEAM";
    static constexpr std::string_view HandicapButtonId = "HANDICAP_DROPDOWN";
    static constexpr std::string_view HandicapLabelId = "HANDICAP";
    static constexpr std::string_view SpawnButtonId = "SPAWN_DROPDOWN";
    static constexpr std::string_view SpawnLabelId = "SPAWN";
    static constexpr std::string_view ReadyCheckboxId = "STATUS_CHECKBOX";
    static constexpr std::string_view ReadyIndicatorId = "STATUS_IMAGE";
    static constexpr std::string_view MapStatusTextId = "STATUS_PROGRESS";
    static constexpr std::string_view MapStatusDetailId = "STATUS_ERROR";
    static constexpr std::string_view OptionRowTemplate = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view FactionRowTemplate = "FACTION_DROPDOWN_TEMPLATE";
    static constexpr int32_t SettingListHeight = 150;
    static constexpr int32_t FactionListHeight = 154;
    // The title of the factions that name no side.
    static constexpr std::string_view FactionGroupKey = "label-faction-group";

    // The colour chooser of the configuration; a change of the local
    // client's own colour is also saved as the player's colour.
    static void SetupColourPickerButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                        FrameCommandManager& manager, WorldRenderer& presenter,
                                        const ColourPickerConfig& colours, UserSettings& settings);
    // The configuration's first nine preset colours.
    static void SetupColourSwatchButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                        FrameCommandManager& manager, const ColourPickerConfig& colours);
    // The colour block inside the parent shows the client's colour.
    static void SetupColourBlock(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager);
    static void SetupFactionButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                   FrameCommandManager& manager, const OrderedMap<std::string, MapFaction>& factions);
    // The faction's name truncated to the label, and its flag. A faction id
    // the table lacks (a peer may send one) shows as it is, logged once.
    static void SetupFactionLabel(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager,
                                  const OrderedMap<std::string, MapFaction>& factions);
    static void SetupTeamButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                FrameCommandManager& manager, const MapCacheEntry* map);
    static void SetupTeamLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager);
    static void SetupHandicapButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                    FrameCommandManager& manager);
    static void SetupHandicapLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager);
    static void SetupSpawnButton(WidgetNode& row, const SessionSlot& slot, const SessionClient& client,
                                 FrameCommandManager& manager, const MapCacheEntry* map);
    static void SetupSpawnLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager);
    // The client's ready box: disabled for a bot (always checked), while
    // the map is not available here or without mayEdit; a click shows the
    // requested state at once.
    static void SetupReadyCheckbox(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                   const MapCacheEntry* map, bool mayEdit, const std::string& mapId,
                                   bool mapStatusShown);
    // Shown for a ready client or a bot.
    static void SetupReadyIndicator(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                    const std::string& mapId, bool mapStatusShown);
    // The two map status labels (MapStatusTexts) over the ready widget,
    // which they hide while they show; nothing unless all three exist.
    static void SetupMapStatusLabels(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                     const std::string& mapId, bool mapStatusShown, std::string_view readyWidgetId);
    static void HideReadyWidgets(WidgetNode& row);
    // The option lists.
    static void ShowTeamOptions(ChoiceButtonControl& button, const SessionClient& client, FrameCommandManager& manager,
                                int32_t count);
    static void ShowHandicapOptions(ChoiceButtonControl& button, const SessionClient& client,
                                    FrameCommandManager& manager);
    static void ShowSpawnOptions(ChoiceButtonControl& button, const SessionClient& client, FrameCommandManager& manager,
                                 const std::vector<int32_t>& spawns);
    static void ShowFactionOptions(ChoiceButtonControl& button, const SessionClient& client,
                                   FrameCommandManager& manager, const OrderedMap<std::string, MapFaction>& factions);
    // 0 to the map's spawn count, without the points other clients hold
    // and those the session disables.
    static std::vector<int32_t> SpawnChoices(const SessionClient& client, const SessionInfo& session,
                                             const MapCacheEntry* map);
    // The map's player count; 0 without its details.
    static int32_t PlayerCountOf(const MapCacheEntry* map);
};

} // namespace Veltor::Common
