/*
 * Opens a server browser panel over a small widget tree and checks what it shows, asks for and
 * changes as games arrive from the master server, LAN replies and a discovery registry. The
 * fixture stands in for the outside world with a loopback HTTP server, fake maps, a fake registry
 * and a worker that runs jobs inline or holds them back. A test sets the fixture's fields, builds
 * the tree and then opens the panel, because the services are put together at that moment. Answers
 * reach the panel through the shared queue of delayed actions, so a test settles that queue before
 * it looks at statuses or rows.
 */
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Hosting/FetchRecordListTask.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Mods.Common/ServerList/ServerListSources.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../UI/ButtonTestFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ServerBrowserPanelTests {

using Panel = ServerBrowserPanel;

// The key for the title shown with no server selected is left out here, so the test of the details
// expects that key itself as the text.
constexpr const char* Texts = "server-list-minutes-played = { $minutes } min\n"
                              "server-list-further-clients = and { $count } more\n"
                              "server-list-players = Players\n"
                              "server-list-team = Team { $team }\n"
                              "server-list-no-team = No team\n"
                              "server-list-spectators = Spectators\n"
                              "server-list-failed = Failed\n"
                              "server-list-no-games = No games\n";

// Hands out map entries on demand and notes which maps had their details asked for, without
// fetching anything.
class FakeMaps final : public LobbyContent {
public:
    // A game without a map id gets the shared unknown entry. Otherwise the entry is made at the
    // first request and the same object is returned from then on, so tests can compare pointers.
    MapCacheEntry& MapEntryOf(const std::optional<std::string>& mapId) override {
        if (!mapId) return unknown;
        // The null placeholder is filled just when the key is new. An entry that a test put into
        // the map beforehand is found and returned as it is.
        auto [it, added] = entries.try_emplace(*mapId, nullptr);
        if (added) it->second = std::make_unique<MapCacheEntry>(*mapId);
        return *it->second;
    }
    MapCacheEntry& UnknownMap() override { return unknown; }
    void QueryMapDetails(const std::string& mapId) override { asked.push_back(mapId); }
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return std::nullopt;
    }
    // One known faction is enough to tell a client whose choice resolves, \"allies\", from one
    // whose choice does not and is listed as Random.
    std::vector<MapFaction> Factions() override { return {MapFaction{"allies", true}}; }
    const SoundSetTables* Sounds() override { return nullptr; }

    MapCacheEntry unknown{""};
    std::map<std::string, std::unique_ptr<MapCacheEntry>> entries;
    std::vector<std::string> asked;
};

// A map whose remote details name its spawn points.
class SpawnMapEntry final : public MapCacheEntry {
public:
    // The spawns come as a flat list of coordinate pairs, so \"2,2,4,2\" gives two spawn points,
    // numbered 1 and 2 by the clients that take them.
    explicit SpawnMapEntry(const std::string& spawns) : MapCacheEntry("spawny"), map_(nullptr, "spawny", 0, nullptr) {
        const TextNode details(SharedText(), ParseTextString("Downloadable: true\nSpawnPoints: " + spawns +
                                                                 "\nBounds: 0,0,10,10\nGridType: 0\n",
                                                             SharedText("details"), true));
        // Feeding the map the way a remote answer would marks it as available remotely and gives
        // it spawn points without a map package on disk.
        map_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &details, nullptr, nullptr);
    }
    // Exposes the filled map, which is how the panel can learn the number of spawn points.
    MapEntry* MapObject() noexcept override { return &map_; }

private:
    MapEntry map_;
};

// A registry that a test fills by hand. Changing the records tells nobody: the test has to call
// the stored handler itself to play the change notice.
class FakeRegistry final : public DiscoveryRegistry {
public:
    std::vector<DiscoveredEntry> Records() const override { return records; }
    HandlerId AddChanged(ChangedHandler handler) override {
        // The counter is raised before use, so the first id is 1 and 0 is not given to a handler.
        // Ids are not reused after a removal.
        handlers[++next] = std::move(handler);
        return next;
    }
    void RemoveChanged(HandlerId id) override { handlers.erase(id); }
    std::optional<std::string> ResolveAddress(const std::string& key) override {
        const auto it = addresses.find(key);
        return it != addresses.end() ? std::optional(it->second) : std::nullopt;
    }

    std::vector<DiscoveredEntry> records;
    std::map<std::string, std::string> addresses;
    std::map<HandlerId, ChangedHandler> handlers;
    HandlerId next = 0;
};

// One advertised game as the master server or a host writes it.
std::string GameText(const std::string& name, const std::string& address, int state = 1,
                     const std::string& content = "tesk", int players = 0, int spectators = 0,
                     const std::string& extra = "") {
    // The lines carry one tab so that the text nests under a \"Game@N:\" line. The map id is made
    // from the name, so the game \"first\" plays on \"map-first\", and the content id doubles as
    // the content title.
    std::string text = fmt::format("\tName: {}\n\tAddress: {}\n\tMapId: map-{}\n\tContentId: {}\n\t"
                                   "ContentVersion: 1.0\n\tContentTitle: {}\n\tState: {}\n\tOpenSeats: 8\n",
                                   name, address, name, content, content, state);
    // With nobody in the game the Clients node is left out altogether instead of being written
    // empty.
    if (players + spectators > 0) {
        text += "\tClients:\n";
        // Players are written before spectators. With 2 players and 1 spectator, clients 0 and 1
        // get IsObserver False and client 2 gets True.
        for (int i = 0; i < players + spectators; ++i)
            text += fmt::format("\t\tClient@{}:\n\t\t\tName: c{}\n\t\t\tIsObserver: {}\n", i, i,
                                i >= players ? "True" : "False");
    }
    // The extra text is appended unchanged, so the caller supplies its leading tab and its line
    // end.
    return text + extra;
}

// The same as a host's own flat record, as LAN replies and registry
// records carry it.
std::string Flat(const std::string& text) {
    std::string flat;
    bool lineStart = true;
    for (char c : text) {
        // Drops one tab at the start of a line and keeps the rest, so nesting survives one level
        // higher: two tabs before \"Client@0:\" become one.
        if (lineStart && c == '\t') {
            lineStart = false;
            continue;
        }
        // Copying any character but a line end closes the line's start, so tabs further into a
        // line are kept.
        lineStart = c == '\n';
        flat += c;
    }
    return flat;
}

// Holds what the panel's services read and write. The service callbacks capture the fixture, so a
// field changed after the panel was opened, such as the version status, is seen at the next call.
class ServerBrowserPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The queue is shared by the whole process. A fresh one keeps steps left over from an
        // earlier test from running in this one.
        ReplaceSharedDelayedActionQueue();
        const std::vector<std::string> files = {"server.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        // 31 sets the five filter bits 1, 2, 4, 8 and 16, which lets the games of these tests
        // through. Tests about hiding lower it.
        settings.GameFilterFlags = 31;
    }
    void TearDown() override {
        // The panel object works on the base fixture's widgets, so it has to go before the base
        // tears them down.
        browser.reset();
        ButtonTest::TearDown();
    }

    // Makes a widget, names it and hangs it under the parent. The returned pointer lets the caller
    // nest further children in it.
    template <class T>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds = IntRect(0, 0, 100, 20)) {
        auto made = std::make_shared<T>();
        made->Id = std::string(id);
        made->Bounds = bounds;
        // Compiled in just for widget types that have a font, so one helper serves containers and
        // pictures as well as labels.
        if constexpr (requires { made->FontName; }) made->FontName = "Regular";
        parent.AddChild(made);
        return made;
    }
    // The list with its two row templates and the progress label; with
    // all, every optional child too. With nestedDetails, the client list's
    // container lies in a details panel 10 below the panel's top, as in the
    // shipped layout.
    void BuildTree(bool all, bool nestedDetails = false) {
        // The top at 40 and the height of 200 are the starting values for the notice test, where
        // 30 points move from the height to the top.
        auto list = Add<ScrollAreaControl>(*panel, Panel::ServerListId, IntRect(0, 40, 300, 200));
        // The templates start out as children of the list. The panel takes them from there, and
        // they do not show up among the rows afterwards.
        auto header = Add<ListRowControl>(*list, Panel::HeaderTemplateId);
        Add<TextLabelControl>(*header, Panel::HeaderLabelId);
        auto row = Add<ListRowControl>(*list, Panel::ServerTemplateId);
        Add<HintLabelControl>(*row, Panel::RowTitleId);
        Add<PictureControl>(*row, Panel::RowPasswordId, IntRect(150, 0, 16, 16));
        // The access icon starts at 170, right of the password icon at 150. The row test expects
        // it to move when the game is protected.
        Add<PictureControl>(*row, Panel::RowAccessId, IntRect(170, 0, 16, 16));
        Add<HintLabelControl>(*row, Panel::RowPlayersId);
        Add<TextLabelControl>(*row, Panel::RowStateId);
        Add<TextLabelControl>(*row, Panel::RowLocationId);
        Add<TextLabelControl>(*panel, Panel::ProgressLabelId);
        // What was added so far is the set that the panel gets by with. The widgets below may be
        // absent.
        if (!all) return;
        auto notices = Add<ContainerWidget>(*panel, Panel::NoticeContainerId, IntRect(0, 0, 300, 30));
        for (std::string_view id : Panel::NoticeIds) Add<TextLabelControl>(*notices, id);
        Add<ActionHookControl>(*panel, Panel::NoticeWatcherId);
        Add<ClickableControl>(*panel, Panel::JoinButtonId, IntRect(0, 250, 80, 20));
        Add<ChoiceButtonControl>(*panel, Panel::FilterButtonId);
        auto reload = Add<ClickableControl>(*panel, Panel::ReloadButtonId);
        auto icon = Add<PictureControl>(*reload, Panel::ReloadIconId);
        // The name set here is the base for the animation frames, \"reload-frame-0\" and on, and
        // it comes back when fetching ends.
        icon->ImageName = "reload";
        Add<ActionHookControl>(*icon, Panel::ReloadTickerId);
        Add<TextLabelControl>(*panel, Panel::PlayerCountId);
        Add<MapPreviewControl>(*panel, Panel::MapPreviewId);
        Add<HintLabelControl>(*panel, Panel::MapTitleId, IntRect(0, 0, 1000, 20));
        Add<TextLabelControl>(*panel, Panel::AddressLabelId);
        Add<TextLabelControl>(*panel, Panel::StatusLabelId);
        Add<TextLabelControl>(*panel, Panel::VersionLabelId);
        Add<TextLabelControl>(*panel, Panel::PlayersLabelId);
        WidgetNode* clientFrame = panel.get();
        if (nestedDetails)
            clientFrame = Add<ContainerWidget>(*panel, Panel::DetailsPanelId, IntRect(0, 10, 200, 240)).get();
        // In the nested layout this Y of 100 counts from the details panel, so the container lies
        // 110 below the window panel's top and ends at 230 instead of 220.
        Add<ContainerWidget>(*clientFrame, Panel::ClientContainerId, IntRect(0, 100, 200, 120));
    }

    // Plays the widget loader for the two templates the panel asks for. The widget is attached to
    // the given parent as well as returned, and an unknown id gives null with nothing attached.
    std::shared_ptr<WidgetNode> LoadTemplate(std::string_view id, WidgetNode* parent) {
        std::shared_ptr<WidgetNode> made;
        if (id == Panel::FilterPanelTemplateId) {
            made = std::make_shared<ContainerWidget>();
            for (std::string_view box : Panel::FilterBoxIds) Add<ToggleBoxControl>(*made, box);
        } else if (id == Panel::ClientListTemplateId) {
            auto list = std::make_shared<ScrollAreaControl>();
            // The size equals that of the client container. The width of 200 is what client rows
            // are stretched to in the responsive layout.
            list->Bounds = IntRect(0, 0, 200, 120);
            auto header = Add<ListRowControl>(*list, Panel::ClientHeaderTemplateId);
            Add<TextLabelControl>(*header, Panel::HeaderLabelId);
            auto row = Add<ListRowControl>(*list, Panel::ClientRowTemplateId);
            Add<TextLabelControl>(*row, Panel::ClientNameId);
            Add<PictureControl>(*row, Panel::ClientFlagId);
            Add<TextLabelControl>(*row, Panel::ClientNoFlagNameId);
            made = list;
        } else {
            return nullptr;
        }
        parent->AddChild(made);
        return made;
    }

    // Reads the server address when called, so a test that serves a list must do so before this.
    // The result can be altered before a panel is built from it.
    Panel::Services MakeServices() {
        Panel::Services services;
        services.Local.ContentId = "tesk";
        services.Local.ContentVersion = "1.0";
        // Two contents count as installed, \"tesk\", which is also the local one, and \"other\".
        // For another id there is no title.
        services.Local.InstalledTitle = [](std::string_view id, std::string_view) -> std::optional<std::string> {
            if (id == "tesk" || id == "other") return std::string(id);
            return std::nullopt;
        };
        services.EngineVersion = "0.9";
        // Nothing listens on the discard port: a query that runs fails.
        services.ServerListAddress = address.empty() ? "http://127.0.0.1:9/games" : address;
        services.Clients = CurlHttpClient::Factory();
        // Without deferral the job runs at once on the calling thread, so the HTTP request is done
        // before the call returns. With deferral it waits in the pending list until the test calls
        // it, which keeps the panel in its fetching state. Both ways are counted.
        services.RunOnWorker = [this](std::function<void()> job) {
            ++queries;
            if (deferQueries)
                pending.push_back(std::move(job));
            else
                job();
        };
        services.Maps = maps;
        services.Registry = registry;
        services.VersionCheckStatus = [this] { return versionStatus; };
        services.Settings = &settings;
        services.SaveSettings = [this] { ++saves; };
        services.LoadWidget = [this](std::string_view id, WidgetNode* parent) { return LoadTemplate(id, parent); };
        services.Colour = [](std::string_view name) -> std::optional<ArgbColor> {
            // Gives the colour name at index i the value 0xFF000010 + i, so an expected 0xFF000017
            // in a test means entry 7 of the panel's colour names.
            for (uint32_t i = 0; i < 8; ++i)
                if (Panel::ColourNames[i] == name) return ArgbColor(0xFF000010u + i);
            return std::nullopt;
        };
        // A LAN reply with this id is the player's own game and must not be listed.
        services.OwnId = "me";
        return services;
    }
    // The join callback notes the game's name instead of connecting, so tests can check which
    // games were joined and in what order.
    Panel& Open() {
        browser = std::make_unique<Panel>(
            *panel, MakeServices(), [this](const Panel::Entry& entry) { joined.push_back(entry->Name.value_or("")); });
        return *browser;
    }
    // Runs queued steps until none is left.
    void Settle() {
        // A step may queue another one, which one pass might not reach. The number of passes is
        // fixed, so a chain that needs more than five would still be unfinished here.
        for (int i = 0; i < 5; ++i) RunDueDelayedActions();
    }
    // Starts the loopback server with this text as its list. The address is known after the start
    // and is stored for the services.
    void Serve(std::string body) {
        // The handler reads the status and the body at the time of the request, so a test can
        // still set the status to 503 after this call.
        server.Server().Get("/games", [this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(listBody, "text/plain");
        });
        listBody = std::move(body);
        server.Start();
        address = server.Address("/games");
    }
    template <class T = WidgetNode>
    T& Part(std::string_view id) {
        // Fails on a missing id instead of returning null, so a wrong tree shows up at the lookup.
        return panel->GetByIdOrFail<T>(id);
    }
    // The rows of the list: a header shows "# label", a game its title.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Goes through the list's children in order. A child with neither label is skipped, so the
        // result is the visible order of headers and games.
        for (const auto& child : Part(Panel::ServerListId).Children()) {
            if (auto* title = child->GetById<HintLabelControl>(Panel::RowTitleId))
                rows.push_back(title->TextSource().value_or(""));
            else if (auto* label = child->GetById<TextLabelControl>(Panel::HeaderLabelId))
                rows.push_back("# " + label->TextSource().value_or(""));
        }
        return rows;
    }
    // Looks the row up anew at each call. A rebuild can replace rows, so tests call this again
    // after an update instead of keeping the reference.
    ListRowControl& RowOf(const std::string& title) {
        for (const auto& child : Part(Panel::ServerListId).Children())
            if (auto* label = child->GetById<HintLabelControl>(Panel::RowTitleId))
                if (label->TextSource() == title) return *TypeCast<ListRowControl>(child.get());
        throw std::runtime_error("no row " + title);
    }
    // The sender's host matters more than what the data says: the listing is expected at this host
    // with the port taken from its own record.
    static LanGameReply Reply(const std::string& data, IpAddress from = IpAddress::V4({192, 168, 1, 7})) {
        return LanGameReply{IpEndPoint(from, 1234), data, 77};
    }
    // Builds a listing directly, past the text reader. The object itself is not const, just the
    // pointer handed out, so tests may cast the const away and change fields.
    static Panel::Entry Game(std::string name, int state, int players, int spectators, std::string content = "tesk",
                             bool isProtected = false) {
        auto game = std::make_shared<GameListing>();
        game->Name = std::move(name);
        // The name stands where a port would be. That makes addresses distinct for distinct names,
        // which is enough for tests that do not connect.
        game->Address = "10.0.0.1:" + *game->Name;
        game->State = state;
        game->Players = players;
        game->Spectators = spectators;
        game->ContentId = std::move(content);
        game->ContentVersion = "1.0";
        game->ContentTitle = game->ContentId;
        game->Protected = isProtected;
        // The content \"bad\" is the one marked as not matching this program. The filter tests
        // rely on that.
        game->CompatibilityStatus = game->ContentId == "bad" ? 1 : 0;
        game->IsJoinable = true;
        return game;
    }

    Veltor::Testing::MemoryFileSystem texts{{"server.ftl", Texts}};
    Veltor::Testing::LoopbackHttpServer server;
    std::string listBody;
    int status = 200;
    std::string address;
    std::shared_ptr<FakeMaps> maps = std::make_shared<FakeMaps>();
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>();
    GameSettings settings;
    int versionStatus = 0;
    int saves = 0;
    int queries = 0;
    bool deferQueries = false;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> joined;
    // Declared last, so it is destroyed before the settings, maps and other members its services
    // refer to.
    std::unique_ptr<Panel> browser;
};

// Covers the smallest tree the panel accepts. The game without an address is dropped, and the
// player count of 3 is the 2 of the first game plus the 1 of the second.
TEST_F(ServerBrowserPanelTest, WithoutTheOptionalChildrenTheListShowsTheMasterServersGamesAfterOneQuery) {
    Serve("Game@1:\n" + GameText("first", "1.2.3.4:1234", 1, "tesk", 2) + "Game@2:\n\tName: no address\n" +
          "Game@3:\n" + GameText("second", "5.6.7.8:1234", 2, "tesk", 1));
    BuildTree(false);
    Panel& list = Open();
    // Opening starts the query by itself. The job has already run inline here, yet the status
    // stays at fetching until the queue delivers the answer.
    EXPECT_EQ(list.Status(), Panel::Fetching);
    Settle();
    EXPECT_EQ(list.Status(), Panel::Shown);
    EXPECT_FALSE(list.QueryActive());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"# tesk (1.0)", "first", "second"}));
    EXPECT_EQ(list.PlayerCount(), 3);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    // Looks for the parameters one by one, so their order in the request does not matter.
    for (const char* part : {"engine=0.9", "mod=tesk", "protocol=2", "version=1.0"})
        EXPECT_NE(request.find(part), std::string::npos) << request;
    // Showing the games is what triggers the requests for map details, here one for each of the
    // two maps.
    EXPECT_EQ(maps->asked, (std::vector<std::string>{"map-first", "map-second"}));
}

// The progress label is in place from the start, so the first failure is due to the list and the
// second to the missing row template.
TEST_F(ServerBrowserPanelTest, ConstructionNeedsTheListAndItsTemplates) {
    Add<TextLabelControl>(*panel, Panel::ProgressLabelId);
    EXPECT_THROW(Open(), NullReferenceError);
    auto list = Add<ScrollAreaControl>(*panel, Panel::ServerListId);
    Add<ListRowControl>(*list, Panel::HeaderTemplateId);
    EXPECT_THROW(Open(), NullReferenceError);
}

TEST_F(ServerBrowserPanelTest, AFilterBoxFlipsOneBitSavesAndRefreshes) {
    Serve("");
    BuildTree(true);
    // 15 leaves out bit 16, the one for incompatible versions, so that box starts unchecked while
    // the others are checked.
    settings.GameFilterFlags = 15;
    Panel& list = Open();
    Settle();
    auto& button = Part<ChoiceButtonControl>(Panel::FilterButtonId);
    EXPECT_TRUE(button.Children().empty()) << "the filter panel is taken out of the button";
    ASSERT_TRUE(button.PressStarted);
    // The filter panel is attached to the button when a press starts, so the boxes can be looked
    // up after this call and not before.
    button.PressStarted(PointerInput());
    ASSERT_NE(button.AttachedPanel(), nullptr);
    auto& incompatible = button.AttachedPanel()->GetByIdOrFail<ToggleBoxControl>("INCOMPATIBLE_VERSION");
    auto& started = button.AttachedPanel()->GetByIdOrFail<ToggleBoxControl>("ALREADY_STARTED");
    EXPECT_FALSE(incompatible.CheckedSource());
    EXPECT_TRUE(started.CheckedSource());
    // Flips bit 16: 15 becomes 31. The setting is saved once and a new query begins, which also
    // disables the filter button.
    incompatible.Activated();
    EXPECT_EQ(settings.GameFilterFlags, 31);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(incompatible.CheckedSource());
    EXPECT_EQ(list.Status(), Panel::Fetching);
    EXPECT_TRUE(button.IsDisabledNow());
    Settle();
    // One request from opening and one from the changed filter.
    EXPECT_EQ(server.Requests().size(), 2u);
    started.Activated();
    // Clearing bit 8 takes 31 down to 23, which shows that a box turns its bit off as well as on.
    EXPECT_EQ(settings.GameFilterFlags, 23);
}

// The query is held back so that fetching lasts as long as the test ticks the icon.
TEST_F(ServerBrowserPanelTest, TheReloadIconCyclesTwelveFramesWhileFetching) {
    deferQueries = true;
    BuildTree(true);
    Panel& list = Open();
    auto& icon = Part<PictureControl>(Panel::ReloadIconId);
    auto& ticker = Part<ActionHookControl>(Panel::ReloadTickerId);
    EXPECT_EQ(icon.ImageNameSource(), "reload-frame-0");
    std::vector<std::string> frames;
    // The icon starts at frame 0, so the tick with index i shows frame i + 1 up to 11, and the
    // twelfth tick, index 11, wraps to 0.
    for (int i = 0; i < 13; ++i) {
        ticker.RunHook();
        frames.push_back(*icon.ImageNameSource());
    }
    EXPECT_EQ(frames.front(), "reload-frame-1");
    EXPECT_EQ(frames[10], "reload-frame-11");
    EXPECT_EQ(frames[11], "reload-frame-0");
    EXPECT_TRUE(Part<ClickableControl>(Panel::ReloadButtonId).IsDisabledNow());
    pending.front()(); // no server: the query fails
    Settle();
    EXPECT_EQ(list.Status(), Panel::Failed);
    // After 13 ticks the icon stood at frame 1. Once the query has failed it has its plain name
    // again without waiting for another tick.
    EXPECT_EQ(icon.ImageNameSource(), "reload");
    ticker.RunHook();
    EXPECT_FALSE(Part<ClickableControl>(Panel::ReloadButtonId).IsDisabledNow());
    EXPECT_EQ(Part<TextLabelControl>(Panel::ProgressLabelId).TextSource(), "Failed");
}

TEST_F(ServerBrowserPanelTest, NoticesMoveTheListDownByTheirHeightAndBack) {
    deferQueries = true;
    BuildTree(true);
    Panel& list = Open();
    auto& watcher = Part<ActionHookControl>(Panel::NoticeWatcherId);
    auto& servers = Part(Panel::ServerListId);
    // The run 2, 3, 4 checks that the shift is not added again while notices stay up. The steps to
    // 1 and 0 check the way back, and the last 3 that it works a second time.
    for (int status : {2, 3, 4, 1, 0, 3}) {
        versionStatus = status;
        watcher.RunHook();
        const bool shown = status > 1;
        EXPECT_EQ(list.ShowNotices(), shown) << status;
        // The notice container is 30 high, so the list goes from 40 to 70 and shrinks from 200 to
        // 170. Its lower edge stays at 240.
        EXPECT_EQ(servers.Bounds.Y, shown ? 70 : 40) << status;
        EXPECT_EQ(servers.Bounds.Height, shown ? 170 : 200) << status;
        // Notice i belongs to version status i + 2, so at most one of the three is visible at a
        // time.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Part(Panel::NoticeIds[i]).IsVisible(), status == i + 2) << status;
    }
}

TEST_F(ServerBrowserPanelTest, LanRepliesBecomeGamesAtTheSendersAddress) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    // Starts capturing after the panel is open, so the count below covers just what the replies
    // cause.
    Veltor::Testing::CapturedLog log;
    const std::string game = Flat(GameText("lan", "0.0.0.0:1234"));
    // An id that the listing reads as blank or as our own (a space kept by
    // the text's backslashes, which the field reader trims) is none, or our
    // own game, too.
    list.UpdateLanEntries({Reply(""), Reply(game), Reply(game + "Id:\n"), Reply("Id"), Reply(game + "Id: me\n"),
                           Reply(game + "Id: \\ \\\n"), Reply(game + "Id: me \\\n"), Reply("Id: x\nState: many\n"),
                           Reply(game + "Id: host-a\nAddress: 6.6.6.6:1\n", IpAddress::V4({192, 168, 1, 7})),
                           Reply("Game:\n" + GameText("wrapped", "9.9.9.9:99") + "\tId: host-b\n")});
    EXPECT_EQ(log.Lines().size(), 1u) << "only the reply that did not read is logged";
    const std::vector<Panel::Entry> entries = list.Entries()->Refresh();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Address, "192.168.1.7:1234");
    EXPECT_EQ(entries[0]->SecondaryId, "host-a");
    EXPECT_EQ(entries[0]->Id, std::string(ServerListSources::ConvertedId));
    EXPECT_EQ(entries[0]->Location, std::string(ServerListSources::LanLocation));
    EXPECT_EQ(entries[1]->Name, "wrapped");
    EXPECT_EQ(entries[1]->Address, "192.168.1.7:99");
    Settle();
    // The query's job was not run, so this status comes from the LAN games alone.
    EXPECT_EQ(list.Status(), Panel::Shown) << "local games show while the query runs";
}

TEST_F(ServerBrowserPanelTest, AGameOnTheLanAndInTheRegistryIsListedOnceFromTheLan) {
    deferQueries = true;
    // The first two records are complete. The third has a resolvable key but names no address
    // itself, so it is not listed.
    registry->records = {DiscoveredEntry("svc-1", Flat(GameText("found", "0.0.0.0:1")) + "Id: host-a\n"),
                         DiscoveredEntry("svc-2", Flat(GameText("other", "0.0.0.0:1")) + "Id: host-c\n"),
                         DiscoveredEntry("svc-3", "Name: no address\nId: host-d\n")};
    registry->addresses = {{"svc-1", "127.0.0.1:5000"}, {"svc-2", "127.0.0.1:5001"}, {"svc-3", "127.0.0.1:5002"}};
    BuildTree(false);
    Panel& list = Open();
    Settle();
    std::vector<Panel::Entry> entries = list.Entries()->Refresh();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Address, "127.0.0.1:5000");
    EXPECT_EQ(entries[0]->Location, std::string(ServerListSources::RegistryLocation));
    // Carries the same Id, host-a, as the first registry record. That makes both one game, and the
    // LAN listing replaces the registry's address.
    list.UpdateLanEntries({Reply(Flat(GameText("found", "0.0.0.0:1234")) + "Id: host-a\n")});
    entries = list.Entries()->Refresh();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Address, "192.168.1.7:1234");
    EXPECT_EQ(entries[1]->Name, "other");
    // A change notice reads the registry again.
    registry->records.pop_back();
    // Leaves just svc-1, which is the game already known from the LAN, so one entry remains after
    // the notice.
    registry->records.pop_back();
    // The panel has subscribed exactly once, and that one handler is called below as the registry
    // would call it.
    ASSERT_EQ(registry->handlers.size(), 1u);
    registry->handlers.begin()->second();
    Settle();
    EXPECT_EQ(list.Entries()->Refresh().size(), 1u);
}

TEST_F(ServerBrowserPanelTest, AnUnreachableMasterServerFailsOnlyWithoutLocalGames) {
    Serve("");
    // Takes effect for the query made at opening, because the server's handler reads the status
    // when the request comes.
    status = 503;
    BuildTree(false);
    Panel& list = Open();
    Settle();
    EXPECT_EQ(list.Status(), Panel::Failed);
    // A local game is enough to turn the failure into a shown list, without a new query.
    list.UpdateLanEntries({Reply(Flat(GameText("lan", "0.0.0.0:1234")) + "Id: host-a\n")});
    Settle();
    EXPECT_EQ(list.Status(), Panel::Shown);
    // The second query fails like the first, and it must neither remove the LAN game nor bring the
    // failed status back.
    list.RequestRefresh();
    Settle();
    EXPECT_EQ(list.Status(), Panel::Shown);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"# tesk (1.0)", "lan"}));
}

// A list that searches the LAN has an answer even when the online list
// fails: no game was found. A game the search then finds, of other content
// installed here, goes by its host's title of a map this program lacks.
TEST_F(ServerBrowserPanelTest, AnEmptyLanSearchFindsNoGamesAndAFoundGameNamesItsHostsMap) {
    Serve("");
    status = 503;
    BuildTree(true);
    Panel::Services services = MakeServices();
    LanDiscoveryProbe::Options probe;
    // The probe is aimed at and bound to the loopback address, so the search stays on this
    // machine.
    probe.Endpoints = LanProbeEndpoints{{IpEndPoint(IpAddress::V4({127, 0, 0, 1}), 9)}, {}};
    probe.BindAddress = IpAddress::V4({127, 0, 0, 1});
    services.Probe = probe;
    browser = std::make_unique<Panel>(*panel, services, nullptr);
    Settle();
    // The same 503 without a probe gives the failed status. With one, the empty search counts as
    // an answer.
    EXPECT_EQ(browser->Status(), Panel::NoGames);
    EXPECT_EQ(Part<TextLabelControl>(Panel::ProgressLabelId).TextSource(), "No games");

    // The map title line needs its tab because the flattening strips one level from the whole
    // text. The map entry for \"map-far\" knows no title, so the host's is shown.
    browser->UpdateLanEntries(
        {Reply(Flat(GameText("far", "0.0.0.0:1234", 1, "other", 0, 0, "\tMapTitle: Far Coast\n")) + "Id: host-f\n")});
    Settle();
    ASSERT_EQ(browser->Status(), Panel::Shown);
    const std::vector<Panel::Entry> entries = browser->Entries()->Refresh();
    ASSERT_EQ(entries.size(), 1u);
    browser->SelectServer(entries.front());
    EXPECT_EQ(Part<HintLabelControl>(Panel::MapTitleId).TextSource(), "Far Coast");
}

TEST_F(ServerBrowserPanelTest, OneQueryAtATimeAndALateAnswerAfterDisposeOnlyReachesTheMergeList) {
    Serve("Game@1:\n" + GameText("first", "1.2.3.4:1234", 1, "tesk", 1));
    deferQueries = true;
    BuildTree(true);
    Panel& list = Open();
    // The first query is still pending, so this request and the button's below start no second job
    // and the count stays at 1.
    list.RequestRefresh();
    Part<ClickableControl>(Panel::ReloadButtonId).Activated();
    EXPECT_EQ(queries, 1);
    // Holding the shared pointer keeps the merge list alive after the panel is gone, so the late
    // answer can be looked at.
    std::shared_ptr<KeyedMergeList<Panel::Entry>> entries = list.Entries();
    browser.reset();
    // Runs the job after the panel was destroyed. The answer lands in the merge list, but no row
    // may be built in the list widget any more.
    pending.front()();
    Settle();
    EXPECT_EQ(entries->Refresh().size(), 1u);
    EXPECT_TRUE(Part(Panel::ServerListId).Children().empty());
}

TEST_F(ServerBrowserPanelTest, FiltersHideByStatePeopleCompatibilityAndProtection) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    struct Case {
        int flags;
        Panel::Entry game;
        bool hidden;
    };
    // The flags say what is let through: 1 waiting games with people, 2 empty games, 4 protected,
    // 8 started, 16 incompatible. Most pairs differ in the bit under test, such as 31 - 2 = 29 or
    // 15 - 4 = 11. A lone spectator makes a game count as not empty, so \"watched\" passes with 1
    // and is hidden with 2.
    const std::vector<Case> cases = {
        {15, Game("bad", 1, 1, 0, "bad"), true},
        {31, Game("bad", 1, 1, 0, "bad"), false},
        {29, Game("empty", 1, 0, 0), true},
        {2, Game("empty", 1, 0, 0), false},
        {2, Game("watched", 1, 0, 1), true},
        {1, Game("watched", 1, 0, 1), false},
        {23, Game("started", 2, 0, 0), true},
        {31, Game("started", 2, 0, 0), false},
        {11, Game("locked", 1, 1, 0, "tesk", true), true},
        {15, Game("locked", 1, 1, 0, "tesk", true), false},
    };
    for (const Case& c : cases) {
        // The panel holds a pointer to these settings, so a change applies to the next check
        // without reopening.
        settings.GameFilterFlags = c.flags;
        EXPECT_EQ(list.IsFiltered(*c.game), c.hidden) << *c.game->Name << " " << c.flags;
    }
}

TEST_F(ServerBrowserPanelTest, RowsGroupByContentAndOrderByStateAndPlayers) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    // Without bit 16 the incompatible game is hidden, and its group gets no header either.
    settings.GameFilterFlags = 15;
    Panel::Entry newer = Game("newer", 2, 1, 0);
    // The start time decides between the two running games: the newer one comes first although the
    // older has 3 players against 1.
    std::const_pointer_cast<GameListing>(newer)->Started = "2026-01-02T00:00:00Z";
    Panel::Entry older = Game("older", 2, 3, 0);
    std::const_pointer_cast<GameListing>(older)->Started = "2026-01-01T00:00:00Z";
    Panel::Entry otherVersion = Game("old-version", 1, 1, 0);
    std::const_pointer_cast<GameListing>(otherVersion)->ContentVersion = "0.5";
    const std::vector<Panel::Entry> entries = {
        Game("bad", 1, 1, 0, "bad"), Game("other", 1, 1, 0, "other"), otherVersion, older,
        Game("empty", 1, 0, 0),      Game("watched", 1, 0, 1),        newer,        Game("few", 1, 1, 0),
        Game("many", 1, 5, 0)};
    std::shared_ptr<ListRowControl> next;
    std::vector<std::string> rows;
    for (const std::shared_ptr<WidgetNode>& row : list.BuildRows(entries, next)) {
        if (auto* title = row->GetById<HintLabelControl>(Panel::RowTitleId))
            rows.push_back(title->TextSource().value_or(""));
        else
            rows.push_back("# " + row->GetByIdOrFail<TextLabelControl>(Panel::HeaderLabelId).TextSource().value_or(""));
    }
    // Local content and version come first, then the local content in another version, then other
    // content. Inside a group, waiting games with people go by player count, running games follow
    // and empty ones come last.
    EXPECT_EQ(rows, (std::vector<std::string>{"# tesk (1.0)", "many", "few", "watched", "newer", "older", "empty",
                                              "# tesk (0.5)", "old-version", "# other (1.0)", "other"}));
    EXPECT_EQ(next, nullptr);
}

// A list taking in a change keeps the rows of the listings it still shows;
// a new listing of the same game, and a listing shown twice, get rows of
// their own.
TEST_F(ServerBrowserPanelTest, RowsOfListingsShownAgainAreKept) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    settings.GameFilterFlags = 15;
    const Panel::Entry kept = Game("kept", 1, 1, 0);
    const Panel::Entry answered = Game("answered", 1, 2, 0);
    // Equal in every field but a different object. Rows are tied to the listing object, not to its
    // values.
    const Panel::Entry answeredAgain = std::make_shared<const GameListing>(*answered);
    std::shared_ptr<ListRowControl> next;
    const std::vector<std::shared_ptr<WidgetNode>> first = list.BuildRows({kept, answered}, next);
    // The same listing appears twice: the first place reuses the known row and the second gets a
    // new one, since one widget cannot stand in two places.
    const std::vector<std::shared_ptr<WidgetNode>> second = list.BuildRows({kept, answeredAgain, kept}, next);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 4u);
    // The most players first: the header, answered, kept.
    EXPECT_EQ(second[0], first[0]) << "the group's header";
    EXPECT_NE(second[1], first[1]) << "a new listing";
    EXPECT_EQ(second[1]->GetByIdOrFail<HintLabelControl>(Panel::RowTitleId).TextSource(), "answered");
    EXPECT_EQ(second[2], first[2]);
    EXPECT_NE(second[3], second[2]) << "one row for each place in the list";
    const std::vector<std::shared_ptr<WidgetNode>> third = list.BuildRows({kept}, next);
    ASSERT_EQ(third.size(), 2u);
    // Of the two rows made for this listing, the one from its first place is the one used again.
    EXPECT_EQ(third[1], second[2]);
}

TEST_F(ServerBrowserPanelTest, RowCellsAndThePlayersTooltip) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    // Gives the listing 11 clients, one more than the tooltip has lines for.
    auto big = std::const_pointer_cast<GameListing>(Game("big", 1, 11, 0));
    for (int i = 0; i < 11; ++i) {
        ClientSummary client;
        client.Name = "p" + std::to_string(i);
        big->Clients.push_back(client);
    }
    big->Bots = 1;
    big->OpenSeats = 8;
    big->Spectators = 2;
    big->Protected = true;
    big->IsJoinable = false;
    // Ten lines are the limit. With 11 names the last line is spent on the count, so nine are
    // shown and 2 are left over.
    EXPECT_EQ(list.PlayersTooltip(*big), "p0\np1\np2\np3\np4\np5\np6\np7\np8\nand 2 more");
    big->Clients.pop_back();
    // Exactly ten names fit, so no line is given up for a count.
    EXPECT_EQ(list.PlayersTooltip(*big), "p0\np1\np2\np3\np4\np5\np6\np7\np8\np9");
    settings.GameFilterFlags = 31;
    std::shared_ptr<ListRowControl> next;
    std::vector<std::shared_ptr<WidgetNode>> rows = list.BuildRows({big}, next);
    ASSERT_EQ(rows.size(), 2u);
    WidgetNode& row = *rows[1];
    // 11 players and 1 bot make 12, 8 open seats and the bot make 9, and the 2 spectators are
    // added at the end.
    EXPECT_EQ(row.GetByIdOrFail<HintLabelControl>(Panel::RowPlayersId).TextSource(), "12 / 9 + 2");
    EXPECT_EQ(row.GetByIdOrFail<HintLabelControl>(Panel::RowPlayersId).TextColour, ArgbColor(0xFF000017u));
    EXPECT_EQ(row.GetByIdOrFail<HintLabelControl>(Panel::RowPlayersId).HintTextSource(),
              "p0\np1\np2\np3\np4\np5\np6\np7\np8\np9");
    // The game is protected and also not joinable, which selects the disabled variant of the
    // picture.
    EXPECT_EQ(row.GetByIdOrFail<PictureControl>(Panel::RowPasswordId).ImageName, "protected-disabled");
    // The password icon is in use, so the access icon moves left by an icon's width of 16 and a
    // gap of 5, from 170 to 149.
    EXPECT_EQ(row.GetByIdOrFail<PictureControl>(Panel::RowAccessId).Bounds.X, 170 - 16 - 5);
    EXPECT_EQ(row.GetByIdOrFail<TextLabelControl>(Panel::RowStateId).TextColour, ArgbColor(0xFF000011u));
}

TEST_F(ServerBrowserPanelTest, StateTextsAndColours) {
    deferQueries = true;
    BuildTree(false);
    Panel& list = Open();
    auto game = std::const_pointer_cast<GameListing>(Game("g", 2, 1, 0));
    TextLabelControl label;
    label.TextColour = ArgbColor(0xFF123456u);
    // Begun minutes count in full, so 61 seconds read as 2 minutes and 60 as 1. A negative time is
    // shown as 0.
    for (auto [seconds, text] : {std::pair{61, "2 min"}, std::pair{60, "1 min"}, std::pair{-1, "0 min"}}) {
        game->PlayTime = seconds;
        EXPECT_EQ(list.StateText(game.get()), text);
    }
    EXPECT_EQ(list.StateText(nullptr), "");
    EXPECT_EQ(list.StateColour(*game, label, false), ArgbColor(0xFF000016u));
    EXPECT_EQ(list.StateColour(*game, label, true), ArgbColor(0xFF000015u));
    game->State = 1;
    EXPECT_EQ(list.StateColour(*game, label, false), ArgbColor(0xFF000014u));
    game->Protected = true;
    EXPECT_EQ(list.StateColour(*game, label, false), ArgbColor(0xFF000012u));
    game->State = 3;
    // A state that is neither waiting nor running has no colour of its own, so the label's preset
    // one is used, even for a protected game.
    EXPECT_EQ(list.StateColour(*game, label, true), label.TextColour);
}

TEST_F(ServerBrowserPanelTest, TheSelectedGameIsSelectedAgainAfterARebuild) {
    deferQueries = true;
    BuildTree(true);
    Panel& list = Open();
    // The two games have different senders and ids. Without that they could be taken for one game.
    list.UpdateLanEntries(
        {Reply(Flat(GameText("a", "0.0.0.0:1", 1, "tesk", 1)) + "Id: host-a\n"),
         Reply(Flat(GameText("b", "0.0.0.0:2", 1, "tesk", 1)) + "Id: host-b\n", IpAddress::V4({192, 168, 1, 8}))});
    Settle();
    RowOf("b").Activated();
    EXPECT_EQ(list.CurrentServer()->Name, "b");
    EXPECT_TRUE(RowOf("b").SelectedCheck());
    EXPECT_TRUE(Part(Panel::JoinButtonId).IsVisible());
    // The same two games are reported again, so their listings are new objects. The selection must
    // pass to the new listing of \"b\", now with 2 players, which also moves it above \"a\".
    list.UpdateLanEntries(
        {Reply(Flat(GameText("a", "0.0.0.0:1", 1, "tesk", 1)) + "Id: host-a\n"),
         Reply(Flat(GameText("b", "0.0.0.0:2", 1, "tesk", 2)) + "Id: host-b\n", IpAddress::V4({192, 168, 1, 8}))});
    Settle();
    ASSERT_NE(list.CurrentServer(), nullptr);
    EXPECT_EQ(list.CurrentServer()->Players, 2);
    EXPECT_TRUE(RowOf("b").SelectedCheck());
    Part<ClickableControl>(Panel::JoinButtonId).Activated();
    // A double tap joins the game of the tapped row, while the button before it joined the
    // selected one.
    RowOf("a").DoubleTapped();
    EXPECT_EQ(joined, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ServerBrowserPanelTest, DetailsListClientsByTeamWithSpectatorsLast) {
    deferQueries = true;
    BuildTree(true);
    Panel& list = Open();
    auto game = std::const_pointer_cast<GameListing>(Game("g", 1, 3, 1));
    // Colours are given unsigned and stored in a signed field. The cast keeps the bits, so
    // 0xFF00FF00 is a negative number there and reads back as the same colour.
    const auto client = [](std::string name, int team, bool spectator, std::string faction, uint32_t colour) {
        ClientSummary c;
        c.Name = std::move(name);
        c.SlotValueB = team;
        c.IsObserver = spectator;
        c.ChoiceText = std::move(faction);
        c.AssignedValue = static_cast<int32_t>(colour);
        c.SlotValueA = 1;
        return c;
    };
    game->Clients = {client("watcher", 0, true, "", 0xFF0000FFu), client("b", 2, false, "allies", 0xFF00FF00u),
                     client("a", 1, false, "unknown", 0xFFFF0000u), client("c", 1, false, "allies", 0xFF00FFFFu)};
    // Writes the client list as text: headers with \"# \", a client with a flag as name and flag
    // image, and one without a flag as name and colour. This shows at once which of the two name
    // labels is in use.
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto& row : list.ClientList()->Children()) {
            auto* header = row->GetById<TextLabelControl>(Panel::HeaderLabelId);
            if (header != nullptr) {
                shown.push_back("# " + header->TextSource().value_or(""));
                continue;
            }
            auto& name = row->GetByIdOrFail<TextLabelControl>(Panel::ClientNameId);
            auto& noFlag = row->GetByIdOrFail<TextLabelControl>(Panel::ClientNoFlagNameId);
            auto& flag = row->GetByIdOrFail<PictureControl>(Panel::ClientFlagId);
            if (flag.ImageCollection == Panel::FlagCollection) {
                shown.push_back(name.TextSource().value_or("") + " " + flag.ImageName);
            } else {
                shown.push_back(noFlag.TextSource().value_or("") + fmt::format(" {:08X}", noFlag.TextColour.Argb));
            }
        }
        return shown;
    };
    list.SelectServer(game);
    // The unknown faction falls back to Random. The spectator is listed in white although its own
    // colour is 0xFF0000FF.
    EXPECT_EQ(texts(), (std::vector<std::string>{"# Team 1", "a Random", "c allies", "# Team 2", "b allies",
                                                 "# Spectators", "watcher FFFFFFFF"}));
    // The client container starts at 100 and is 120 high, so the button goes from 250 to 220.
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 220) << "the join button sits below the client list";
    EXPECT_TRUE(list.ClientList()->IsVisible());
    EXPECT_FALSE(Part(Panel::PlayersLabelId).IsVisible());

    // Both clients are in one team, so a single Players header replaces the team headers. The
    // content is not the local one, so the faction is not shown as a flag and the client's colour
    // is used.
    game->Clients = {client("a", 3, false, "allies", 0xFFFF0000u), client("b", 3, false, "allies", 0xFF00FF00u)};
    game->ContentId = "other";
    list.SelectServer(game);
    EXPECT_EQ(texts(), (std::vector<std::string>{"# Players", "a FFFF0000", "b FF00FF00"}));

    list.SelectServer(nullptr);
    EXPECT_EQ(list.CurrentServer(), nullptr);
    EXPECT_EQ(list.CurrentMap(), nullptr);
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 250);
    // One header and two clients from the game selected before.
    EXPECT_EQ(texts().size(), 3u) << "the client list stays as it was";
    EXPECT_EQ(Part<HintLabelControl>(Panel::MapTitleId).TextSource(), "server-list-no-server-selected");
}

// The details panel holds the client list; the join button lies beside it in
// the window, under the list and not over it.
TEST_F(ServerBrowserPanelTest, TheJoinButtonGoesBelowAClientListInsideTheDetailsPanel) {
    deferQueries = true;
    // The window is moved off the origin so that screen and parent coordinates differ. A mix-up of
    // the two would then give a wrong button position.
    panel->Bounds = IntRect(20, 40, 300, 300);
    BuildTree(true, true);
    Panel& list = Open();
    auto game = std::const_pointer_cast<GameListing>(Game("g", 1, 3, 1));
    ClientSummary player;
    player.Name = "a";
    player.SlotValueA = 1;
    game->Clients = {player};
    list.SelectServer(game);
    const WidgetNode& container = Part(Panel::ClientContainerId);
    EXPECT_EQ(Part(Panel::JoinButtonId).RenderOrigin().Y, container.RenderOrigin().Y + container.Bounds.Height);
    // The details panel's offset of 10, the container's 100 and its height of 120 add up to 230 in
    // the window's own coordinates.
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 230);
    list.SelectServer(nullptr);
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 250) << "back where the layout put it";
}

TEST_F(ServerBrowserPanelTest, OnlyOccupiedSpawnsWithinTheMapReachThePreview) {
    deferQueries = true;
    // Put in under the map's id before the lookup, so the fake maps return this entry instead of
    // making a plain one.
    maps->entries["spawny"] = std::make_unique<SpawnMapEntry>("2,2,4,2");
    BuildTree(true);
    Panel& list = Open();
    auto game = std::const_pointer_cast<GameListing>(Game("g", 1, 4, 0));
    game->MapId = "spawny";
    // Spawn 0 means that none was chosen and 3 lies beyond the map's two points, so just 1 and 2
    // may reach the preview.
    for (int spawn : {0, 1, 2, 3}) {
        ClientSummary c;
        c.SlotValueA = spawn;
        c.AssignedValue = static_cast<int32_t>(0xFF000000u + static_cast<uint32_t>(spawn));
        game->Clients.push_back(c);
    }
    // Names spawn 2 as disabled. It still keeps its occupant, so the two tables are independent.
    game->IntegerSet = {2};
    list.SelectServer(game);
    auto& preview = Part<MapPreviewControl>(Panel::MapPreviewId);
    const MapPreviewControl::OccupantTable occupants = preview.GetOccupants();
    ASSERT_EQ(occupants.size(), 2u);
    EXPECT_EQ(occupants.at(1).Colour, ArgbColor(0xFF000001u));
    EXPECT_EQ(occupants.at(2).Colour, ArgbColor(0xFF000002u));
    EXPECT_EQ(preview.GetDisabledSpawns(), (MapPreviewControl::SpawnSet{2}));
    EXPECT_EQ(preview.GetMap(), maps->entries["spawny"].get());
}

TEST_F(ServerBrowserPanelTest, TheProbesRepliesReachTheListOnTheGameThreadAndNoProbeRunsInTheResponsiveLayout) {
    deferQueries = true;
    BuildTree(false);
    Panel::Services services = MakeServices();
    LanDiscoveryProbe::Options probe;
    probe.Endpoints = LanProbeEndpoints{{IpEndPoint(IpAddress::V4({127, 0, 0, 1}), 9)}, {}};
    probe.BindAddress = IpAddress::V4({127, 0, 0, 1});
    services.Probe = probe;
    browser = std::make_unique<Panel>(*panel, services, nullptr);
    ASSERT_NE(browser->Probe(), nullptr);
    browser->Probe()->OnDatagram(
        LanProbeCodec::BuildReply(4000, Flat(GameText("probed", "0.0.0.0:1234")) + "Id: host-z\n"),
        IpAddress::V4({10, 0, 0, 2}));
    EXPECT_TRUE(browser->Entries()->Refresh().empty()) << "nothing changes off the game thread";
    Settle();
    const std::vector<Panel::Entry> entries = browser->Entries()->Refresh();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->Address, "10.0.0.2:1234");
    browser.reset();

    // The first panel has taken the templates out of the list, so a second one needs a newly built
    // tree.
    panel->RemoveChildren();
    BuildTree(false);
    // The probe options are still set in these services, so the missing probe below is due to the
    // layout alone.
    services.Responsive = true;
    browser = std::make_unique<Panel>(*panel, services, nullptr);
    EXPECT_EQ(browser->Probe(), nullptr);
}

TEST_F(ServerBrowserPanelTest, InTheResponsiveLayoutClientRowsFollowTheMetricsAndTheJoinButtonStays) {
    deferQueries = true;
    BuildTree(true);
    Panel::Services services = MakeServices();
    services.Responsive = true;
    services.ScreenSize = [] { return std::pair<int32_t, int32_t>(800, 600); };
    browser = std::make_unique<Panel>(*panel, services, nullptr);
    auto game = std::const_pointer_cast<GameListing>(Game("g", 1, 1, 0));
    ClientSummary client;
    client.Name = "a";
    game->Clients = {client};
    browser->SelectServer(game);
    // Computed from the same screen size as the service reports, so the expected heights follow
    // the metrics instead of fixed numbers.
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 800, 600);
    ASSERT_EQ(browser->ClientList()->Children().size(), 2u);
    const WidgetNode& header = *browser->ClientList()->Children()[0];
    const WidgetNode& row = *browser->ClientList()->Children()[1];
    EXPECT_EQ(header.Bounds.Width, 200);
    EXPECT_EQ(header.Bounds.Height, metrics.LineHeight());
    EXPECT_EQ(row.Bounds.Width, 200);
    EXPECT_EQ(row.Bounds.Height, metrics.ControlSize());
    // In the other layout selecting a game would move the button to 220. Here it keeps its place
    // from the layout both now and after deselecting.
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 250);
    browser->SelectServer(nullptr);
    EXPECT_EQ(Part(Panel::JoinButtonId).Bounds.Y, 250);
}

TEST_F(ServerBrowserPanelTest, AClientListTemplateMustBeAScrollArea) {
    BuildTree(true);
    Panel::Services services = MakeServices();
    // Returns a plain container whatever template is asked for, so the widget exists and is
    // attached but has the wrong type.
    services.LoadWidget = [](std::string_view, WidgetNode* parent) {
        auto plain = std::make_shared<ContainerWidget>();
        parent->AddChild(plain);
        return std::shared_ptr<WidgetNode>(plain);
    };
    EXPECT_THROW(Panel(*panel, services, nullptr), NullReferenceError);
}

} // namespace ServerBrowserPanelTests
} // namespace Veltor::Common
