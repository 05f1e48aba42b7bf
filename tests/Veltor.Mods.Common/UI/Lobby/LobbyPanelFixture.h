/*
 * Runs lobby panels without layout files or a host. LobbyPanelTest sets LobbyWindows as the root's
 * loader, so a panel that opens a window by id gets a tree built in code, and tests reach the
 * confirmation windows through InDialog. Clients and settings live in the session of LobbyManager,
 * which panels read and tests edit; FakeLobbyContent answers questions about maps from plain
 * fields that a test fills in beforehand. Both fakes also record how they were called, so a test
 * can check requests as well as results.
 */
#pragma once

// The lobby panels' headless tree: the text fields' fixture (root, clock,
// "Regular" font of advance 10, sounds) with the spawn marker images of
// the map preview, a lobby command manager that records what it sends,
// map entries with spawn points, and a loader that builds the lobby's
// windows in code under their ids with their logic.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LatencyTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lobby/RemovePlayerConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/RemoveSpectatorsConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ServerListPage.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "TestSupport/Widgets/LobbySlotTemplates.h"
#include "TestSupport/Widgets/LobbyWindowParts.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::LobbyTesting {

// Markers of 8 x 6: a point is on one within 4 pixels across and 3 down.
inline std::string LobbyChrome() {
    // Both images have the same size, so a marker's clickable area does not depend on whether the
    // point is taken.
    return std::string(ButtonTesting::ButtonChrome) + "lobby:\n"
                                                      "    Image: ui.png\n"
                                                      "    Regions:\n"
                                                      "        spawn-occupied: 0, 0, 8, 6\n"
                                                      "        spawn-free: 8, 0, 8, 6\n";
}

// A cache entry of that status whose map has the spawn points (cell x, y
// pairs) and the title; none for a map whose record is not loaded.
class LobbyMapEntry final : public MapCacheEntry {
public:
    // Without spawn text the constructor stops early and MapObject() returns null, whatever the
    // status. Otherwise the text becomes a small record that is parsed and applied through
    // UpdateFromRemote: 2,2,4,2 gives points at cells (2, 2) and (4, 2), inside bounds of 10 by
    // 10.
    LobbyMapEntry(std::string uid, int32_t status, const std::string& spawns = "", std::string title = "")
        : MapCacheEntry(uid) {
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = status;
        details->Title = std::move(title);
        SetDetails(details);
        if (spawns.empty()) return;
        map_ = std::make_unique<MapEntry>(nullptr, uid, 0, nullptr);
        const TextNode text(SharedText(),
                            ParseTextString("Downloadable: true\nSpawnPoints: " + spawns + "\nBounds: 0,0,10,10\n",
                                            SharedText("details"), true));
        map_->UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &text, nullptr, nullptr);
    }
    MapEntry* MapObject() noexcept override { return map_.get(); }

private:
    std::unique_ptr<MapEntry> map_;
};

// Windows name their logic by a string, which has to lead to a registered type; a builder in
// LobbyWindows that returns a further name needs its type added here.
inline void RegisterLobbyPanels(TypeRegistry& registry) {
    registry.Add<RemovePlayerConfirmPanel>();
    registry.Add<RemoveSpectatorsConfirmPanel>();
    registry.Add<LatencyTooltipPanel>();
}

template <class T>
std::shared_ptr<T> LobbyChild(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddRegularWidgetPart<T>(parent, id, bounds);
}

// Maps by id (status 1 unless the test made them), the details asked for,
// the options of every map and the sounds of the fixture.
class FakeLobbyContent final : public LobbyContent {
public:
    // Counts every call, even one without an id, which gets the placeholder. An unknown id is
    // entered on its first use, so later calls return the same object; a test that wants another
    // status or spawn points puts its own entry into maps first. References stay valid while maps
    // grows, as each entry has its own allocation.
    MapCacheEntry& MapEntryOf(const std::optional<std::string>& mapId) override {
        ++lookups;
        if (!mapId) return placeholder;
        std::unique_ptr<MapCacheEntry>& entry = maps[*mapId];
        if (entry == nullptr) entry = std::make_unique<LobbyMapEntry>(*mapId, 1);
        return *entry;
    }
    MapCacheEntry& UnknownMap() override { return placeholder; }
    void QueryMapDetails(const std::string& mapId) override { queries.push_back(mapId); }
    // Every map gets the same list. An empty optional plays a map without rules, which is not the
    // same as an empty list.
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return options;
    }
    std::optional<std::vector<MapBot>> MapBots(const MapCacheEntry&) override { return bots; }
    void RefreshMaps() override { ++refreshes; }
    // The flag is recorded on each call, but the exchange hands out the id once and leaves nothing
    // behind, so a second call gets an empty optional.
    std::optional<std::string> PreferredMapId(uint32_t flag) override {
        preferredFlags.push_back(flag);
        return std::exchange(preferred, std::nullopt);
    }
    std::vector<MapFaction> Factions() override { return factions; }
    const SoundSetTables* Sounds() override { return sounds; }

    LobbyMapEntry placeholder{"", 1};
    std::map<std::string, std::unique_ptr<MapCacheEntry>> maps;
    int lookups = 0;
    int refreshes = 0;
    // Reported once, as the map cache reports a newly installed map.
    std::optional<std::string> preferred;
    std::vector<uint32_t> preferredFlags;
    std::vector<std::string> queries;
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> options;
    std::optional<std::vector<MapBot>> bots;
    std::vector<MapFaction> factions;
    const SoundSetTables* sounds = nullptr;
};

// The lobby window's empty page container; the panel loads its pages into
// it.
inline std::shared_ptr<ContainerWidget> AddSlotList(WidgetNode& window) {
    return Veltor::Testing::AddLobbyPageContainer(window);
}

// Stands for the server list page: counts its refreshes.
class FakeServerList final : public WidgetLogic, public ServerListPage {
public:
    void RequestRefresh() override { ++refreshes; }
    int refreshes = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeServerList>("FakeServerListLogic").Base<WidgetLogic>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Builds the confirmation windows in code, with their logic, and keeps
// the arguments each was opened with.
class LobbyWindows final : public WidgetLoader {
public:
    // Fills a table from window id to a function that adds the window's parts and returns the name
    // of its logic, or null for a window that has none.
    explicit LobbyWindows(LayoutContent& content) : content_(content) {
        builders_["REMOVE_PLAYER_PANEL"] = [](WidgetNode& w) {
            LobbyChild<TextLabelControl>(w, RemovePlayerConfirmPanel::MessageLabelId, {10, 10, 200, 10});
            LobbyChild<ToggleBoxControl>(w, RemovePlayerConfirmPanel::BanCheckBoxId, {10, 30, 100, 10});
            LobbyChild<ClickableControl>(w, RemovePlayerConfirmPanel::AcceptButtonId, {10, 80, 60, 20});
            LobbyChild<ClickableControl>(w, RemovePlayerConfirmPanel::CancelButtonId, {80, 80, 60, 20});
            return "RemovePlayerConfirmPanel";
        };
        builders_["REMOVE_SPECTATORS_PANEL"] = [](WidgetNode& w) {
            LobbyChild<TextLabelControl>(w, RemoveSpectatorsConfirmPanel::MessageLabelId, {10, 10, 200, 10});
            LobbyChild<ClickableControl>(w, RemoveSpectatorsConfirmPanel::AcceptButtonId, {10, 80, 60, 20});
            LobbyChild<ClickableControl>(w, RemoveSpectatorsConfirmPanel::CancelButtonId, {80, 80, 60, 20});
            return "RemoveSpectatorsConfirmPanel";
        };
        for (const char* id : {"CONNECTIONFAILED_PANEL", "MAPCHOOSER_PANEL", "SETTINGS_PANEL"})
            builders_[id] = [](WidgetNode&) -> const char* { return nullptr; };
        // A chat row: its time, name and message labels.
        builders_["CHAT_LINE_TEMPLATE"] = [](WidgetNode& w) -> const char* {
            LobbyChild<TextLabelControl>(w, "TIME", {0, 0, 30, 10});
            LobbyChild<TextLabelControl>(w, "NAME", {0, 0, 0, 10});
            LobbyChild<TextLabelControl>(w, "MESSAGE", {0, 0, 0, 10});
            return nullptr;
        };
    }

    // Lobby pages are tried first, then the builders; an id known to neither throws
    // std::out_of_range from at() before anything is recorded. The logic name has to be set before
    // InitializeLogic, and the window joins its parent before that too, so the logic starts in a
    // finished tree.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<ContainerWidget>();
        window->Id = std::string(id);
        window->Bounds = IntRect(50, 100, 300, 120);
        const bool lobbyPage = Veltor::Testing::BuildLobbyPage(id, *window);
        if (!lobbyPage)
            if (const char* logic = builders_.at(std::string(id))(*window)) window->LogicNames = {logic};
        opened.emplace_back(id);
        // The copy is taken before Content is added, so openedWith shows the arguments as the
        // opener passed them.
        openedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(window);
        WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        if (id == LobbyPanel::ServerPageId) {
            auto list = std::make_unique<FakeServerList>();
            // Taken before the move below, which passes ownership on to the window; the pointer is
            // valid only as long as that window keeps its logic.
            serverList = list.get();
            std::vector<std::unique_ptr<WidgetLogic>> logic;
            logic.push_back(std::move(list));
            window->SetLogicObjects(std::move(logic));
        }
        return window;
    }

    // Grows with each window over the whole test, and entry i belongs to openedWith[i]. Closing a
    // window removes nothing here.
    std::vector<std::string> opened;
    std::vector<WidgetArgs> openedWith;
    // The last server page's.
    FakeServerList* serverList = nullptr;

private:
    LayoutContent& content_;
    std::map<std::string, std::function<const char*(WidgetNode&)>> builders_;
};

class LobbyPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        chrome = LobbyChrome();
        UiTesting::LoadTestChrome(content, chrome.c_str());
        const std::vector<std::string> files = {"lobby.ftl"};
        Localization::Shared().Initialize("en", files, lobbyTexts);
        root.SetLoader(&windows);
        // The confirmation windows are added under this widget, so an empty child list means that
        // the window has closed.
        dialogs->Id = "LOBBY_DIALOG_CONTAINER";
        panel->AddChild(dialogs);
    }
    void TearDown() override {
        // The tree goes first, while the loader, session and texts that its widgets may use still
        // exist. Then root drops the loader, a member of this class that is destroyed before the
        // base fixture's root.
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // No slot makes the client a spectator, and spawn 0 means it has no point. The result refers
    // to the entry inside the session, so changes through it, such as IsAdmin or Bot, are seen by
    // the panels at once.
    SessionClient& Player(int32_t index, std::string name, std::optional<std::string> slot, int32_t spawn = 0) {
        SessionClient& client = lobby.AddClient(index, std::move(name));
        client.Slot = std::move(slot);
        client.SlotValueA = spawn;
        return client;
    }
    template <class T = ClickableControl>
    T& InDialog(std::string_view id) {
        return dialogs->GetByIdOrFail<T>(id);
    }

    std::string chrome;
    // The placeholders are filled when a window opens: three clients turn the second line into
    // "Remove 3?". Tests compare against these exact texts, so a change here must be made there
    // too.
    Veltor::Testing::MemoryFileSystem lobbyTexts{{"lobby.ftl", "dialog-remove-player = Remove { $player }?\n"
                                                               "dialog-remove-spectators = Remove { $clientCount }?\n"
                                                               "label-latency-good = Good\n"
                                                               "label-latency-moderate = Moderate\n"
                                                               "label-latency-poor = Poor\n"
                                                               "label-latency-unknown = Unknown\n"
                                                               "label-text-missing = (none)\n"}};
    // Holds no layout files, only the registered types. It stands above windows, which keeps a
    // reference to it.
    Veltor::Testing::TestLayoutContent layouts{{}, &RegisterLobbyPanels};
    LobbyWindows windows{layouts};
    LobbyManager lobby;
    std::shared_ptr<WidgetNode> dialogs = std::make_shared<WidgetNode>();
};

} // namespace Veltor::Common::LobbyTesting
