/*
 * Opens a profile tooltip against a loopback HTTP server and checks its sizes, texts and
 * visibility at each stage, then covers the address rules, the manifest's base address and the
 * entry list's own logic. With the fixture's services the fetch runs inline, so it has ended when
 * Open returns, while the layout waits in the shared game-thread queue until RunDueDelayedActions.
 * A test therefore sets the client's identity first, opens the tooltip second and drains the queue
 * last. SetUp may be called again inside a test for a fresh widget tree, once the previous logic
 * is gone.
 */
#include "Veltor.Mods.Common/UI/Profiles/PlayerProfileTooltipPanel.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/ProfileEntry.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryControl.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileSourceSection.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "ProfilePanelFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace PlayerProfileTooltipPanelTests {

using ProfileTesting::Add;
using Veltor::Testing::LoopbackHttpServer;

// The text lengths matter: at 10 pixels a character "Second place" is 120 wide and decides the
// list's width, while "First" is only 50. Changing a label here changes the widths the tests
// expect.
constexpr const char* WithEntries = "Profile:\n"
                                    "\tProfileID: 7\n"
                                    "\tProfileName: Ada\n"
                                    "\tProfileRank: Captain\n"
                                    "\tEntries:\n"
                                    "\t\tEntry@1:\n"
                                    "\t\t\tLabel: First\n"
                                    "\t\tEntry@2:\n"
                                    "\t\t\tLabel: Second place\n";
// With no "Entries" node the labels alone set the width, and "Captain" (70) outweighs "Ada" (30).
constexpr const char* WithoutEntries = "Profile:\n\tProfileName: Ada\n\tProfileRank: Captain\n";

// Serves the profiles by identity: "entries", "plain", "long", "other" (a
// first node of another key), "huge" (an answer above the cap), "slow"
// (answers once released); anything else is a 404.
class ProfileServer {
public:
    // The handler keeps a pointer to this object, so the object must stay where it was built. The
    // route is added before Start, so it is in place for the first request.
    ProfileServer() {
        server.Server().Get(R"(/profile/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string identity = request.matches[1];
            if (identity == "entries") return response.set_content(WithEntries, "text/plain");
            if (identity == "plain") return response.set_content(WithoutEntries, "text/plain");
            // 30 characters are 300 pixels, or 310 with the label's X of 5 on both sides, which is
            // more than the 200 the tooltip is laid out with.
            if (identity == "long")
                return response.set_content("Profile:\n\tProfileName: " + std::string(30, 'n') + "\n", "text/plain");
            if (identity == "other") return response.set_content("Unknown:\n\tProfileName: Ada\n", "text/plain");
            // Begins with the same text that succeeds for "plain", so what sets this answer apart
            // is the 70 * 1024 = 71680 characters that follow it.
            if (identity == "huge")
                return response.set_content(std::string(WithoutEntries) + "#" + std::string(70 * 1024, 'x') + "\n",
                                            "text/plain");
            // Blocks the server's handler until the test releases it. The limit of 20 seconds
            // keeps a test that ends early from hanging the server for good.
            if (identity == "slow") {
                released.wait_for(std::chrono::seconds(20));
                return response.set_content(WithoutEntries, "text/plain");
            }
            response.status = 404;
        });
        server.Start();
    }

    LoopbackHttpServer server;
    // Declared before the shared future, whose initializer calls get_future on it. A promise takes
    // its value once, so a test may release the slow answer only a single time.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
};

// Holds a tooltip tree built in code, the server and the client. A repeated SetUp rebuilds the
// tree, but the server with its request list and the client's IsAdmin flag carry over.
class PlayerProfileTooltipTest : public ProfileTesting::ProfilePanelTest {
protected:
    // The tooltip template: 200 wide as laid out; the outer panel 4 high
    // before the loading panel (20) or the content panel (30) counts in.
    void SetUp() override {
        // Must come first: it resets the root and replaces the queue, so widgets added before it
        // would be lost from the tree.
        ProfilePanelTest::SetUp();
        tooltip = std::make_shared<ContainerWidget>();
        tooltip->Bounds = IntRect(0, 0, 200, 0);
        root.Root().AddChild(tooltip);
        outer = Add<WidgetNode>(*tooltip, PlayerProfileTooltipPanel::OuterPanelId, {0, 0, 0, 4});
        content = Add<WidgetNode>(*outer, PlayerProfileTooltipPanel::ContentPanelId, {0, 0, 0, 30});
        // The label's X of 5 counts on both sides of the text, so "Captain" asks for 5 + 70 + 5 =
        // 80.
        name = Add<TextLabelControl>(*content, PlayerProfileTooltipPanel::NameLabelId, {5, 2, 0, 10});
        rank = Add<TextLabelControl>(*content, PlayerProfileTooltipPanel::RankLabelId, {5, 14, 0, 10});
        adminLine = Add<WidgetNode>(*content, PlayerProfileTooltipPanel::AdminLineId, {0, 26, 0, 12});
        // Starts hidden, so a test that finds the line shown knows that the panel turned it on.
        adminLine->Visible = false;
        adminLabel = Add<TextLabelControl>(*adminLine, PlayerProfileTooltipPanel::AdminLabelId, {5, 0, 0, 12});
        adminLabel->TextKey = "profile-admin";
        loading = Add<WidgetNode>(*outer, PlayerProfileTooltipPanel::LoadingPanelId, {0, 0, 0, 20});
        loadingLabel = Add<TextLabelControl>(*loading, PlayerProfileTooltipPanel::LoadingLabelId, {4, 0, 0, 20});
        list = Add<WidgetNode>(*tooltip, PlayerProfileTooltipPanel::ListPanelId, {0, 0, 0, 0});
        // The X of 2 is kept free on both sides: a list 142 wide gives an inner part of 142 - 2 *
        // 2 = 138.
        inner = Add<WidgetNode>(*list, PlayerProfileTooltipPanel::ListInnerId, {2, 0, 0, 0});
        // Each SetUp puts this identity back, so a test that wants another one has to set it after
        // SetUp and before opening.
        client.ProfileText = "entries";
    }

    // Builds a new set of services for each tooltip, so a test can replace a single hook, such as
    // the worker or the base address, without touching the others.
    PlayerProfileTooltipPanel::Services Services() {
        PlayerProfileTooltipPanel::Services services;
        // The base ends in a slash because the identity is appended as the last path segment,
        // giving "/profile/entries" for example.
        services.BaseAddress = profiles.server.Address("/profile/");
        services.Clients = CurlHttpClient::Factory();
        // The fetch runs on the test's thread; its outcome is still posted.
        services.RunOnWorker = [](std::function<void()> job) { job(); };
        services.LoadWidget = LoadEntryList();
        return services;
    }
    // The logic is given a pointer to the fixture's client. The client outlives a logic held in a
    // local variable of the test.
    std::unique_ptr<PlayerProfileTooltipPanel> Open(PlayerProfileTooltipPanel::Services services) {
        return std::make_unique<PlayerProfileTooltipPanel>(*tooltip, nullptr, std::move(services), &client);
    }
    // Brings the tooltip to its final state in one call: the fetch completes inside Open, and the
    // drained queue then applies its result. Tests that look at the loading stage call Open
    // themselves.
    std::unique_ptr<PlayerProfileTooltipPanel> OpenAndLayOut(const std::string& identity) {
        client.ProfileText = identity;
        auto logic = Open(Services());
        RunDueDelayedActions();
        return logic;
    }
    // The dash marks a label without any text, so a failed comparison shows that nothing was set.
    std::string LoadingText() { return loadingLabel->TextSource().value_or("-"); }

    ProfileServer profiles;
    SessionClient client;
    std::shared_ptr<ContainerWidget> tooltip;
    std::shared_ptr<WidgetNode> outer, content, adminLine, loading, list, inner;
    std::shared_ptr<TextLabelControl> name, rank, adminLabel, loadingLabel;
};

TEST_F(PlayerProfileTooltipTest, TheLoadingLineSizesTheTooltipUntilTheProfileIsLaidOut) {
    auto logic = Open(Services());
    // "Loading" is 70 wide, with the label's X on both sides.
    EXPECT_EQ(LoadingText(), "Loading");
    // 4 + 70 + 4, with the X of 4 that SetUp gives the loading label.
    EXPECT_EQ(tooltip->Bounds.Width, 78);
    EXPECT_EQ(outer->Bounds.Width, 78);
    // The outer panel's own 4 plus the loading panel's 20. The content panel's 30 is not counted
    // while it is hidden.
    EXPECT_EQ(outer->Bounds.Height, 24);
    EXPECT_EQ(tooltip->Bounds.Height, 24);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(content->IsShown());
    EXPECT_FALSE(list->IsShown());
    EXPECT_FALSE(logic->IsReady()) << "the layout waits for the game thread";

    RunDueDelayedActions();
    EXPECT_TRUE(logic->IsReady());
    EXPECT_FALSE(loading->IsShown());
    EXPECT_TRUE(content->IsShown());
    EXPECT_EQ(name->TextSource(), "Ada");
    EXPECT_EQ(rank->TextSource(), "Captain");
    // One opening asks the server exactly once.
    EXPECT_EQ(profiles.server.Requests(), (std::vector<std::string>{"/profile/entries"}));
}

TEST_F(PlayerProfileTooltipTest, TheEntryListGrowsTheTooltipToItsRequestedWidth) {
    auto logic = OpenAndLayOut("entries");
    // The list asks for 2 x 18 - (2 + 12) + 120 ("Second place"): wider
    // than the rank line (80), within the laid-out 200.
    ASSERT_EQ(loadedLists.size(), 1u);
    const WidgetNode& entries = *loadedLists[0];
    // 22 for the spaces plus 120 for the text. By now the loading line has narrowed the tooltip to
    // 78, so the limit of 200 has to be the width from before that step; a limit read from the
    // current bounds would stop the list at 78.
    EXPECT_EQ(entries.Bounds.Width, 142);
    EXPECT_EQ(tooltip->Bounds.Width, 142);
    EXPECT_EQ(outer->Bounds.Width, 142);
    EXPECT_EQ(list->Bounds.Width, 142);
    EXPECT_EQ(inner->Bounds.Width, 138);
    // Rows at 6 + 3 and 6 + 3 + 16, the list ending 5 below the last.
    ASSERT_EQ(entries.Children().size(), 2u);
    EXPECT_EQ(entries.Children()[0]->Bounds.Y, 9);
    EXPECT_EQ(entries.Children()[1]->Bounds.Y, 25);
    // The last row starts at 25 and is 16 high, and 5 more below it make 46.
    EXPECT_EQ(entries.Bounds.Height, 46);
    EXPECT_EQ(list->Bounds.Height, 46);
    EXPECT_TRUE(list->IsShown());
    // The list sits below the outer panel: 4 + 30.
    EXPECT_EQ(outer->Bounds.Height, 34);
    EXPECT_EQ(list->Bounds.Y, 34);
    // The outer panel's 34 plus the list's 46.
    EXPECT_EQ(tooltip->Bounds.Height, 80);
    const auto& row = *entries.Children()[1];
    const auto& control =
        const_cast<WidgetNode&>(row).GetByIdOrFail<ProfileEntryControl>(ProfileEntryListPanel::EntryControlId);
    ASSERT_NE(control.Entry, nullptr);
    EXPECT_EQ(control.Entry->Label, "Second place");
    EXPECT_EQ(const_cast<WidgetNode&>(row).GetByIdOrFail<TextLabelControl>(ProfileEntryListPanel::LabelId).TextSource(),
              "Second place");
    // The opener's context and the profile went to the list's logic.
    EXPECT_NE(openedWith[0].Find(ProfileEntryListPanel::ContextArgument), nullptr);
}

TEST_F(PlayerProfileTooltipTest, AProfileWithoutEntriesLoadsNoListAndTheAdminLineAddsItsHeight) {
    {
        // The inner scope destroys this logic before SetUp below rebuilds the tree it works on.
        auto logic = OpenAndLayOut("plain");
        EXPECT_TRUE(loadedLists.empty());
        EXPECT_FALSE(list->IsShown());
        EXPECT_FALSE(adminLine->IsShown());
        // The rank line decides: 70 + 2 * 5 = 80, against 30 + 2 * 5 = 40 for the name.
        EXPECT_EQ(tooltip->Bounds.Width, 80);
        EXPECT_EQ(tooltip->Bounds.Height, outer->Bounds.Height);
        EXPECT_EQ(outer->Bounds.Height, 34);
    }
    // Starts over with a visible width of 200 and a hidden admin line. Without this the second
    // tooltip would open on the bounds the first one left behind.
    SetUp();
    client.IsAdmin = true;
    auto logic = OpenAndLayOut("plain");
    EXPECT_TRUE(adminLine->IsShown());
    EXPECT_EQ(content->Bounds.Height, 30 + 12);
    EXPECT_EQ(outer->Bounds.Height, 34 + 12);
    // The list is moved down with the outer panel even though it stays hidden, so its position
    // does not depend on whether there are entries.
    EXPECT_EQ(list->Bounds.Y, 34 + 12);
    EXPECT_EQ(tooltip->Bounds.Height, 46);
}

TEST_F(PlayerProfileTooltipTest, WidthsStopAtTheLaidOutWidth) {
    {
        auto logic = OpenAndLayOut("long");
        EXPECT_TRUE(logic->IsReady());
        EXPECT_EQ(tooltip->Bounds.Width, 200) << "a 310 wide name";
        EXPECT_EQ(outer->Bounds.Width, 200);
    }
    // The entry list's request is capped the same way: its rows' labels
    // are cut to what is left.
    SetUp();
    // Has to be set before opening, since the width found then is the limit for everything laid
    // out later.
    tooltip->Bounds.Width = 100;
    auto logic = OpenAndLayOut("entries");
    ASSERT_EQ(loadedLists.size(), 1u);
    // The list asks for 142 and is granted 100.
    EXPECT_EQ(loadedLists[0]->Bounds.Width, 100);
    EXPECT_EQ(tooltip->Bounds.Width, 100);
    const std::string cut = loadedLists[0]
                                ->Children()[1]
                                ->GetByIdOrFail<TextLabelControl>(ProfileEntryListPanel::LabelId)
                                .TextSource()
                                .value();
    // The label starts at 18 and 2 stay free at the right, which leaves 80. At 10 pixels a
    // character the cut text has at most 8 characters, the three dots included.
    EXPECT_LE(fonts.faces["Regular"]->Measure(cut).X, 100 - 18 - 2);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

TEST_F(PlayerProfileTooltipTest, AnEntryListOfHeightZeroLeavesTheListHidden) {
    // The loader reads this flag when it is called, so it must be set before the layout step runs.
    // SetUp clears it.
    flatList = true;
    auto logic = OpenAndLayOut("entries");
    EXPECT_TRUE(logic->IsReady());
    // The list was requested and loaded once; it stays hidden because of its height and not
    // because loading was skipped.
    EXPECT_EQ(openedWith.size(), 1u);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(tooltip->Bounds.Height, outer->Bounds.Height);
}

TEST_F(PlayerProfileTooltipTest, NoProfileShowsTheFailureTextSizedToItself) {
    Veltor::Testing::CapturedLog log;
    // A 404, another first key, an answer above the cap, no server, and a
    // client without an identity.
    for (const std::string identity : {"missing", "other", "huge", "unreachable", ""}) {
        SCOPED_TRACE(identity);
        // Each pass needs its own tree and queue. The logic of the pass before is a local of the
        // loop body and is already destroyed here.
        SetUp();
        auto services = Services();
        // Only the address changes in this case, so the request finds no server listening.
        if (identity == "unreachable") services.BaseAddress = Veltor::Testing::UnusedLoopbackAddress("/profile/");
        // Set after SetUp, which has just put "entries" back. The empty string stands for a client
        // that has no identity at all.
        client.ProfileText = identity.empty() ? std::nullopt : std::optional(identity);
        auto logic = Open(std::move(services));
        // The fetch has ended, the failure is laid out on the game thread.
        EXPECT_EQ(LoadingText(), "Loading");
        // Even a failure known at once, such as the missing identity, shows the loading line first
        // and is applied only through the queue.
        EXPECT_EQ(tooltip->Bounds.Width, 78);
        RunDueDelayedActions();
        EXPECT_FALSE(logic->IsReady());
        EXPECT_TRUE(loading->IsShown());
        EXPECT_FALSE(content->IsShown());
        EXPECT_EQ(LoadingText(), "No profile");
        // "No profile" has 10 characters, so 4 + 100 + 4 = 108.
        EXPECT_EQ(tooltip->Bounds.Width, 108);
        EXPECT_EQ(outer->Bounds.Width, 108);
        EXPECT_EQ(tooltip->Bounds.Height, 24);
    }
    // The log collects over all five passes, so this shows that something was logged, not that
    // each case logged a line.
    EXPECT_FALSE(log.Lines().empty()) << "the failures are logged";
}

TEST_F(PlayerProfileTooltipTest, AStepPostedForAClosedTooltipTouchesNothing) {
    // A real worker thread is needed here: the inline hook would block the test inside Open on an
    // answer that the test itself must release.
    WebTaskRunner runner(1);
    std::shared_ptr<CompletionTask> task;
    auto services = Services();
    // Runs while the tooltip is being opened, so the task is set by the time Open returns and can
    // be waited for below.
    services.RunOnWorker = [&](std::function<void()> job) { task = runner.Start(std::move(job)); };
    client.ProfileText = "slow";
    auto logic = Open(std::move(services));
    // The game thread does not wait for the answer.
    RunDueDelayedActions();
    EXPECT_FALSE(logic->IsReady());
    // Disposes the logic but keeps the object alive, so the late result meets a closed tooltip
    // whose widgets still exist and can be compared.
    static_cast<WidgetLogic&>(*logic).Dispose();
    profiles.release.set_value();
    // The queue may be drained only after the job has ended; drained earlier, it could miss the
    // step that the job posts, and the test would pass without trying it.
    ASSERT_TRUE(task->Wait(std::chrono::seconds(20)));
    RunDueDelayedActions();
    // The bounds and the text are still those of the loading stage, although a good profile has
    // arrived.
    EXPECT_EQ(tooltip->Bounds.Width, 78);
    EXPECT_EQ(outer->Bounds.Height, 24);
    EXPECT_EQ(LoadingText(), "Loading");
    EXPECT_FALSE(content->IsShown());
}

TEST(PlayerProfileTooltipAddress, TheIdentityIsOneEscapedPathSegmentOverHttpsOrToThisMachine) {
    // Slashes, "?", "=", "#", spaces and "@" are escaped while dots stay. With its slashes turned
    // into %2F, "/../" cannot climb out of the profile path.
    EXPECT_EQ(PlayerProfileTooltipPanel::ProfileAddress("https://p.example/profile/", "ab/../c?d=1#e f@g"),
              "https://p.example/profile/ab%2F..%2Fc%3Fd%3D1%23e%20f%40g");
    const std::pair<const char*, bool> addresses[] = {
        {"https://p.example/profile/x", true}, {"http://127.0.0.1:8340/profile/x", true},
        {"http://localhost/profile/x", true},  {"http://[::1]:80/profile/x", true},
        {"http://p.example/profile/x", false}, {"http://128.0.0.1/profile/x", false},
        {"ftp://127.0.0.1/profile/x", false},  {"file:///etc/passwd", false},
        {"https:///profile/x", false},         {"profile/x", false},
    };
    for (const auto& [address, allowed] : addresses)
        EXPECT_EQ(PlayerProfileTooltipPanel::IsAllowedAddress(address), allowed) << address;

    // A refused address is never asked; nothing leaves the fetch.
    int clientsMade = 0;
    // Counts its calls, so the test can tell a refusal made before any client exists from a
    // request that merely failed.
    HttpClientFactory counting = [&clientsMade]() -> std::unique_ptr<HttpClient> {
        ++clientsMade;
        return nullptr;
    };
    Veltor::Testing::CapturedLog log;
    EXPECT_EQ(PlayerProfileTooltipPanel::FetchProfile(counting, "http://p.example/profile/x", 1024), nullptr);
    EXPECT_EQ(clientsMade, 0);
}

TEST(PlayerProfileTooltipAddress, TheManifestsProfileSourceGivesTheBaseAddress) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    // The engine's types do not include the section of this mod, so it is added by hand for the
    // object creator to find it by name.
    registry.Add<ProfileSourceSection>();
    ContentManifest manifest(
        "test",
        Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                           "ProfileSourceSection:\n"
                                                           "\tBaseAddress: http://127.0.0.1:9/p/\n"}}),
        "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    // Turns the manifest's "ProfileSourceSection" node into an object, which the lookup below
    // reads the address from.
    manifest.LoadCustomSections(creator);
    EXPECT_EQ(ProfileSourceSection::BaseAddressOf(&manifest), "http://127.0.0.1:9/p/");
    // Without a manifest the built-in default is the answer.
    EXPECT_EQ(ProfileSourceSection::BaseAddressOf(nullptr), ProfileSourceSection::DefaultBaseAddress);
}

// Needs only the shared tree and the loader, since its test opens the entry list without a tooltip
// around it.
class ProfileEntryListTest : public ProfileTesting::ProfilePanelTest {};

// Loads the list directly with a record that has no entries and a width request that grants
// whatever is asked, noting each amount.
TEST_F(ProfileEntryListTest, WithoutEntriesTheListIsHiddenAndOnlyAsHighAsTheTemplatesPlace) {
    auto profile = std::make_shared<ProfileRecord>();
    WidgetArgs arguments;
    std::vector<int32_t> requests;
    const std::shared_ptr<WidgetNode> entries =
        LoadEntryList()(ProfileEntryListPanel::TemplateId, nullptr,
                        ProfileTesting::EntryListArguments(arguments, profile, [&requests](int32_t requested) {
                            requests.push_back(requested);
                            return requested;
                        }));
    EXPECT_FALSE(entries->IsShown());
    EXPECT_TRUE(entries->Children().empty()) << "the template is taken out";
    // The template's Y of 6 is all that remains: there are no rows to add height, and the 5 below
    // the last row is left out too.
    EXPECT_EQ(entries->Bounds.Height, 6);
    // Only the spaces around the text are asked for.
    EXPECT_EQ(requests, (std::vector<int32_t>{2 * 18 - 14}));

    // Each child of "Entries" is one entry, whatever its key.
    const TextNode node(SharedText(), ParseTextString("Entries:\n\tA:\n\t\tLabel: x\n\tB:\n", SharedText("t"), true));
    // "B" has no label and still becomes an entry, with an empty text, instead of being skipped.
    const std::vector<std::shared_ptr<const ProfileEntry>> loaded = ProfileRecord::LoadEntries(node);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->Label, "x");
    EXPECT_EQ(loaded[1]->Label, "");
}

} // namespace PlayerProfileTooltipPanelTests
} // namespace Veltor::Common
