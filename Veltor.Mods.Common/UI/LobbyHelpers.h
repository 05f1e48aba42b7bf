#pragma once

// What the lobby's panels and slot rows share: the small stateless
// callbacks of the row builders (fixed answers, client filters, caption
// formatters), the builders' record, spawn picking on the map preview and
// the spawn point request, the free spawn numbers, a client's status
// level colour and name, the admin's spectators toggle, the menu rows, a
// map's own text for a key and the split of a description into a tooltip
// title and text.

#include "Veltor.Game/Primitives/ArgbColor.h"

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
class WidgetNode;
struct PointerInput;
} // namespace Veltor

namespace Veltor::Common {

class ListRowControl;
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
};

} // namespace Veltor::Common
