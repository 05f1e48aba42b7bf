// Bytes as a synchronised game setup shown in the lobby's slot list:
// whatever the host sent (factions the lobby lacks, spawn points beyond
// the map, negative teams, clients in slots the setup lacks), the slot
// rows are built, built again in place, and every delegate of every row
// answers without raising.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "TestSupport/Widgets/FixedWidthLabelFace.h"
#include "TestSupport/Widgets/LobbyWindowParts.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Four spawn points of an 8 x 8 map, and one faction.
class LobbySlotRefreshContent final : public LobbyContent {
public:
    // The details text lists coordinates in pairs, so 1,1,6,1,1,6,6,6 gives the points (1,1),
    // (6,1), (1,6) and (6,6), all inside the 8 x 8 bounds.
    class Map final : public MapCacheEntry {
    public:
        Map() : MapCacheEntry("fuzz"), map_(nullptr, "fuzz", 0, nullptr) {
            const TextNode details(
                SharedText(), ParseTextString("Downloadable: true\nSpawnPoints: 1,1,6,1,1,6,6,6\nBounds: 0,0,8,8\n",
                                              SharedText("details"), true));
            map_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &details, nullptr, nullptr);
        }
        // Points into this object, so the result is good only while the content that holds the Map
        // lives.
        MapEntry* MapObject() noexcept override { return &map_; }

    private:
        MapEntry map_;
    };

    // The requested id is ignored: whatever map the setup names, known or not, resolves to the
    // same four-point entry that UnknownMap returns.
    MapCacheEntry& MapEntryOf(const std::optional<std::string>&) override { return map; }
    MapCacheEntry& UnknownMap() override { return map; }
    // Left empty, so asking for details changes nothing and a run depends only on its input bytes.
    void QueryMapDetails(const std::string&) override {}
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return std::nullopt;
    }
    // Any faction name in the setup other than north is one this lobby has no entry for, which is
    // the case the rows must survive.
    std::vector<MapFaction> Factions() override { return {MapFaction{"north", true}}; }
    const SoundSetTables* Sounds() override { return nullptr; }

    Map map;
};

// Every delegate the row's drawing would ask.
void LobbySlotRefreshEvaluate(WidgetNode& node) {
    // A delegate is tested before it is called because a control may leave it unset. The answer is
    // dropped, so the children of a node that reports itself hidden are walked as well.
    if (node.IsVisible) (void)node.IsVisible();
    // The type tests are separate ifs rather than an else chain, so a control that matches more
    // than one of these types has the delegates of each asked.
    if (auto* button = TypeCast<ClickableControl>(&node)) {
        if (button->IsDisabled) (void)button->IsDisabled();
        if (button->LabelTextSource) (void)button->LabelTextSource();
    }
    if (auto* label = TypeCast<TextLabelControl>(&node); label != nullptr && label->TextSource)
        (void)label->TextSource();
    if (auto* box = TypeCast<ToggleBoxControl>(&node)) {
        if (box->CheckedSource) (void)box->CheckedSource();
        if (box->IsDisabled) (void)box->IsDisabled();
    }
    if (auto* input = TypeCast<TextInputControl>(&node); input != nullptr && input->IsDisabled)
        (void)input->IsDisabled();
    if (auto* picture = TypeCast<PictureControl>(&node)) {
        if (picture->ImageNameSource) (void)picture->ImageNameSource();
        if (picture->ImageCollectionSource) (void)picture->ImageCollectionSource();
    }
    if (auto* block = TypeCast<ColourBlockControl>(&node)) (void)block->CurrentColour();
    // Iterates over a copy of the child list. The copied shared pointers keep each child alive and
    // the loop valid even if a delegate called further down adds or removes children.
    for (const std::shared_ptr<WidgetNode>& child : std::vector(node.Children())) LobbySlotRefreshEvaluate(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Held by unique_ptr because SetGameSetup takes ownership; after the move below, the setup is
    // reached through the manager only.
    auto session = std::make_unique<SessionInfo>();
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { *session = SessionInfo::Deserialize(text, "fuzz"); }))
        return 0;
    // The clock stands at zero and the map lookup reports no local state, so neither time nor
    // installed maps can change the result for the same bytes.
    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    manager.SetGameSetup(std::move(session));

    static Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", ""}};
    static Veltor::Testing::FixedWidthLabelFace face;
    // The initialiser runs once per process, on the first input that parses. It has to follow
    // texts and face, which it uses, and precede the first panel. The face is static because its
    // address stays installed between inputs.
    static const bool prepared = [] {
        const std::vector<std::string> files = {"lobby.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        LabelFonts::Install(&face);
        return true;
    }();
    (void)prepared;
    // Never saved: nothing here edits a name or a colour.
    static UserSettings settings{std::filesystem::temp_directory_path() / "veltor-fuzz-lobby.yaml", LaunchArguments()};

    // Static for the same reason: the widget root is a singleton and is handed the address of this
    // loader.
    static Veltor::Testing::LobbyPageLoader pages;
    WidgetRoot::Instance().SetLoader(&pages);
    // Each pass gets a new window, content and panel but shares the manager, so the second pass
    // sees any state the first one left there.
    for (const bool skirmish : {false, true}) {
        auto window = std::make_shared<ContainerWidget>();
        // The window is filled before the panel is constructed on it. The panel is declared later
        // and so destroyed first, which keeps its window reference valid throughout.
        Veltor::Testing::AddLobbyWindow(*window);
        LobbyPanel panel(*window, std::make_shared<LobbySlotRefreshContent>(), nullptr, settings, manager, nullptr,
                         nullptr, skirmish, nullptr);
        panel.RefreshSlotRows();
        LobbySlotRefreshEvaluate(panel.SlotList());
        // There is one row for each slot, or none when the setup has no local client. With three
        // slots and a local client the list must hold 3 rows after the refresh; 6 would mean that
        // the rebuild appended to the old rows instead of replacing them.
        Fuzzing::Check(panel.SlotList().Children().size() ==
                       (manager.LocalClient() != nullptr ? manager.GameSetup().Slots.Count() : 0));
    }
    return 0;
}
