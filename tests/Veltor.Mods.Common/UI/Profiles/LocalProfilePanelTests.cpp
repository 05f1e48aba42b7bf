/*
 * Tests a panel that shows the link state of a local profile key, with one sub-panel for each
 * state, and loads the profile's entries once the key is linked. The fixture runs a loopback
 * server whose answer a test can choose or hold back, and a single worker that makes the requests.
 * Completions are posted to the game thread, so a test calls Settle after an action before it
 * reads the result. Opening a panel starts a fetch by itself, which is why most tests settle once
 * at the beginning and count requests and layout notices from there.
 */
#include "Veltor.Mods.Common/UI/Profiles/LocalProfilePanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/PrivateKeyText.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/ProfileKey.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "ProfilePanelFixture.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Network/TestKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace LocalProfilePanelTests {

using ProfileTesting::Add;

// The three answers the server can give: linked with an entry, linked without entries, and a key
// that the service does not know.
constexpr const char* LinkedWithEntries = "Profile:\n\tProfileName: Ada\n\tProfileRank: Captain\n"
                                          "\tEntries:\n\t\tEntry@1:\n\t\t\tLabel: First\n";
constexpr const char* LinkedWithoutEntries = "Profile:\n\tProfileName: Ada\n";
constexpr const char* Unlinked = "Unknown:\n";

class LocalProfilePanelTest : public ProfileTesting::ProfilePanelTest {
protected:
    void SetUp() override {
        ProfilePanelTest::SetUp();
        server.Server().Get(R"(/profile/(\w+))", [this](const httplib::Request&, httplib::Response& response) {
            // Runs on a server thread. The wait gives up the lock while an answer is held back, so
            // Answer and Release can still take it.
            std::unique_lock guard(lock);
            released.wait(guard, [this] { return !holding; });
            response.set_content(answer, "text/plain");
        });
        server.Start();
        service->Runner = runner;
        service->Clients = CurlHttpClient::Factory();
        service->Settings.ProfileServiceAddress = server.Address("/profile/");
        const std::string pem = PrivateKeyPem(Veltor::Testing::SharedTestKey());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the key object is made from it.
        std::ofstream(folder / "identity.key", std::ios::binary)
            << Base64Encode(std::span(reinterpret_cast<const uint8_t*>(pem.data()), pem.size())) << "\n";
        key = std::make_shared<ProfileKey>(folder / "identity.key", service);

        widget = std::make_shared<ContainerWidget>();
        root.Root().AddChild(widget);
        for (std::size_t i = 0; i < panels.size(); ++i)
            panels[i] = Add<ContainerWidget>(*widget, LocalProfilePanel::StatePanelIds[i], {0, 0, 150, 30});
        // The state panel that each button sits in: the first button in panel 0, the second and
        // third in panel 2, the fourth in 4 and the fifth in 5. The tests' sixth button is forget,
        // which sits in the profile section.
        constexpr std::array<std::size_t, 5> home = {0, 2, 2, 4, 5};
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i] = Add<ClickableControl>(*panels[home[i]], LocalProfilePanel::ButtonIds[i], {0, 0, 40, 10});
        section = Add<ContainerWidget>(*widget, LocalProfilePanel::ProfileSectionId, {0, 0, 150, 30});
        name = Add<TextLabelControl>(*section, LocalProfilePanel::NameLabelId, {4, 0, 100, 10});
        rank = Add<TextLabelControl>(*section, LocalProfilePanel::RankLabelId, {4, 12, 100, 10});
        forget = Add<ClickableControl>(*section, LocalProfilePanel::ForgetKeyButtonId, {110, 0, 40, 10});
        entries = Add<ContainerWidget>(*widget, LocalProfilePanel::EntriesContainerId, {0, 30, 150, 0});
    }
    void TearDown() override {
        // Comes first because a request that is still held back would keep the worker waiting for
        // its answer.
        Release();
        runner.reset();
        ProfilePanelTest::TearDown();
    }

    // The server keeps its answers back until Release, so the states before
    // an answer can be seen however fast the loopback is.
    void Hold() {
        std::lock_guard guard(lock);
        holding = true;
    }
    void Release() {
        {
            std::lock_guard guard(lock);
            holding = false;
        }
        // Notified after the lock is given up, so that a woken handler can take it at once; all
        // are woken because several requests may be waiting.
        released.notify_all();
    }
    void Answer(const char* text) {
        std::lock_guard guard(lock);
        answer = text;
    }
    // Uses the current key and starts a fetch at once, so Hold, Answer or a new key have to come
    // before this call to affect it. The callbacks write to the fixture, which must outlive the
    // panel.
    std::unique_ptr<LocalProfilePanel> Open(bool headerOnly = false) {
        LocalProfilePanel::Services services;
        services.Key = key;
        services.LoadWidget = LoadEntryList();
        services.HandOverPublicKey = [this](const std::string& text) { handedOver.push_back(text); };
        services.NotifyLayoutChanged = [this] { ++layoutNotices; };
        return std::make_unique<LocalProfilePanel>(
            *widget, nullptr, [headerOnly] { return headerOnly; }, std::move(services));
    }
    // Lets the service's worker finish what it was given, then runs what it
    // posted, as the game thread's next tick does.
    void Settle() {
        // With one worker this empty task is done after the tasks given earlier, so waiting for it
        // waits for them too. The limit of 20 s keeps a stuck request from hanging the test run.
        runner->Start([] {})->Wait(std::chrono::seconds(20));
        RunDueDelayedActions();
    }
    // The state panels shown, as a six-letter picture.
    std::string Shown() {
        // The place of the x is the panel's index: "...x.." means that panel 3 alone is shown.
        std::string picture;
        for (const auto& panel : panels) picture += panel->IsShown() ? 'x' : '.';
        return picture;
    }

    Veltor::Testing::LoopbackHttpServer server;
    std::mutex lock;
    std::condition_variable released;
    bool holding = false;
    std::string answer = LinkedWithEntries;
    // One worker, because Settle depends on tasks finishing in the order they were given.
    std::shared_ptr<WebTaskRunner> runner = std::make_shared<WebTaskRunner>(1);
    std::shared_ptr<ProfileCheckService> service = std::make_shared<ProfileCheckService>();
    Veltor::Testing::TempDirectory folder;
    std::shared_ptr<ProfileKey> key;
    std::shared_ptr<ContainerWidget> widget, section, entries;
    std::array<std::shared_ptr<ContainerWidget>, 6> panels;
    std::array<std::shared_ptr<ClickableControl>, 5> buttons;
    std::shared_ptr<TextLabelControl> name, rank;
    std::shared_ptr<ClickableControl> forget;
    std::vector<std::string> handedOver;
    int layoutNotices = 0;
};

TEST_F(LocalProfilePanelTest, TheFetchAtConstructionLinksTheProfileAndLoadsItsEntries) {
    // Held before the panel opens, or the answer could arrive before the Checking state is looked
    // at.
    Hold();
    key = std::make_shared<ProfileKey>(folder / "identity.key", service);
    auto panel = Open();
    EXPECT_EQ(key->State(), ProfileLinkState::Checking);
    EXPECT_EQ(Shown(), "...x..");
    Release();
    Settle();
    ASSERT_EQ(key->State(), ProfileLinkState::Confirmed);
    EXPECT_EQ(Shown(), "......");
    EXPECT_TRUE(section->IsShown());
    EXPECT_EQ(name->TextSource(), "Ada");
    EXPECT_EQ(rank->TextSource(), "Captain");
    EXPECT_FALSE(panel->StillUnlinked()) << "the fetch at construction leaves it alone";
    ASSERT_EQ(loadedLists.size(), 1u);
    // The list is as wide as the profile section, whatever it asked for.
    EXPECT_EQ(loadedLists[0]->Bounds.Width, 150);
    EXPECT_EQ(panel->ProfileSectionWidth(9999), 150);
    EXPECT_EQ(entries->Bounds.Height, 6 + 3 + 16 + 5);
    EXPECT_TRUE(panel->EntriesLoaded());
    EXPECT_TRUE(entries->IsShown());
    EXPECT_EQ(layoutNotices, 1);

    // The next fetch builds the list again in place of the old one.
    buttons[4]->Activated();
    Settle();
    EXPECT_EQ(loadedLists.size(), 2u);
    // loadedLists keeps every list that was made, while the container must hold just the newest.
    ASSERT_EQ(entries->Children().size(), 1u);
    EXPECT_EQ(entries->Children()[0], loadedLists[1]);
}

TEST_F(LocalProfilePanelTest, AnEmptyOrFlatEntryListLeavesTheContainerHidden) {
    Answer(LinkedWithoutEntries);
    {
        auto panel = Open();
        Settle();
        EXPECT_TRUE(section->IsShown());
        EXPECT_TRUE(loadedLists.empty());
        EXPECT_FALSE(entries->IsShown());
        EXPECT_EQ(layoutNotices, 1) << "the layout notice comes in every case";
    }
    Answer(LinkedWithEntries);
    // A list without height is still loaded, so the count below goes to 1, but it does not count
    // as entries to show.
    flatList = true;
    auto panel = Open();
    Settle();
    EXPECT_EQ(loadedLists.size(), 1u);
    EXPECT_FALSE(panel->EntriesLoaded());
    EXPECT_FALSE(entries->IsShown());
}

TEST_F(LocalProfilePanelTest, HeaderOnlyShowsNothingButTheProfileSectionAndDisablesTheSixthButton) {
    auto panel = Open(true);
    Settle();
    EXPECT_TRUE(section->IsShown());
    EXPECT_FALSE(entries->IsShown());
    EXPECT_TRUE(forget->IsDisabledNow());
    for (ProfileLinkState state : {ProfileLinkState::NoKey, ProfileLinkState::Generating, ProfileLinkState::KeyUnknown,
                                   ProfileLinkState::Checking, ProfileLinkState::CheckFailed}) {
        // Sets the state without a request, so each state can be looked at without arranging a
        // server answer for it.
        key->SetLinkState(state);
        EXPECT_EQ(Shown(), "......") << static_cast<int>(state);
        EXPECT_FALSE(section->IsShown());
    }

    // The old panel has to go before another takes over the same widgets.
    panel.reset();
    auto full = Open(false);
    Settle();
    EXPECT_FALSE(forget->IsDisabledNow());
    // Panel 4 is missing from these pictures because no state brings it up alone; it also needs a
    // fetch from the panel that left the key unlinked.
    const std::pair<ProfileLinkState, const char*> pictures[] = {
        {ProfileLinkState::NoKey, "x....."},       {ProfileLinkState::Generating, ".x...."},
        {ProfileLinkState::KeyUnknown, "..x..."},  {ProfileLinkState::Checking, "...x.."},
        {ProfileLinkState::CheckFailed, ".....x"},
    };
    for (const auto& [state, picture] : pictures) {
        key->SetLinkState(state);
        EXPECT_EQ(Shown(), picture) << static_cast<int>(state);
    }
}

TEST_F(LocalProfilePanelTest, TheSecondButtonStartsNothingWhileTheKeyCannotBeChecked) {
    auto panel = Open();
    Settle();
    // Taken after the opening fetch, so any request from the button would raise the count.
    const std::size_t asked = server.Requests().size();
    for (ProfileLinkState state : {ProfileLinkState::NoKey, ProfileLinkState::Generating, ProfileLinkState::Checking}) {
        key->SetLinkState(state);
        buttons[1]->Activated();
        Settle();
        EXPECT_EQ(key->State(), state);
    }
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_EQ(layoutNotices, 1) << "no completion ran";
}

TEST_F(LocalProfilePanelTest, EnteringStateTwoHandsThePublicKeyOverOnceEachTime) {
    Answer(Unlinked);
    auto panel = Open();
    Settle();
    ASSERT_EQ(key->State(), ProfileLinkState::KeyUnknown);
    // Visibility is asked again and again while a panel is on screen; three questions within one
    // stay in the state must hand the key over once.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(panels[2]->IsShown());
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], key->PublicKeyPem());
    EXPECT_NE(handedOver[0].find("PUBLIC KEY"), std::string::npos);
    // Leaving the state and coming back counts as entering it anew, which makes the second
    // hand-over.
    key->SetLinkState(ProfileLinkState::CheckFailed);
    EXPECT_FALSE(panels[2]->IsShown());
    key->SetLinkState(ProfileLinkState::KeyUnknown);
    EXPECT_TRUE(panels[2]->IsShown());
    EXPECT_EQ(handedOver.size(), 2u);
}

TEST_F(LocalProfilePanelTest, AFetchFromThePanelRemembersAStillUnlinkedKeyUntilTheFourthButton) {
    Answer(Unlinked);
    auto panel = Open();
    Settle();
    // The fetch at opening also found the key unlinked, but it leaves the mark unset, so panel 2
    // is shown and not panel 4.
    EXPECT_EQ(Shown(), "..x...");
    buttons[1]->Activated();
    Settle();
    EXPECT_TRUE(panel->StillUnlinked());
    EXPECT_EQ(Shown(), "....x.");
    buttons[3]->Activated();
    EXPECT_FALSE(panel->StillUnlinked());
    EXPECT_EQ(Shown(), "..x...");
    // The fourth button changes the mark at once but queues its layout notice, which arrives with
    // this call.
    RunDueDelayedActions();
    EXPECT_EQ(layoutNotices, 3) << "two fetches and the queued window change";

    // The fifth button fetches as the second does; a link found clears it.
    buttons[3]->Activated();
    // Puts the key in the state that the fifth button belongs to before its press.
    key->SetLinkState(ProfileLinkState::CheckFailed);
    Answer(LinkedWithoutEntries);
    buttons[4]->Activated();
    Settle();
    EXPECT_FALSE(panel->StillUnlinked());
    EXPECT_EQ(key->State(), ProfileLinkState::Confirmed);
}

TEST_F(LocalProfilePanelTest, ACompletionOnAnotherThreadOnlyPostsAndAClosedPanelIgnoresItsStep) {
    Answer(Unlinked);
    auto panel = Open();
    Settle();
    // The join makes sure that the call has ended, so the flag below is still unset because the
    // step was posted, not because the thread was late.
    std::thread([&panel] { panel->OnProfileStateChanged(true); }).join();
    EXPECT_FALSE(panel->StillUnlinked()) << "set on the game thread";
    RunDueDelayedActions();
    EXPECT_TRUE(panel->StillUnlinked());

    const int notices = layoutNotices;
    // Clears the mark set above and queues a layout notice; the completion after it queues a step
    // that would set the mark again.
    buttons[3]->Activated();
    panel->OnProfileStateChanged(true);
    // The panel is closed while both actions are still queued. The object itself lives on, so its
    // mark can be read afterwards.
    static_cast<WidgetLogic&>(*panel).Dispose();
    RunDueDelayedActions();
    EXPECT_FALSE(panel->StillUnlinked());
    // The step of the completion would have brought a second notice.
    EXPECT_EQ(layoutNotices, notices + 1) << "only the window change ran";
}

TEST_F(LocalProfilePanelTest, TheFirstButtonMakesAKeyAndTheThirdAndSixthDeleteIt) {
    auto panel = Open();
    Settle();
    forget->Activated();
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
    EXPECT_FALSE(std::filesystem::exists(folder / "identity.key"));
    EXPECT_EQ(Shown(), "x.....");

    buttons[0]->Activated();
    // Generation may already be over by now, so the check asks merely that the key has left NoKey.
    EXPECT_NE(key->State(), ProfileLinkState::NoKey);
    key->WaitForGeneration();
    // A fresh key is linked to no profile yet, so it ends up as unknown and not as confirmed.
    EXPECT_EQ(key->State(), ProfileLinkState::KeyUnknown);
    EXPECT_TRUE(std::filesystem::exists(folder / "identity.key"));

    // Counted just before the press, so that the difference belongs to the third button.
    const int notices = layoutNotices;
    buttons[2]->Activated();
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
    RunDueDelayedActions();
    EXPECT_EQ(layoutNotices, notices + 1) << "the window change is queued";
}

} // namespace LocalProfilePanelTests
} // namespace Veltor::Common
