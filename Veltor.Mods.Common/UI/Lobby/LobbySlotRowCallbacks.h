#pragma once

// The callbacks of one row of the lobby's slot list: the team, handicap,
// spawn point and faction lists, whether the row's client may be edited
// here, the spawn markers of the map preview, the status colour, and the
// local player's name field. A change is never applied here: the rows send
// the lobby command and show what the host synchronises back. The rows
// keep client indices, not records, since every new session state
// replaces the records.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class PackedCell;
class SessionClient;
class UserSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ListRowControl;
class MapPreviewControl;
class TextInputControl;

class LobbySlotRowCallbacks {
public:
    LobbySlotRowCallbacks() = delete;

    // Shown for team 0 and spawn point 0.
    static constexpr std::string_view NoValueText = "-";
    // Between the title and the text of a faction's description.
    static constexpr std::string_view DescriptionSeparator = "\n";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr std::string_view RowImageId = "OPTION_ICON";
    static constexpr std::string_view FlagCollection = "flags";
    static constexpr uint32_t UnknownStatusColour = 0xFF808080u;

    // The list a row belongs to: the manager of the session shown and the
    // client the list edits.
    struct ListState {
        FrameCommandManager* Manager = nullptr;
        int32_t ClientIndex = 0;
    };
    struct FactionDescription {
        std::string NameKey;
        std::optional<std::string> DescriptionKey;
    };
    // A client's status: its level (0 to 2) and a flag.
    struct StatusHolder {
        int32_t Level = 0;
        bool Flag = false;
    };

    static std::shared_ptr<ListRowControl> TeamRow(const WidgetNode& rowTemplate, std::shared_ptr<const ListState> list,
                                                   int32_t team);
    static std::shared_ptr<ListRowControl> HandicapRow(const WidgetNode& rowTemplate,
                                                       std::shared_ptr<const ListState> list, int32_t handicap);
    static std::shared_ptr<ListRowControl> SpawnRow(const WidgetNode& rowTemplate,
                                                    std::shared_ptr<const ListState> list, int32_t spawn);
    static std::shared_ptr<ListRowControl> FactionRow(const WidgetNode& rowTemplate,
                                                      std::shared_ptr<const ListState> list, std::string factionKey,
                                                      const FactionDescription& faction);

    static std::string TeamCaption(int32_t team);
    static std::string SpawnCaption(int32_t spawn);

    // The local client, and the host's bots.
    static bool ClientEditable(const FrameCommandManager& manager, const SessionClient& client);
    static bool SlottedBySpawnFlag(int32_t flag, const SessionClient& client);
    static std::function<bool(const SessionClient&)> SpawnOwnerTest(int32_t spawn);
    static Int2Pair SpawnMarkerPosition(const MapPreviewControl& preview, PackedCell cell, int32_t gridKind);
    // Inside the ellipse that fills a marker of that size about the centre.
    static bool SpawnMarkerHit(Int2Pair point, Int2Pair centre, float width, float height);
    // By the level: green, orange, red; grey for another level or none.
    static ArgbColor StatusColour(const StatusHolder* holder);

    // The local player's name field: disabled while the client is ready;
    // Enter commits by yielding the focus, Escape restores the name; losing
    // the focus sends a changed name (trimmed; blanks alone restore the
    // name) and stores it in the settings.
    static void InstallNameField(const std::shared_ptr<TextInputControl>& field, FrameCommandManager& manager,
                                 int32_t localClientIndex, UserSettings& settings);
};

} // namespace Veltor::Common
