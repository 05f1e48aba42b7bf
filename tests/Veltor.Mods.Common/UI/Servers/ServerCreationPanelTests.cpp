// The server creation window built in code over fake maps, a fake host
// start that listens on loopback, and recorded windows: the port rule, the
// notice line, what create stores, writes and joins, and the socket error.

#include "Veltor.Mods.Common/UI/Servers/ServerCreationPanel.h"

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/Sockets/TcpListener.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/InGame/DisplayWorld.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ServerCreationPanelTests {

using P = ServerCreationPanel;

// A map entry whose status is fixed when it is built. The fixture uses 0 for maps a game can be
// created on and 1 for "gone", which create refuses.
class HostedMap final : public MapCacheEntry {
public:
    HostedMap(std::string uid, int32_t status) : MapCacheEntry(std::move(uid)) {
        MapEntryDetails details;
        details.Status = status;
        SetDetails(std::make_shared<MapEntryDetails>(details));
    }
};

// Keeps its entries in memory and owns them, so the raw pointers and references it hands out stay
// valid as long as the fixture lives. The std::map sorts by uid: Entries gives "gone", "one",
// "two".
class FakeMaps final : public MapChooserSource {
public:
    FakeMaps() {
        for (auto [uid, status] : {std::pair{"one", 0}, std::pair{"two", 0}, std::pair{"gone", 1}})
            maps[uid] = std::make_unique<HostedMap>(uid, status);
    }
    std::vector<MapCacheEntry*> Entries() override {
        std::vector<MapCacheEntry*> all;
        for (auto& [uid, map] : maps) all.push_back(map.get());
        return all;
    }
    // An unknown uid gets the placeholder, because a reference must be returned: an entry with an
    // empty uid and status 1, the same status as "gone".
    MapCacheEntry& Get(const std::string& uid) override {
        auto found = maps.find(uid);
        return found != maps.end() ? *found->second : placeholder;
    }
    // A known uid is kept whatever its status, which is how a test can have "gone" selected from
    // the settings. No uid or an unknown one falls back to "one".
    std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom&) override {
        return uid && maps.contains(*uid) ? uid : std::optional<std::string>("one");
    }
    MapChoiceFacts FactsOf(const MapCacheEntry&) override { return {}; }
    bool RemoteSearchAllowed() override { return false; }
    void QueryRemoteDetails(const std::vector<std::string>&) override {}
    void Delete(MapCacheEntry&) override {}
    void LoadPreview(MapCacheEntry&) override {}
    // The function is dropped, so work a panel delays through this source does not run in these
    // tests.
    void RunAfterDelay(int32_t, std::function<void()>) override {}

    HostedMap placeholder{"", 1};
    std::map<std::string, std::unique_ptr<HostedMap>> maps;
};

// Builds the dialog in code, any other id as an empty node, and keeps the
// arguments each was loaded with.
class RecordedWindows final : public WidgetLoader {
public:
    // A prepared window is returned as the same shared object, so the test's own pointer and the
    // opened window are one node. No logic is started here: preview and chooser stay bare nodes,
    // and tests call the callbacks in their arguments by hand.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        std::shared_ptr<WidgetNode> window =
            prepared.contains(std::string(id)) ? prepared.at(std::string(id)) : std::make_shared<ContainerWidget>();
        window->Id = std::string(id);
        // The start failure is shown through this template, so it gets the two labels that take
        // the texts and the two buttons that close it.
        if (id == StandardDialogIds::TwoButtonTemplate) {
            for (std::string_view label : {StandardDialogIds::Title, StandardDialogIds::TextRow}) {
                auto child = std::make_shared<TextLabelControl>();
                child->Id = std::string(label);
                window->AddChild(child);
            }
            for (std::string_view button : {StandardDialogIds::Confirm, StandardDialogIds::Cancel}) {
                auto child = std::make_shared<ClickableControl>();
                child->Id = std::string(button);
                window->AddChild(child);
            }
        }
        loaded.emplace_back(id);
        // The arguments are copied at load time, and entry i here belongs to entry i of loaded.
        loadedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(window);
        return window;
    }
    std::map<std::string, std::shared_ptr<WidgetNode>> prepared;
    std::vector<std::string> loaded;
    std::vector<WidgetArgs> loadedWith;
};

class ServerCreationPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    // The stored values differ from the fallbacks, so a test can tell one from the other: port
    // 4321 against 1234, map "two" against "one". The settings path lies in the temporary folder,
    // and the file exists there only once something is saved.
    void SetUp() override {
        TextFieldTest::SetUp();
        // Labels then show their translation keys, which the tests compare with the panel's
        // constants.
        DisplayTesting::UseKeysAsTexts();
        root.SetLoader(&windows);
        settings = std::make_unique<UserSettings>(folder.Path() / "settings.yaml", LaunchArguments());
        settings->Player.Name = "Ada";
        settings->Server.Name = "Ada's <b>Game</b>";
        settings->Server.Port = 4321;
        settings->Server.Map = "two";
        settings->Server.Password = "hunter2";
        settings->Server.AdvertiseOnline = false;
    }
    void TearDown() override {
        // The logic goes first, since it was built on a reference to the window and its callbacks
        // capture this fixture. The loader is taken from root last, because root would otherwise
        // keep a pointer to windows after that member is destroyed.
        logic.reset();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // Adds one part of the given type under the id the panel looks up. The parent shares
    // ownership, so the returned pointer may be ignored.
    template <class T>
    std::shared_ptr<T> Child(WidgetNode& parent, std::string_view id, IntRect bounds = IntRect(0, 0, 50, 10)) {
        auto child = std::make_shared<T>();
        child->Id = std::string(id);
        child->Bounds = bounds;
        // Checked at compile time: containers have no font name and skip this, so one helper
        // serves both kinds of part.
        if constexpr (requires { child->FontName; }) child->FontName = "Regular";
        parent.AddChild(child);
        return child;
    }

    // Builds the window, opens it through the root and then starts the logic on it. With
    // withPassword false there is no password input; with allLabels false the middle notice label
    // is missing and labels[1] stays null, so Text(1) must not be called.
    void Open(bool withPassword = true, bool allLabels = true) {
        window = std::make_shared<ContainerWidget>();
        window->Id = "CREATE_WINDOW";
        Child<ContainerWidget>(*window, P::PreviewContainerId);
        for (std::string_view id : {P::BackButtonId, P::CreateButtonId, P::MapButtonId})
            Child<ClickableControl>(*window, id);
        Child<TextInputControl>(*window, P::NameInputId);
        Child<TextInputControl>(*window, P::PortInputId);
        Child<ToggleBoxControl>(*window, P::AdvertiseToggleId);
        if (withPassword) Child<TextInputControl>(*window, P::PasswordInputId);
        // The three labels start at the same place, x 20 and 7 wide, so a later difference in
        // their x comes from the panel's own layout.
        for (std::size_t i = 0; i < 3; ++i)
            if (allLabels || i != 1) labels[i] = Child<TextLabelControl>(*window, P::NoticeLabelIds[i], {20, 5, 7, 10});
        for (std::string_view id : P::NoticePanelIds) Child<ContainerWidget>(*window, id);
        // These belong inside the third notice panel, the one shown while the game is not
        // advertised.
        for (std::string_view id : P::LocalNoticeChildIds)
            Child<ContainerWidget>(window->GetByIdOrFail(P::NoticePanelIds[2]), id);
        // Registered before the open call; the loader would otherwise hand out an empty node for
        // this id and the test's window would not be the one in root.
        windows.prepared["CREATE_WINDOW"] = window;
        root.OpenWindowWithoutArgs("CREATE_WINDOW");

        P::Services services;
        services.Settings = settings.get();
        services.Maps = &maps;
        services.RefreshMaps = [this] { ++refreshes; };
        // Notes the port the panel asked for, then really listens on loopback and returns the
        // address it got. The port is noted before listening, so hosted has an entry even when the
        // listener fails.
        services.StartHost = [this](const ServerSettingsSection& server) {
            hosted.push_back(server.Port);
            auto loopback = IpAddress::TryParse("127.0.0.1");
            // Fixed ports would meet other programs: the system picks one,
            // unless the test holds the port already.
            const int32_t port = server.Port == takenPort ? takenPort : 0;
            // Kept in the fixture, so the port stays held and Listening can still read its address
            // after create has returned.
            listeners.push_back(std::make_unique<TcpListener>(IpEndPoint(*loopback, port)));
            return std::vector<std::string>{listeners.back()->LocalEndPoint().ToString()};
        };
        // Joins nothing: it notes target and password, separated by a space, and keeps both
        // callbacks for the test to run. An empty password therefore leaves a trailing space in
        // the entry.
        services.Connect = [this](const EndpointList& target, const std::string& password, P::Action onConnected,
                                  P::Action onAbort) {
            joined.push_back(target.ToString() + " " + password);
            connected = std::move(onConnected);
            aborted = std::move(onAbort);
        };
        // Reads the member at each call, so a test can change the status after the window is open.
        services.PortStatus = [this] { return status; };
        logic = std::make_unique<P>(
            *window, std::move(services), [this] { ++exits; }, [this] { ++creates; });
    }

    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        return window->GetByIdOrFail<T>(id);
    }
    std::string Text(std::size_t label) { return labels[label]->TextSource().value_or("<none>"); }
    bool Shown(std::string_view id) { return window->GetByIdOrFail(id).IsVisible(); }

    Veltor::Testing::TempDirectory folder;
    RecordedWindows windows;
    std::unique_ptr<UserSettings> settings;
    FakeMaps maps;
    PortMappingStatus status = PortMappingStatus::NotRunning;
    std::shared_ptr<ContainerWidget> window;
    std::shared_ptr<TextLabelControl> labels[3];
    std::unique_ptr<P> logic;
    std::vector<std::unique_ptr<TcpListener>> listeners;
    std::vector<int32_t> hosted;
    // The value -1 matches no port used here, so StartHost lets the system pick unless a test sets
    // this.
    int32_t takenPort = -1;
    // Needs a successful StartHost first, since back() on an empty vector is undefined.
    std::string Listening() const { return listeners.back()->LocalEndPoint().ToString(); }
    std::vector<std::string> joined;
    P::Action connected, aborted;
    int refreshes = 0, exits = 0, creates = 0;
};

// Spaces around the number and a leading plus are accepted, and 1 to 65535 is the range. What
// fails falls back to 1234: "80x" for the trailing letter, "70000" for the range, and
// "99999999999" because it does not fit 32 bits.
TEST(ServerCreationPanelPort, OnlyAPortAHostCanListenOnIsTaken) {
    struct Case {
        const char* text;
        int32_t port;
    };
    for (const Case& c :
         {Case{" 80 ", 80}, Case{"+443", 443}, Case{"65535", 65535}, Case{"1", 1}, Case{"abc", 1234}, Case{"", 1234},
          Case{"99999999999", 1234}, Case{"0", 1234}, Case{"70000", 1234}, Case{"-80", 1234}, Case{"80x", 1234}})
        EXPECT_EQ(P::ParsePort(c.text), c.port) << '"' << c.text << '"';
}

// The errno value decides the wording, not the message text, which is the same in both calls.
// There is no fixture here, so the test switches to keys as texts itself.
TEST(ServerCreationPanelPort, TheSocketErrorTellsAnAddressInUseFromOtherFailures) {
    DisplayTesting::UseKeysAsTexts();
    const std::string inUse = P::StartFailureText(80, "Could not bind", EADDRINUSE);
    EXPECT_NE(inUse.find(P::StartFailedKey), std::string::npos);
    EXPECT_NE(inUse.find(P::PortInUseKey), std::string::npos);
    const std::string other = P::StartFailureText(80, "Could not bind", EACCES);
    EXPECT_NE(other.find(P::OtherErrorKey), std::string::npos);
    EXPECT_EQ(other.find(P::PortInUseKey), std::string::npos);
}

TEST_F(ServerCreationPanelTest, TheWindowShowsTheStoredChoicesAndThePreviewFollowsTheMap) {
    Open();
    EXPECT_EQ(Part<TextInputControl>(P::NameInputId).Text(), settings->SanitizeServerName("Ada's <b>Game</b>"));
    EXPECT_EQ(Part<TextInputControl>(P::PortInputId).Text(), "4321");
    EXPECT_EQ(Part<TextInputControl>(P::PasswordInputId).Text(), "hunter2");
    EXPECT_EQ(logic->SelectedMap().Uid(), "two");
    // The preview is loaded while the logic is built, right after the window itself, so its
    // arguments are at index 1.
    ASSERT_EQ(windows.loaded, (std::vector<std::string>{"CREATE_WINDOW", std::string(P::PreviewTemplateId)}));
    WidgetArgs& args = windows.loadedWith[1];
    const auto& source =
        std::any_cast<const MapPreviewPanel::MapSource&>(*args.Find(MapPreviewPanel::MapSourceArgument));
    // The preview gets a function, not a map, and asks it for the current one. Comparing addresses
    // shows that it is the very entry the panel has selected.
    EXPECT_EQ(source().Map, &logic->SelectedMap());
    EXPECT_EQ(source().Flags, 2);
    EXPECT_FALSE(std::any_cast<bool>(*args.Find(MapPreviewPanel::ShowPlayersArgument)));
    EXPECT_TRUE(std::any_cast<bool>(*args.Find(MapPreviewPanel::ShowUnoccupiedArgument)));
    // Plays the preview reporting a changed map. The selection moves from "two" to "one", which
    // the chooser below must then open on.
    std::any_cast<const MapPreviewPanel::MapUpdated&> (*args.Find(MapPreviewPanel::MapUpdatedArgument))("one");
    EXPECT_EQ(logic->SelectedMap().Uid(), "one");

    // The chooser opens on the selection and its choice becomes the map.
    Part(P::MapButtonId).Activated();
    ASSERT_EQ(windows.loaded.back(), P::ChooserWindowId);
    WidgetArgs& chooser = windows.loadedWith.back();
    EXPECT_EQ(std::any_cast<std::optional<std::string>>(*chooser.Find(MapChooserPanel::InitialMapArgument)), "one");
    EXPECT_EQ(std::any_cast<int32_t>(*chooser.Find(MapChooserPanel::InitialTabArgument)), 1);
    EXPECT_EQ(std::any_cast<int32_t>(*chooser.Find(MapChooserPanel::FilterArgument)), 1);
    std::any_cast<const MapChooserPanel::SelectAction&> (*chooser.Find(MapChooserPanel::SelectArgument))("two");
    std::any_cast<const MapChooserPanel::ExitAction&> (*chooser.Find(MapChooserPanel::ExitArgument))();
    EXPECT_EQ(logic->SelectedMap().Uid(), "two");
    // One refresh over the whole test: opening, changing the map twice and leaving the chooser.
    EXPECT_EQ(refreshes, 1);
}

// One of the three panels shows at a time: the third while not advertised, the first when
// advertised without forwarding, the second once a device was found.
TEST_F(ServerCreationPanelTest, TheNoticeLineFollowsTheAdvertiseChoiceAndTheForwardingStatus) {
    Open();
    EXPECT_EQ(Text(0), P::LocalOnlyKey);
    EXPECT_FALSE(labels[1]->Visible);
    EXPECT_FALSE(labels[2]->Visible);
    EXPECT_EQ(
        std::vector<bool>({Shown(P::NoticePanelIds[0]), Shown(P::NoticePanelIds[1]), Shown(P::NoticePanelIds[2])}),
        std::vector<bool>({false, false, true}));
    EXPECT_TRUE(Shown(P::LocalNoticeChildIds[0]));

    Part<ToggleBoxControl>(P::AdvertiseToggleId).Activated();
    EXPECT_TRUE(logic->AdvertiseOnline());
    EXPECT_TRUE(Part<ToggleBoxControl>(P::AdvertiseToggleId).CheckedSource());
    EXPECT_EQ(Text(0), std::string(P::AdvertisedKey) + std::string(P::NoticeSeparator));
    // With the status NotRunning the middle label takes the third forwarding key; DeviceFound
    // takes the first one further down.
    EXPECT_EQ(Text(1), P::ForwardingKeys[2]);
    EXPECT_EQ(Text(2), P::ForwardingTailKey);
    EXPECT_TRUE(labels[1]->Visible);
    EXPECT_TRUE(labels[2]->Visible);
    // A first label of no width would let the next two checks pass with the labels on top of each
    // other. They are laid end to end, each starting where the one before it ends.
    EXPECT_GT(labels[0]->Bounds.Width, 0);
    EXPECT_EQ(labels[1]->Bounds.X, labels[0]->Bounds.X + labels[0]->Bounds.Width);
    EXPECT_EQ(labels[2]->Bounds.X, labels[1]->Bounds.X + labels[1]->Bounds.Width);
    EXPECT_EQ(
        std::vector<bool>({Shown(P::NoticePanelIds[0]), Shown(P::NoticePanelIds[1]), Shown(P::NoticePanelIds[2])}),
        std::vector<bool>({true, false, false}));
    // The panels' visibility is checked before UpdateNotices runs, so it must follow the status by
    // itself. The label text is checked after that call.
    status = PortMappingStatus::DeviceFound;
    EXPECT_EQ(std::vector<bool>({Shown(P::NoticePanelIds[0]), Shown(P::NoticePanelIds[1])}),
              std::vector<bool>({false, true}));
    logic->UpdateNotices();
    EXPECT_EQ(Text(1), P::ForwardingKeys[0]);
}

// The notice line is filled as a whole or not at all. With the middle label missing, the first
// keeps the text it was given and the third stays at x 20, although advertising was switched on.
TEST_F(ServerCreationPanelTest, WithoutOneNoticeLabelTheOthersAreLeftAlone) {
    Open(true, false);
    labels[0]->TextKey = "own";
    Part<ToggleBoxControl>(P::AdvertiseToggleId).Activated();
    EXPECT_EQ(Text(0), "own");
    EXPECT_EQ(labels[2]->Bounds.X, 20);
}

TEST_F(ServerCreationPanelTest, CreateStoresAndWritesTheChoicesStartsTheHostAndJoinsIt) {
    Open();
    Part<TextInputControl>(P::NameInputId).SetText("  My <Game>  ");
    Part<TextInputControl>(P::PortInputId).SetText(" 0 ");
    Part<TextInputControl>(P::PasswordInputId).SetText("s3cret");
    Part<ToggleBoxControl>(P::AdvertiseToggleId).Activated();
    // Started before the button is pressed, so that the check at the end sees what create writes
    // to the log.
    Veltor::Testing::CapturedLog log;
    Part(P::CreateButtonId).Activated();

    const ServerSettingsSection& server = settings->Server;
    EXPECT_EQ(server.Name, settings->SanitizeServerName("  My <Game>  "));
    // Port 0 is no port the user can be joined on: the default.
    EXPECT_EQ(server.Port, 1234);
    EXPECT_TRUE(server.AdvertiseOnline);
    EXPECT_EQ(server.Map, "two");
    EXPECT_EQ(server.Password, "s3cret");
    ASSERT_TRUE(std::filesystem::exists(settings->Path()));
    // Owner read and write and nothing else: group and others get no access to the settings file.
    EXPECT_EQ(std::filesystem::status(settings->Path()).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The panel asks for 1234 while the fake host listens on a port the system picked. The join
    // must use the address StartHost returned, hence the comparison with Listening.
    EXPECT_EQ(hosted, (std::vector<int32_t>{1234}));
    EXPECT_EQ(joined, (std::vector<std::string>{Listening() + " s3cret"}));
    // Already closed before the join reports anything; the callbacks are run by hand just below.
    EXPECT_EQ(root.WindowCount(), 0u);
    // Success is wired to the create action and an abort to the exit action, so one call of each
    // gives one count of each.
    connected();
    aborted();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(exits, 1);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(ServerCreationPanelTest, APortInUseShowsWhyAndKeepsTheWindow) {
    auto loopback = IpAddress::TryParse("127.0.0.1");
    // Port 0 makes the system choose a free port, which is read back. This listener holds it for
    // the whole test, so when StartHost is told to use the same number, its own listener fails.
    TcpListener taken(IpEndPoint(*loopback, 0));
    takenPort = taken.LocalEndPoint().Port();
    Open();
    Part<TextInputControl>(P::PortInputId).SetText(std::to_string(takenPort));
    Veltor::Testing::CapturedLog log;
    Part(P::CreateButtonId).Activated();

    EXPECT_TRUE(joined.empty());
    ASSERT_EQ(windows.loaded.back(), StandardDialogIds::TwoButtonTemplate);
    // The creation window stays beneath the dialog.
    EXPECT_EQ(root.WindowCount(), 2u);
    std::string shown;
    // The texts of the dialog's labels are joined, so the check does not depend on which label
    // carries the reason.
    for (const auto& child : root.TopWindow()->Children())
        if (auto* label = TypeCast<TextLabelControl>(child.get()); label != nullptr && label->TextSource)
            shown += label->TextSource().value_or("") + "\n";
    EXPECT_NE(shown.find(P::PortInUseKey), std::string::npos) << shown;
    // The settings were written before the host was tried.
    EXPECT_EQ(settings->Server.Port, taken.LocalEndPoint().Port());
    // Without a line in the log, the loop below would pass without having looked at anything.
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Cancel).Activated();
    EXPECT_EQ(root.WindowCount(), 1u);
}

// The stored password is "hunter2". Since the window offers no way to see or change it, create
// replaces it with an empty one instead of using it unseen. The port still comes from the stored
// settings.
TEST_F(ServerCreationPanelTest, AWindowWithoutPasswordInputCreatesAnOpenGame) {
    Open(false);
    Part(P::CreateButtonId).Activated();
    EXPECT_EQ(settings->Server.Password, "");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0], Listening() + " ");
    EXPECT_EQ(hosted, (std::vector<int32_t>{4321}));
}

// The entry "gone" has status 1. Create stops before anything else happens: no settings file, no
// host, and the window stays open.
TEST_F(ServerCreationPanelTest, AMapThatIsNotHereCreatesNothing) {
    settings->Server.Map = "gone";
    Open();
    ASSERT_EQ(logic->SelectedMap().Uid(), "gone");
    Part(P::CreateButtonId).Activated();
    EXPECT_TRUE(hosted.empty());
    EXPECT_FALSE(std::filesystem::exists(settings->Path()));
    EXPECT_EQ(root.WindowCount(), 1u);
}

// Enter and the loss of focus both run before the text is compared with its sanitised form. Back
// then keeps the name in the settings object, but writes no file, and leaves the stored port as it
// was.
TEST_F(ServerCreationPanelTest, LeavingTheNameKeepsItsSanitisedFormEvenWhenTheWindowIsLeft) {
    Open();
    auto& name = Part<TextInputControl>(P::NameInputId);
    name.SetText("  <Zed>  ");
    EXPECT_TRUE(name.OnEnterKey(KeyboardInput()));
    name.OnFocusLost();
    EXPECT_EQ(name.Text(), settings->SanitizeServerName("  <Zed>  "));
    Part(P::BackButtonId).Activated();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_EQ(settings->Server.Name, settings->SanitizeServerName("  <Zed>  "));
    EXPECT_EQ(settings->Server.Port, 4321);
    EXPECT_FALSE(std::filesystem::exists(settings->Path()));
}

} // namespace ServerCreationPanelTests
} // namespace Veltor::Common
