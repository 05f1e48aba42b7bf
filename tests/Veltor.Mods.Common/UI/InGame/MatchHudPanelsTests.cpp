/*
 * Checks three in-game panels: the cash counter, the notification log and the replay controls.
 * Each has a fixture that prepares the widgets and the data first, because the panels are
 * constructed over them inside the tests. The cash tests change an account and tick the counter by
 * hand, then read the shown number and the sounds played. The log tests send notices and read back
 * the row texts. The replay tests build a recording in memory, press buttons through their
 * callbacks and read the world's replay timestep.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/InGame/CashCounterPanel.h"
#include "Veltor.Mods.Common/UI/InGame/NotificationLogPanel.h"
#include "Veltor.Mods.Common/UI/InGame/ReplayControlPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../../Helpers/RulesWorld.h"
#include "../ButtonTestFixture.h"
#include "TestSupport/Network/ReplayRecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchHudPanelsTests {

// The panels' texts: the storage tooltip and a notice key.
inline void LoadHudTexts() {
    // Static, so the files are built once and still exist after this function returns.
    static Veltor::Testing::MemoryFileSystem texts{{"hud.ftl",
                                                    "cash-storage-tooltip = { $resources } of { $capacity }\n"
                                                    "unit-lost = Unit lost\n"}};
    const std::vector<std::string> files = {"hud.ftl"};
    Localization::Shared().Initialize("en", files, texts);
}

// The cash display over the ally's account, with "press" as the tick-up
// and "refused" as the tick-down notification.
class CashCounterTest : public ButtonTesting::ButtonTest {
protected:
    // The order matters: the account config is filled in before its descriptor is added and the
    // world starts, and the local participant's entity exists before a test constructs the
    // counter.
    void SetUp() override {
        ButtonTest::SetUp();
        LoadHudTexts();
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        accountConfig->CashTickUpNotification = "press";
        accountConfig->CashTickDownNotification = "refused";
        // With no starting cash the counter begins at 0, so the expected numbers come from what a
        // test gives.
        accountConfig->DefaultCash = 0;
        // The world uses the fixture's sound tables, in which the names "press" and "refused" are
        // looked up.
        w.sounds = soundTables.get();
        w.AddDescriptor("player", {accountConfig});
        w.Start();
        w.World().SetLocalParticipant(w.ally);
        // Builds the entity that Account() reads from. The enemy gets none here, which the
        // construction failure test relies on.
        w.ally->BuildParticipantEntity();
        label->Id = std::string(CashCounterPanel::CashLabelId);
        panel->AddChild(label);
    }
    void TearDown() override {
        // The settings are global, and one test turns the cash ticks off, so they are reset before
        // the next test.
        ResetSettingsForTesting();
        ButtonTest::TearDown();
    }
    ResourceAccount& Account() { return w.ally->ParticipantEntity()->Get<ResourceAccount>(); }
    // Gives an empty string while no counter has bound a text source to the label.
    std::string Shown() const { return label->TextSource ? label->TextSource().value_or("") : ""; }

    std::shared_ptr<ResourceAccountConfig> accountConfig = std::make_shared<ResourceAccountConfig>();
    Testing::RulesWorld w;
    std::shared_ptr<HintLabelControl> label = std::make_shared<HintLabelControl>();
};

TEST_F(CashCounterTest, TheDisplayCountsTowardTheBalanceAndTicksAsItGoes) {
    // Each tick moves by seven percent of what is left, cut to a whole number, but by at least 37
    // or the whole rest. From 0 to 1000 that is 70, then 65 of the remaining 930, then 60 of 865.
    CashCounterPanel counter(*panel, w.World());
    EXPECT_EQ(counter.Displayed(), 0);
    Account().GiveCash(1000);
    std::vector<int64_t> shown;
    // The limit of 25 ends the loop even if the counter never arrives. Reaching 1000 takes 24
    // ticks.
    for (int i = 0; i < 25 && counter.Displayed() != 1000; ++i) {
        counter.Tick();
        shown.push_back(counter.Displayed());
    }
    const std::vector<int64_t> first(shown.begin(), shown.begin() + 10);
    EXPECT_EQ(first, (std::vector<int64_t>{70, 135, 195, 251, 303, 351, 396, 438, 477, 514}));
    // At 514 seven percent of the remaining 486 would be 34, so the least step of 37 applies and
    // gives 551. Twelve more such steps reach 995, and the last 5 land together.
    EXPECT_EQ(shown[10], 551);
    EXPECT_EQ(shown[shown.size() - 2], 995);
    EXPECT_EQ(shown.back(), 1000);
    EXPECT_EQ(Shown(), "1000");
    EXPECT_EQ(Sounds(), std::vector<std::string>(shown.size(), "press")) << "one tick-up sound a tick";

    // A small change lands at once; a long decrease ticks down one tick in three.
    output->Played.clear();
    // A difference of 10 is below the least step of 37, so one tick covers it.
    Account().GiveCash(10);
    counter.Tick();
    EXPECT_EQ(counter.Displayed(), 1010);
    // Drops the sound of that small change, so the next check sees the decrease alone.
    output->Played.clear();
    ASSERT_TRUE(Account().TakeCash(1010));
    // Six ticks at one sound in three make two "refused". The balance is 0 by then, and the
    // display is still on its way down from 1010.
    for (int i = 0; i < 6; ++i) counter.Tick();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"refused", "refused"}));
}

TEST_F(CashCounterTest, SilentWithoutTheOptionAndATooltipOfTheStorage) {
    CurrentSettings().Sound.CashTicks = false;
    CashCounterPanel counter(*panel, w.World());
    Account().AddCapacity(300);
    Account().GiveResources(120);
    counter.Tick();
    // Stored resources count toward the shown total: there is no cash, the target is 120, and the
    // first tick takes the least step of 37.
    EXPECT_EQ(counter.Displayed(), 37);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(label->HintTextSource().value_or(""), "120 of 300");
    // The panel gives the same text directly as through the label's source.
    EXPECT_EQ(counter.TooltipText(), "120 of 300");
}

TEST(CashCounterStep, LargeBalancesCountIn64Bits) {
    struct Case {
        int64_t difference;
        int64_t step;
    };
    // The values cover no difference, differences up to the least step, and the seven percent
    // range. The last one does not fit a signed 32-bit number. Seven percent of it is exactly
    // 300647710.58, but the expected 300647712 is the single-precision result, where numbers of
    // this size lie 32 apart.
    const Case cases[] = {{0, 0}, {10, 10}, {37, 37}, {600, 42}, {1000, 70}, {4294967294, 300647712}};
    for (const Case& c : cases) EXPECT_EQ(CashCounterPanel::StepFor(c.difference), c.step) << c.difference;
}

TEST_F(CashCounterTest, AMissingAccountOrLabelFailsAtConstruction) {
    // The ally's account is there but the label is not. The second check turns this round: the
    // label is present and the enemy has no account.
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(CashCounterPanel(*bare, w.World()), NullReferenceError);
    w.World().SetLocalParticipant(w.enemy);
    EXPECT_THROW(CashCounterPanel(*panel, w.World()), NullReferenceError) << "a participant without its entity";
}

// A log whose rows are one label each.
class NoticeRows final : public WidgetLoader {
public:
    // Whatever id is asked for, the row has the same shape, with the message child that Texts()
    // looks up. A null parent is allowed and leaves the row unattached.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        auto row = std::make_shared<ContainerWidget>();
        row->Id = std::string(id);
        row->Bounds = IntRect(0, 0, 200, 10);
        auto message = std::make_shared<TextLabelControl>();
        message->Id = std::string(ChatRowIds::Message);
        message->FontName = "Regular";
        message->Bounds = IntRect(0, 0, 200, 10);
        row->AddChild(message);
        if (parent != nullptr) parent->AddChild(row);
        return row;
    }
};

class NotificationLogTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        LoadHudTexts();
        // The engine's log is shared by the whole process, so it is emptied before and after each
        // test to keep notices from carrying over.
        NotificationLog::Reset();
        // The loader must be in place before the log asks for its first row.
        root.SetLoader(&rows);
        log->Id = std::string(NotificationLogPanel::LogId);
        log->Bounds = IntRect(0, 0, 200, 100);
        panel->AddChild(log);
        WidgetArgs args;
        log->Initialize(args);
        // Names the sound for new rows. A test that wants silent rows passes no settings to the
        // panel.
        settings.Add(std::string(NotificationLogPanel::RowSoundSetting), TextNode(SharedText("press")));
    }
    void TearDown() override {
        NotificationLog::Reset();
        ButtonTest::TearDown();
    }
    // The default kind, 5, is one the panel shows, as is 6. The tests use 4 and 7 as kinds it
    // leaves out.
    static NotificationMessage Notice(std::string text, int32_t kind = 5) {
        return NotificationMessage("", std::move(text), kind, -1, {}, {}, NotificationMessage::Clock::now());
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& row : log->Children())
            texts.push_back(*row->GetById<TextLabelControl>(ChatRowIds::Message)->TextSource());
        return texts;
    }

    NoticeRows rows;
    std::shared_ptr<ChatLogControl> log = std::make_shared<ChatLogControl>();
    WidgetLogicSettings settings;
};

TEST_F(NotificationLogTest, RepeatsFoldIntoOneNumberedRow) {
    NotificationLogPanel notices(*panel, soundTables.get(), &settings);
    // The row's number counts all the equal notices, so it reads 3, while RepeatCount() counts
    // those after the first and gives 2. The ignored notice between them does not break the run.
    notices.AddNotification(Notice("Low power"));
    notices.AddNotification(Notice("Low power"));
    notices.AddNotification(Notice("Ignored", 4));
    notices.AddNotification(Notice("Low power"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Low power (3)"});
    EXPECT_EQ(notices.RepeatCount(), 2);
    // A different text starts a new row and sets the repeat count back to 0. Sounds so far: three
    // for "Low power" and one for "Unit lost".
    notices.AddNotification(Notice("Unit lost", 6));
    notices.AddNotification(Notice("Ignored", 7));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Low power (3)", "Unit lost"}));
    EXPECT_EQ(notices.RepeatCount(), 0);
    EXPECT_EQ(Sounds().size(), 4u) << "one row sound for each row added, folded ones too";

    // Through the engine's log as well.
    NotificationLog::AddKind5Message("unit-lost");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Low power (3)", "Unit lost", "Unit lost"}))
        << "the engine's notice arrives through its log, from another sender";
}

TEST_F(NotificationLogTest, AnEmptyLogTakesTheFirstNoticePlainlyAndRowsWithoutASoundAreSilent) {
    NotificationLogPanel notices(*panel, soundTables.get(), nullptr);
    EXPECT_FALSE(notices.RowSound());
    notices.AddNotification(Notice("Ready"));
    // With the row gone there is nothing to fold into, so the second notice reads "Ready" and not
    // "Ready (2)".
    log->RemoveNewest();
    notices.AddNotification(Notice("Ready"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Ready"});
    EXPECT_TRUE(Sounds().empty());
    // Has no log child, which is what makes construction fail. The null sound tables and settings
    // are not the cause, as null settings were accepted above.
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(NotificationLogPanel(*bare, nullptr, nullptr), NullReferenceError);
}

// The replay controls over a recording whose last frame the test chooses.
class ReplayControlTest : public ::testing::Test {
protected:
    // Prepares a recording with a single record at the given frame, or an empty one when lastFrame
    // is 0, then starts the world with it and builds the widgets.
    void Watch(int32_t lastFrame, bool companion = true) {
        std::vector<uint8_t> bytes;
        if (lastFrame > 0)
            bytes = Veltor::Testing::ReplayRecordBytes(
                {{lastFrame, FramePacket::Finish(*FramePacket::Write({}), lastFrame)}}, false);
        // This stream ends with the function while the manager lives on, so the connection must
        // have taken what it needs before Watch returns.
        MemoryStream stream(std::move(bytes), false);
        manager = std::make_unique<FrameCommandManager>(
            std::make_unique<ReplayConnection>(stream, [](const SessionInfo*) { return 1; }), [] { return int64_t{0}; },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        // The world gets its command manager before it starts.
        w.commands = manager.get();
        w.Start();
        w.World().SetTimestep(40);
        // A base of 40 for both timesteps is what the expected speeds are worked out from.
        w.World().SetReplayTimestep(40);
        Build(companion);
    }
    // Makes a new widget but reuses the container and the background, so it is meant to run once
    // per test.
    void Build(bool companion = true) {
        widget = std::make_shared<ContainerWidget>();
        parent->AddChild(widget);
        if (companion) {
            background->Id = std::string(ReplayControlPanel::CompanionId);
            background->Bounds = IntRect(0, 0, 100, 50);
            parent->AddChild(background);
        }
        container->Id = std::string(ReplayControlPanel::ContainerId);
        container->Bounds = IntRect(0, 0, 100, 20);
        // Starts hidden, so a visible container later shows that the panel turned it on.
        container->Visible = false;
        widget->AddChild(container);
        for (std::string_view id : {ReplayControlPanel::PauseId, ReplayControlPanel::PlayId}) Button(id);
        for (std::string_view id : ReplayControlPanel::SpeedIds) Button(id);
    }
    ClickableControl& Button(std::string_view id) {
        // Returns the button if the tree has it and creates it otherwise. An id that Build did not
        // add would therefore give a new, unbound button and no error.
        if (WidgetNode* found = widget->GetById(id)) return *TypeCast<ClickableControl>(found);
        auto button = std::make_shared<ClickableControl>();
        button->Id = std::string(id);
        container->AddChild(button);
        return *button;
    }
    // An unset visibility test counts as shown, while an unset disabled or emphasis test counts as
    // false.
    static bool Shows(const ClickableControl& c) { return !c.IsVisible || c.IsVisible(); }
    static bool Disabled(const ClickableControl& c) { return c.IsDisabled && c.IsDisabled(); }
    static bool Highlighted(const ClickableControl& c) { return c.EmphasisCheck && c.EmphasisCheck(); }
    ClickableControl& Speed(int32_t buttonIndex) { return Button(ReplayControlPanel::SpeedIds[buttonIndex]); }

    // Declared before the world, so it is destroyed after it. The world holds a plain pointer to
    // this manager.
    std::unique_ptr<FrameCommandManager> manager;
    Testing::RulesWorld w;
    std::shared_ptr<ContainerWidget> parent = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> widget;
    std::shared_ptr<ContainerWidget> background = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> container = std::make_shared<ContainerWidget>();
};

TEST_F(ReplayControlTest, SpeedsSetTheReplayTimestepAndAPausedSpeedWaitsForPlay) {
    Watch(500);
    ReplayControlPanel controls(*widget, w.World(), *manager);
    ASSERT_NE(controls.Shared(), nullptr);
    EXPECT_TRUE(container->Visible);
    // Drawn like any widget: its visibility test is there to be asked.
    ASSERT_TRUE(container->IsVisible);
    EXPECT_TRUE(container->IsVisible());
    // The companion grows by the height of the container: 50 and 20 make 70.
    EXPECT_EQ(background->Bounds.Height, 70);
    const ReplayControlPanel::Playback& playback = *controls.Shared();
    // The number passed here is not a button index. 0 is the regular 40 and 1 the slower 80, while
    // on the buttons the first sets 80 and the second is the regular one.
    EXPECT_EQ((std::vector<int32_t>{playback.TimestepFor(0), playback.TimestepFor(1), playback.TimestepFor(2),
                                    playback.TimestepFor(3)}),
              (std::vector<int32_t>{40, 80, 20, 1}));

    ClickableControl& pause = Button(ReplayControlPanel::PauseId);
    ClickableControl& play = Button(ReplayControlPanel::PlayId);
    EXPECT_TRUE(Shows(pause));
    EXPECT_FALSE(Shows(play));
    EXPECT_TRUE(Highlighted(Speed(1))) << "the second button is the regular speed";
    Speed(2).Activated();
    EXPECT_EQ(w.World().ReplayTimestep(), 20);
    // Pausing is a replay timestep of 0. The chosen speed is kept apart from it, so play can bring
    // it back.
    pause.Activated();
    EXPECT_EQ(w.World().ReplayTimestep(), 0);
    EXPECT_TRUE(Shows(play));
    EXPECT_FALSE(Disabled(play));
    Speed(0).Activated();
    EXPECT_EQ(w.World().ReplayTimestep(), 0) << "choosing while paused does not resume";
    EXPECT_TRUE(Highlighted(Speed(0)));
    EXPECT_FALSE(Highlighted(Speed(2)));
    // Play applies the speed picked during the pause, 80, and not the 20 that was running before
    // it.
    play.Activated();
    EXPECT_EQ(w.World().ReplayTimestep(), 80);
}

TEST_F(ReplayControlTest, AtTheLastFrameOnlyADisabledPlayShows) {
    // An empty recording puts the world at its end from the start, so play shows without anyone
    // having paused.
    Watch(0);
    ReplayControlPanel controls(*widget, w.World(), *manager);
    ClickableControl& pause = Button(ReplayControlPanel::PauseId);
    ClickableControl& play = Button(ReplayControlPanel::PlayId);
    EXPECT_FALSE(Shows(pause));
    EXPECT_TRUE(Shows(play));
    EXPECT_TRUE(Disabled(play));
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(Disabled(Speed(i))) << i;
}

TEST_F(ReplayControlTest, OutsideAReplayNothingIsBoundAndTheCompanionIsOptional) {
    // Started without Watch, so the world has no recording to follow. The manager below only fills
    // the constructor's parameter.
    w.Start();
    Build(false);
    MemoryStream empty;
    FrameCommandManager other(
        std::make_unique<ReplayConnection>(empty, [](const SessionInfo*) { return 1; }), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    ReplayControlPanel controls(*widget, w.World(), other);
    EXPECT_EQ(controls.Shared(), nullptr) << "the world watches no replay";
    EXPECT_FALSE(container->Visible);
}

TEST_F(ReplayControlTest, WithoutTheCompanionTheControlsStillShow) {
    // The background gets its bounds only when it is added as companion, so its height stays 0
    // here and must not grow by 20.
    Watch(500, false);
    ReplayControlPanel controls(*widget, w.World(), *manager);
    EXPECT_TRUE(container->Visible);
    EXPECT_TRUE(Shows(Button(ReplayControlPanel::PauseId)));
    EXPECT_EQ(background->Bounds.Height, 0) << "not in the tree";
}

} // namespace MatchHudPanelsTests
} // namespace Veltor::Common
