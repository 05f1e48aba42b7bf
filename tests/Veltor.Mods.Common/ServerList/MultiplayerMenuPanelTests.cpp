// The multiplayer window built in code over a recording server list and
// recorded windows: the direct-connect and create-server windows, the
// endpoint it was opened with, the joins the list hands over, and the way
// into the lobby and back.

#include "Veltor.Mods.Common/ServerList/MultiplayerMenuPanel.h"

#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ServerCreationPanel.h"

#include "../UI/ButtonTestFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MultiplayerMenuPanelTests {

using P = MultiplayerMenuPanel;

// A map entry with nothing set but its uid, status 0 and the given flags, which are what the
// create button depends on in these tests.
class ListedMap final : public MapCacheEntry {
public:
    ListedMap(std::string uid, uint32_t flags) : MapCacheEntry(std::move(uid)) {
        MapEntryDetails details;
        details.Status = 0;
        details.Flags = flags;
        SetDetails(std::make_shared<MapEntryDetails>(details));
    }
};

// Keeps the join it was handed and whether it was disposed.
class RecordingList final : public WidgetLogic {
public:
    // The counter belongs to the fixture, because the list is destroyed with the panel and the
    // count has to be readable afterwards.
    explicit RecordingList(P::JoinServer join, int& disposals) : join(std::move(join)), disposals_(disposals) {}
    void Dispose(bool disposing) override {
        if (disposing) ++disposals_;
    }
    // Public so that a test can call it the way a server list would when a game is chosen.
    P::JoinServer join;

private:
    int& disposals_;
};

// Every window is an empty node (the multiplayer window the test built);
// the arguments each was opened with are kept.
class MenuWindows final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        // A window prepared under this id is handed out as it is; any other id gets a new empty
        // one, so no layout files are needed.
        auto found = prepared.find(std::string(id));
        std::shared_ptr<WidgetNode> window =
            found != prepared.end() ? found->second : std::make_shared<ContainerWidget>();
        window->Id = std::string(id);
        loaded.emplace_back(id);
        // Stored as a copy and in step with the names: entry i here holds the arguments of window
        // i in loaded. The callbacks among them can be called even after the window has closed.
        loadedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(window);
        return window;
    }
    std::map<std::string, std::shared_ptr<WidgetNode>> prepared;
    std::vector<std::string> loaded;
    std::vector<WidgetArgs> loadedWith;
};

class MultiplayerMenuPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // A new queue keeps delayed actions of an earlier test from running in this one.
        ReplaceSharedDelayedActionQueue();
        root.SetLoader(&windows);
        // Flags 2 keep a map from being hosted and flags 1 do not, so with these two maps creating
        // a server is possible.
        maps.push_back(std::make_unique<ListedMap>("shell", 2));
        maps.push_back(std::make_unique<ListedMap>("open", 1));
    }
    void TearDown() override {
        // The panel goes first, because it was built on the window and on callbacks that use root.
        // The loader is detached last, since root must not keep a pointer to windows, a member of
        // this fixture.
        logic.reset();
        root.Reset();
        root.SetLoader(nullptr);
        // Drops what a test left waiting, such as the delayed step of a panel opened with an
        // endpoint.
        ReplaceSharedDelayedActionQueue();
        ButtonTest::TearDown();
    }

    // Builds the window with the three buttons the panel looks up, opens it through the loader and
    // then creates the panel on it by hand, with recording services.
    void Open(std::optional<EndpointList> endpoint = std::nullopt) {
        window = std::make_shared<ContainerWidget>();
        for (std::string_view id : {P::DirectConnectButtonId, P::CreateServerButtonId, P::BackButtonId}) {
            auto button = std::make_shared<ClickableControl>();
            button->Id = std::string(id);
            window->AddChild(button);
        }
        windows.prepared[std::string(P::WindowId)] = window;
        root.OpenWindowWithoutArgs(P::WindowId);
        // Cleared so that a later opening of the multiplayer window gets a new one. The opening
        // above was the first load, so the windows the panel opens start at index 1.
        windows.prepared.clear();

        P::Services services;
        services.MakeServerList = [this](WidgetNode&, P::JoinServer join) -> std::unique_ptr<WidgetLogic> {
            auto list = std::make_unique<RecordingList>(std::move(join), listDisposals);
            // A plain pointer taken before ownership passes to the panel; it is valid only while
            // the panel keeps the list.
            serverList = list.get();
            return list;
        };
        // Reads maps at each call, so a test can change them before opening the window. The
        // pointers are borrowed from the fixture.
        services.MapEntries = [this] {
            std::vector<MapCacheEntry*> all;
            for (const auto& map : maps) all.push_back(map.get());
            return all;
        };
        services.Connect = [this](const EndpointList& target, const std::string& password, P::Action onConnected,
                                  P::Action onAbort) {
            // No connection is made. The target is noted as "address|password" and both callbacks
            // are kept, so the test decides the outcome by calling connected or aborted.
            joined.push_back(target.ToString() + "|" + password);
            connected = std::move(onConnected);
            aborted = std::move(onAbort);
        };
        services.OpenGameWindow = [this](std::string_view id, const WidgetArgs& args) {
            // The arguments arrive as const, so OpenWindow gets a copy.
            WidgetArgs copy = args;
            root.OpenWindow(id, copy);
        };
        // Both services write to one list, so a test can check their order too.
        services.Disconnect = [this] { events.push_back("disconnect"); };
        services.ReportMenus = [this] { events.push_back("presence 1"); };
        logic = std::make_unique<P>(
            *window, std::move(services), [this] { ++starts; }, [this] { ++exits; }, std::move(endpoint));
    }

    ClickableControl& Button(std::string_view id) { return window->GetByIdOrFail<ClickableControl>(id); }
    // Fetches an argument of the window loaded at this index, counted from 0. T must be exactly
    // the stored type, or any_cast throws; an index out of range and a missing key throw as well.
    template <class T>
    const T& Arg(std::size_t index, std::string_view key) {
        const std::any* value = windows.loadedWith.at(index).Find(std::string(key));
        if (value == nullptr) throw std::runtime_error("no argument " + std::string(key));
        return std::any_cast<const T&>(*value);
    }
    std::shared_ptr<GameListing> Listing(bool joinable, std::string address) {
        auto listing = std::make_shared<GameListing>();
        listing->IsJoinable = joinable;
        listing->Address = std::move(address);
        return listing;
    }

    MenuWindows windows;
    std::vector<std::unique_ptr<ListedMap>> maps;
    std::shared_ptr<ContainerWidget> window;
    std::unique_ptr<P> logic;
    RecordingList* serverList = nullptr;
    int listDisposals = 0, starts = 0, exits = 0;
    std::vector<std::string> joined, events;
    P::Action connected, aborted;
};

TEST_F(MultiplayerMenuPanelTest, TheButtonsOpenTheirWindowsAndBackLeaves) {
    Open();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(Button(P::CreateServerButtonId).IsDisabledNow());

    Button(P::DirectConnectButtonId).Activated();
    ASSERT_EQ(windows.loaded.back(), P::DirectConnectWindowId);
    // The argument is passed even without an endpoint, as an empty optional.
    EXPECT_FALSE(Arg<std::optional<EndpointList>>(1, DirectConnectPanel::EndpointArgument).has_value());
    root.CloseWindow();

    Button(P::CreateServerButtonId).Activated();
    ASSERT_EQ(windows.loaded.back(), P::ServerCreationWindowId);
    // Leaving the create window returns to this menu, so the exit callback of the menu itself must
    // not run.
    Arg<std::function<void()>>(2, ServerCreationPanel::ExitArgument)();
    EXPECT_EQ(exits, 0);
    root.CloseWindow();

    Button(P::BackButtonId).Activated();
    EXPECT_EQ(exits, 1);
    // Back closes the window as well as reporting the exit.
    EXPECT_EQ(root.WindowCount(), 0u);
}

TEST_F(MultiplayerMenuPanelTest, CreatingIsOffWhenEveryMapIsHiddenFromHostingOrThereAreNone) {
    struct Case {
        std::vector<uint32_t> flags;
        bool disabled;
    };
    // The flags are tested as bits: 3 contains 2, so {2, 3} leaves no map to host, while {2, 1}
    // and {0} each have one without that bit.
    for (const Case& c : {Case{{2, 1}, false}, Case{{2, 3}, true}, Case{{}, true}, Case{{0}, false}}) {
        std::vector<std::unique_ptr<ListedMap>> listed;
        std::vector<MapCacheEntry*> entries;
        for (uint32_t flags : c.flags) {
            listed.push_back(std::make_unique<ListedMap>("m", flags));
            entries.push_back(listed.back().get());
        }
        EXPECT_EQ(P::CreationDisabled(entries), c.disabled) << c.flags.size();
    }
    // Has to come before Open, so that the panel never sees a map.
    maps.clear();
    Open();
    EXPECT_TRUE(Button(P::CreateServerButtonId).IsDisabledNow());
}

TEST_F(MultiplayerMenuPanelTest, AnEndpointHidesTheWindowForOneTickThenOpensDirectConnectWithIt) {
    std::optional<EndpointList> endpoint = EndpointList::CreateSingle("127.0.0.1", 4567);
    Open(endpoint);
    EXPECT_FALSE(window->IsVisible());
    // Only the multiplayer window itself is loaded so far; direct connect waits in the delayed
    // queue until the next line runs it.
    EXPECT_EQ(windows.loaded.size(), 1u);
    RunDueDelayedActions();
    EXPECT_TRUE(window->IsVisible());
    ASSERT_EQ(windows.loaded.back(), P::DirectConnectWindowId);
    EXPECT_EQ(Arg<std::optional<EndpointList>>(1, DirectConnectPanel::EndpointArgument), endpoint);
    // Its join leads into the lobby.
    Arg<std::function<void()>>(1, DirectConnectPanel::OnConnectedArgument)();
    EXPECT_EQ(windows.loaded.back(), LobbyPanel::WindowId);
}

TEST_F(MultiplayerMenuPanelTest, TheListsJoinConnectsToAParsedAddressAndLogsOneThatIsNot) {
    Open();
    ASSERT_NE(serverList, nullptr);
    Veltor::Testing::CapturedLog log;
    // A null listing and one that cannot be joined are ignored without a word, so the single log
    // line checked below belongs to the third call.
    serverList->join(nullptr);
    serverList->join(Listing(false, "127.0.0.1:1234"));
    serverList->join(Listing(true, "no address"));
    EXPECT_TRUE(joined.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no address"), std::string::npos);
    EXPECT_EQ(root.WindowCount(), 1u);

    serverList->join(Listing(true, "127.0.0.1:1234"));
    // Nothing follows the bar: the list's join passes an empty password.
    EXPECT_EQ(joined, (std::vector<std::string>{"127.0.0.1:1234|"}));
    aborted();
    // After an abort the player is still in the multiplayer window.
    EXPECT_EQ(root.WindowCount(), 1u);
}

TEST_F(MultiplayerMenuPanelTest, LeavingTheLobbyDisconnectsReportsTheMenusAndOpensAFreshWindow) {
    Open();
    serverList->join(Listing(true, "127.0.0.1:1234"));
    connected();
    ASSERT_EQ(windows.loaded.back(), LobbyPanel::WindowId);
    // The lobby takes the place of the multiplayer window and is not stacked on top of it.
    EXPECT_EQ(root.WindowCount(), 1u);
    // Kept because more windows are loaded below, after which the lobby is no longer the last
    // entry.
    const std::size_t lobby = windows.loaded.size() - 1;
    EXPECT_FALSE(Arg<bool>(lobby, LobbyPanel::SkirmishArgument));
    Arg<std::function<void()>>(lobby, LobbyPanel::StartArgument)();
    EXPECT_EQ(starts, 1);
    // The first window is gone with its panel.
    logic.reset();

    // Runs after the panel is destroyed, so the callbacks given to the lobby must not rely on the
    // panel still being there.
    Arg<std::function<void()>>(lobby, LobbyPanel::ExitArgument)();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnect", "presence 1"}));
    ASSERT_EQ(windows.loaded.back(), P::WindowId);
    const std::size_t fresh = windows.loaded.size() - 1;
    // Without an endpoint the new window does not go on to direct connect by itself.
    EXPECT_FALSE(Arg<std::optional<EndpointList>>(fresh, P::EndpointArgument).has_value());
    // The exit callback of the first window has been handed on to the new one, so leaving still
    // reaches the fixture's counter.
    Arg<std::function<void()>>(fresh, P::ExitArgument)();
    EXPECT_EQ(exits, 1);
}

TEST_F(MultiplayerMenuPanelTest, DisposingDisposesTheServerListOnce) {
    Open();
    logic->Dispose();
    // A repeated call must not reach the list again.
    logic->Dispose();
    EXPECT_EQ(listDisposals, 1);
}

} // namespace MultiplayerMenuPanelTests
} // namespace Veltor::Common
