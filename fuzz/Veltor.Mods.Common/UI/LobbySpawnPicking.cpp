// Bytes as a synchronised game setup in a lobby whose players pick spawn
// points on the map preview and whose start button tells why the match
// cannot start: whatever the host sent (spawn points out of range, clients
// on one point, odd status levels, map statuses), the picking, the free
// spawn numbers, the status colours and names and the start status texts
// answer without raising.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/StartCheck/StartCheckInput.h"
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"

#include "TestSupport/Widgets/FixedWidthLabelFace.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Four spawn points of an 8 x 8 map.
class LobbySpawnPickingMap final : public Veltor::MapCacheEntry {
public:
    // Builds the map from text instead of a package. The coordinates are read in pairs, giving
    // points at 1 and 6 on both axes, and the click positions in the test below depend on these
    // values.
    LobbySpawnPickingMap() : MapCacheEntry("fuzz"), map_(nullptr, "fuzz", 0, nullptr) {
        const Veltor::TextNode details(Veltor::SharedText(),
                                       Veltor::ParseTextString("Downloadable: true\nSpawnPoints: 1,1,6,1,1,6,6,6\n"
                                                               "Bounds: 0,0,8,8\n",
                                                               Veltor::SharedText("details"), true));
        map_.UpdateFromRemote(Veltor::RemoteMapEntry::AvailableRemotely, &details, nullptr, nullptr);
    }
    // The pointer refers to a member, so it stays valid for as long as this entry does; the test
    // keeps its entry static.
    Veltor::MapEntry* MapObject() noexcept override { return &map_; }

private:
    Veltor::MapEntry map_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto session = std::make_unique<SessionInfo>();
    // Text that cannot be read as a setup ends the run here, before the manager or any helper sees
    // the half-filled session.
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { *session = SessionInfo::Deserialize(text, "fuzz"); }))
        return 0;
    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    manager.SetGameSetup(std::move(session));
    // Taken after SetGameSetup, since the local pointer has been moved from by then. The
    // reference, and the lambdas that capture it, must not outlive the manager.
    const SessionInfo& shown = manager.GameSetup();

    static Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", ""}};
    // Runs once per process and must come before the first slot message or status text, because
    // those look up translations.
    static const bool translated = [] {
        const std::vector<std::string> files = {"lobby.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        return true;
    }();
    (void)translated;

    // Clicks on and beside every marker with both buttons.
    static LobbySpawnPickingMap map;
    // At scale 10 the map's coordinates 1 and 6 fall on pixels 10 and 60 of the 80 x 80 preview.
    // The loops below therefore hit all four markers, while 200 and -5 lie outside the rectangle.
    MapPreviewControl preview;
    preview.PreviewRect = UiRect(0, 0, 80, 80);
    preview.PreviewScale = 10;
    for (int32_t y : {10, 60, 200})
        for (int32_t x : {10, 60, -5})
            for (PointerButtons buttons : {PointerButtons::Left, PointerButtons::Right}) {
                PointerInput input;
                input.Buttons = buttons;
                input.Position = {x, y};
                // Each of the 18 clicks is sent twice, with the map and with no map at all, and
                // the manager keeps whatever the earlier clicks changed.
                LobbyHelpers::HandlePreviewMouseDown(manager, preview, &map, input);
                LobbyHelpers::HandlePreviewMouseDown(manager, preview, nullptr, input);
            }
    // The map has four points, so the list takes in 1 and 4, the neighbouring values 0 and 5, and
    // a negative number.
    for (int32_t spawn : {0, 1, 4, 5, -1}) {
        LobbyHelpers::LobbySlotMessage(manager, nullptr, spawn);
        // The null client is covered by the call above; here the clients come from the input and
        // may hold any values the parser let through.
        for (const SessionClient& client : shown.Clients) LobbyHelpers::LobbySlotMessage(manager, &client, spawn);
    }
    manager.TakeImmediateCommands();
    (void)LobbyHelpers::HasUnusedSlotNumberFor(&map, shown);
    // Asks for no slots, for as many as the map has, and for far more than the map offers.
    for (int32_t count : {0, 4, 64}) (void)LobbyHelpers::UnusedSlotNumbers(count, shown);
    (void)LobbyHelpers::StatusLevelName(nullptr);
    for (const SessionClient& client : shown.Clients) {
        (void)LobbyHelpers::StatusLevelColour(&client);
        (void)LobbyHelpers::StatusLevelName(&client);
    }

    // The start status the button would show, at two widths.
    const Veltor::Testing::FixedWidthLabelFace font;
    // Gives an empty name both for an index that no client has and for a client without a name, so
    // the status text never dereferences a null client.
    const LobbyPanel::ClientNameFunction nameOf = [&shown](int32_t index) {
        const SessionClient* client = shown.ClientWithIndex(index);
        return client != nullptr ? client->Name.value_or(std::string()) : std::string();
    };
    const LobbyPanel::TranslateFunction translate =
        [](std::string_view key, std::span<const MessageArgument> arguments) { return LocalizeText(key, arguments); };
    // Four combinations of the two flags, each drawn at two widths, make eight status texts for
    // one input.
    for (bool admin : {false, true})
        for (bool mapAvailable : {false, true}) {
            const StartCheckResult status =
                StartCheckResult::Evaluate(StartCheckInput(shown, 0, admin, true, false)).OrSix(mapAvailable);
            // The code is checked after OrSix has taken the map flag into account. Both ends are
            // allowed, so 0 and 18 pass while -1 and 19 fail.
            Fuzzing::Check(status.Code >= 0 && status.Code <= 18);
            // Width 0 leaves no room for any character, which forces the text fitting to cope with
            // a limit it cannot meet.
            for (int32_t width : {0, 400}) (void)LobbyPanel::StartStatusText(status, width, font, nameOf, translate);
        }
    return 0;
}
