/*
 * Takes the app delegate from launch to engine start, with a function of the test in place of the
 * engine, and checks the setup overlay apart from that. The window's first landscape layout posts
 * the launch to the main queue and draining the queue runs it, so the tests call
 * DidFinishLaunching, LayoutPass and DrainAll in that order. Screen scale, engine hooks and
 * lifecycle are shared by the process, so the launch fixture resets them after each test.
 */
#include "AppLayerFixture.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.iOS/Application/RetailContentSetup.h"
#include "Veltor.iOS/Application/SetupTextTables.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/Engine/AppLifecycle.h"
#include "Veltor.iOS/Engine/EngineHooks.h"
#include "Veltor.iOS/Engine/LaunchEnvironment.h"
#include "Veltor.iOS/Engine/ScreenMetrics.h"
#include "Veltor.iOS/UIKit/AudioSession.h"
#include "Veltor.iOS/UIKit/UiDevice.h"
#include "Veltor.iOS/UIKit/UiScreen.h"
#include "Veltor.iOS/UIKit/UiScrollView.h"
#include "Veltor.iOS/UIKit/UiStackView.h"
#include "Veltor.iOS/UIKit/UiWindow.h"

namespace Veltor::iOS {
namespace LaunchTests {

using Testing::AppLayerTest;

class LaunchTest : public AppLayerTest {
protected:
    // The override replaces the base version, which therefore has to be called by name. It comes
    // last, so the console is still captured while the launch state is reset.
    void TearDown() override {
        ScreenMetrics::SetDisplayScale(1.0f);
        EngineHooks::ResetForTesting();
        AppLifecycle::ResetForTesting();
        Common::CompactLayoutSwitch::Install(nullptr);
        AppLayerTest::TearDown();
    }

    // A delegate whose engine start is recorded (or raises).
    std::unique_ptr<AppDelegate> MakeDelegate(bool skipSetup, bool engineRaises = false) {
        AppDelegate::Options options;
        options.SkipRetailSetup = skipSetup;
        // The function keeps a pointer to the fixture, so a delegate must not start its engine
        // after the test has ended.
        options.Launch = [this, engineRaises](const std::vector<std::string>& arguments) -> int32_t {
            // Recorded before the throw, so a failed start shows up in the list as well.
            launches_.push_back(arguments);
            if (engineRaises) throw InvalidOperationError("no content package");
            return 0;
        };
        return std::make_unique<AppDelegate>(std::move(options));
    }

    // One argument list for each engine start, in order, so the size is the number of starts.
    std::vector<std::vector<std::string>> launches_;
};

TEST_F(LaunchTest, TheEngineStartsOnceAtTheFirstLandscapeLayout) {
    // The device is held in portrait at the start.
    const CgRect screen = UiScreen::Main().Bounds;
    // The screen is in portrait only while DidFinishLaunching runs. It is shared by the process,
    // so the saved bounds go back straight afterwards; from then on the size given to LayoutPass
    // is what matters.
    UiScreen::Main().Bounds = {0.0, 0.0, 768.0, 1024.0};
    auto delegate = MakeDelegate(true);
    ASSERT_TRUE(delegate->DidFinishLaunching());
    UiScreen::Main().Bounds = screen;
    UiWindow& window = *delegate->Window();

    // 768 wide and 1024 high is portrait. Draining shows that nothing was started, and
    // LaunchPosted that nothing is waiting either.
    window.LayoutPass({768.0, 1024.0});
    MainQueue::DrainAll();
    EXPECT_TRUE(launches_.empty()) << "nothing may start in portrait";
    EXPECT_FALSE(delegate->Launch()->RootController->LaunchPosted());

    window.LayoutPass({1024.0, 768.0});
    EXPECT_TRUE(launches_.empty()) << "the launch is posted, not run inside the layout";
    MainQueue::DrainAll();
    // A second landscape pass must not post a second launch; the count of 1 below covers both
    // passes.
    window.LayoutPass({1024.0, 768.0});
    MainQueue::DrainAll();
    ASSERT_EQ(launches_.size(), 1u);

    const std::vector<std::string>& arguments = launches_.front();
    const std::string support = (std::filesystem::path(AppBundle::Main().DocumentsDirectory) / "Veltor").string();
    // The checks below read up to index 9, so a shorter list has to end the test here.
    ASSERT_GE(arguments.size(), 10u);
    EXPECT_EQ(arguments[0], "BundleDir=" + AppBundle::Main().ResourcePath);
    EXPECT_EQ(arguments[1], "SupportDir=" + support);
    EXPECT_EQ(arguments[2], "SystemLanguage=en-GB");
    EXPECT_EQ(arguments[7], "DisplaySize=1024x768");
    EXPECT_EQ(arguments[8], "DisplayScale=1");
    // The content roots are joined by a comma, with the bundle before the mods folder inside the
    // support folder.
    EXPECT_EQ(arguments[9], "ContentRoot=" + AppBundle::Main().ResourcePath + "," + support + "/mods");
    EXPECT_TRUE(std::filesystem::is_directory(support));
    EXPECT_EQ(AudioSession::Shared().Calls().back(), "active true");
    // 24 is 8 + 16, the UIKit mask bits of the two landscape orientations. The list has one entry,
    // so the three layout passes led to a single request.
    EXPECT_EQ(window.WindowScene()->RequestedOrientationMasks(), std::vector<int>{24});
    EXPECT_EQ(DisplayState::Current({1024, 768}).Scale(), 1.0f);
}

TEST_F(LaunchTest, WithTheRetailSetupTheFirstLandscapeLayoutShowsTheOverlay) {
    // The setup is not skipped and the bundle folder made by the fixture is empty, so the overlay
    // asks for the game files and the engine stays unstarted.
    auto delegate = MakeDelegate(false);
    delegate->DidFinishLaunching();
    delegate->Window()->LayoutPass({1024.0, 768.0});
    MainQueue::DrainAll();
    ASSERT_NE(delegate->Setup(), nullptr);
    EXPECT_TRUE(launches_.empty());
    EXPECT_NE(delegate->Launch()->RootController->OverlayView(), nullptr);
    EXPECT_TRUE(HasLineContaining("[Game files needed]"));
}

TEST_F(LaunchTest, BelowSystem16TheViewAppearsWithoutAnOrientationRequest) {
    UiDevice::Current().SystemMajorVersion = 15;
    auto delegate = MakeDelegate(true);
    delegate->DidFinishLaunching();
    delegate->Window()->LayoutPass({1024.0, 768.0});
    // The version is shared by the process, so it goes back to 16 for later tests. The checks
    // below only read what the layout has already recorded.
    UiDevice::Current().SystemMajorVersion = 16;
    EXPECT_TRUE(delegate->Window()->WindowScene()->RequestedOrientationMasks().empty());
    EXPECT_EQ(delegate->Launch()->RootController->OrientationUpdateCount(), 0);
}

TEST_F(LaunchTest, PointsAndPixelsOfTheConsoleLine) {
    // A size that would round to 0 comes out as 1, so 0.4 gives 1, while 1023.5 is rounded up to
    // 1024.
    EXPECT_EQ(ViewController::RoundPoints(0.4), 1);
    EXPECT_EQ(ViewController::RoundPoints(1023.5), 1024);
    // A view without a size yet also gets a width of 1 and not 0.
    EXPECT_EQ(ScreenMetrics::ForViewSize(0, 0).Width, 1);

    // Set before the layout, which reads it: 1024x768 points at scale 2 become 2048x1536 pixels.
    // The engine is given pixels, and the console line names both.
    ScreenMetrics::SetDisplayScale(2.0f);
    auto delegate = MakeDelegate(true);
    delegate->DidFinishLaunching();
    delegate->Window()->LayoutPass({1024.0, 768.0});
    MainQueue::DrainAll();
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_.front()[7], "DisplaySize=2048x1536");
    EXPECT_EQ(launches_.front()[8], "DisplayScale=2");
    EXPECT_TRUE(HasLineContaining("Display 2048x1536 pixels, 1024x768 points at scale 2"));
}

TEST_F(LaunchTest, AnEngineThatRaisesShowsTheStartError) {
    auto delegate = MakeDelegate(true, true);
    delegate->DidFinishLaunching();
    delegate->Window()->LayoutPass({1024.0, 768.0});
    // The launch function throws while the queue is drained, yet DrainAll returns normally. The
    // error is caught on the way and turned into a flag, a console line, a status text and a
    // report file.
    MainQueue::DrainAll();
    EXPECT_TRUE(delegate->EngineFailed());
    EXPECT_TRUE(HasLineContaining("The engine could not start: no content package"));
    const ViewController& root = *delegate->Launch()->RootController;
    EXPECT_EQ(root.StatusLabel()->Text, root.Texts().Text1 + "\n\n" + root.Texts().Text2);
    EXPECT_FALSE(root.StatusLabel()->Hidden);
    // The report goes to the support folder.
    const auto crashes = std::filesystem::path(delegate->Launch()->SupportFolder) / "Crashes";
    ASSERT_TRUE(std::filesystem::is_directory(crashes));
    EXPECT_FALSE(std::filesystem::is_empty(crashes));
}

TEST_F(LaunchTest, NoBundleResourceFolderFailsTheLaunch) {
    // Cleared after SetUp has filled it in. The next SetUp assigns the path again, so nothing
    // needs to be put back.
    AppBundle::Main().ResourcePath.clear();
    auto delegate = MakeDelegate(true);
    EXPECT_THROW(delegate->DidFinishLaunching(), InvalidOperationError);
}

TEST_F(LaunchTest, TheNamedObjectHookAnswersThePlatformNamesOnly) {
    auto delegate = MakeDelegate(true);
    delegate->DidFinishLaunching();
    EXPECT_NE(EngineHooks::CreateNamedObject("Default"), nullptr);
    // A name the hook does not answer gives null and no error.
    EXPECT_EQ(EngineHooks::CreateNamedObject("Headless"), nullptr);
    EXPECT_NE(EngineHooks::DiscoveryService(), nullptr);
    EXPECT_FALSE(EngineHooks::DiscoveryService()->HasBrowser());
    EXPECT_EQ(EngineHooks::DeviceIdiomText(), "pad");
}

TEST_F(LaunchTest, TheMobileBuildTurnsOnTheResponsiveLayoutAndADesktopOneLeavesItOff) {
    for (const bool mobile : {true, false}) {
        // Starts opposite to the build kind, off before the mobile launch and on before the
        // desktop one, so a right answer cannot come from this value being left as it was.
        Common::ResponsiveLayoutSwitch::Use(!mobile);
        AppDelegate::Options options;
        options.SkipRetailSetup = true;
        options.MobileBuild = mobile;
        options.Launch = [](const std::vector<std::string>&) { return 0; };
        AppDelegate delegate(std::move(options));
        delegate.DidFinishLaunching();
        EXPECT_EQ(Common::CompactLayoutSwitch::InUse(), mobile) << mobile;
        // Both rounds run in one test, and the fixture cleans up only at its end, so the second
        // launch needs the shared state cleared here.
        EngineHooks::ResetForTesting();
        AppLifecycle::ResetForTesting();
    }
}

TEST(LaunchEnvironmentTest, OnlyKeyValueTextsBecomeArguments) {
    // The key ends at the first equals sign, so Launch_Map=a=b is taken with the value a=b. An
    // empty key, a key with a space, a text without an equals sign and a value with a line break
    // are refused.
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {{"Game.Mod=tesk", true}, {"Launch_Map=a=b", true}, {"", false},      {"=x", false},
                 {"no equals", false},    {"bad key=1", false},     {"K=a\nb", false}};
    for (const Case& c : cases) EXPECT_EQ(LaunchArgumentFromEnvironment(c.value).has_value(), c.taken) << c.value;
}

class OverlayTest : public AppLayerTest {
protected:
    // Members are built before SetUp runs, so the language override is not in force yet; the texts
    // are therefore picked by an explicit language.
    ViewController controller_{SetupTextTables::TextsFor("en")};
};

TEST_F(OverlayTest, ButtonsFollowTheStateAndTheSecondaryAction) {
    controller_.View();
    int primary = 0;
    // In state 2 the primary callback brings no button, so the card has none at first. The second
    // call adds a secondary callback, and that alone brings one.
    SetupStatus importing(2, "t", "m", {}, {});
    controller_.ShowOverlay(
        importing, [&] { ++primary; }, nullptr);
    const std::shared_ptr<UiView> card = controller_.OverlayView();
    // Goes from the card to its first subview, from there to the first subview again, and takes
    // the last arranged view as the button stack. The casts are unchecked, so a change to the
    // nesting of the card has to be followed here.
    auto findButtons = [](const UiView& card) {
        const auto& scroll = card.Subviews().front();
        const auto& content = static_cast<const UiStackView&>(*scroll->Subviews().front());
        return static_cast<const UiStackView*>(content.ArrangedSubviews().back().get());
    };
    EXPECT_TRUE(findButtons(*card)->ArrangedSubviews().empty());
    EXPECT_TRUE(findButtons(*card)->Constraints().empty()) << "no height constraint without buttons";

    controller_.ShowOverlay(
        importing, [&] { ++primary; }, [] {});
    // The test still holds the first card through its shared pointer, so it can be asked for its
    // superview after it was replaced.
    EXPECT_EQ(card->Superview(), nullptr) << "the first card is removed";
    const UiStackView* buttons = findButtons(*controller_.OverlayView());
    ASSERT_EQ(buttons->ArrangedSubviews().size(), 1u);
    EXPECT_EQ(static_cast<const UiButton&>(*buttons->ArrangedSubviews()[0]).Title,
              controller_.Texts().SecondaryActionLabel);

    // State 1 is the opposite case: the primary button is there without a secondary callback.
    SetupStatus missing(1, "t", "m", {}, {true, false, false, false, false, true});
    controller_.ShowOverlay(
        missing, [&] { ++primary; }, nullptr);
    buttons = findButtons(*controller_.OverlayView());
    ASSERT_EQ(buttons->ArrangedSubviews().size(), 1u);
    // The tap shows that the button runs the callback that was passed in. The count was still 0,
    // as the two earlier cards had no primary button to tap.
    static_cast<const UiButton&>(*buttons->ArrangedSubviews()[0]).SendTouchUpInside();
    EXPECT_EQ(primary, 1);
    ASSERT_EQ(buttons->Constraints().size(), 1u);
    EXPECT_EQ(buttons->Constraints()[0].Constant, 58.0);
    EXPECT_TRUE(controller_.StatusLabel()->Hidden);
}

TEST_F(OverlayTest, TextLookups) {
    const SetupTexts& texts = controller_.Texts();
    EXPECT_EQ(SetupTextTables::TitleFor(texts, 5), texts.FailedTitle);
    EXPECT_EQ(SetupTextTables::TitleFor(texts, 3), texts.Text13);
    // Codes without a text of their own, here 9 and -1, fall back to ErrorText0, while 2 finds its
    // own entry.
    EXPECT_EQ(SetupTextTables::ErrorTextFor(texts, 9), texts.ErrorText0);
    EXPECT_EQ(SetupTextTables::ErrorTextFor(texts, -1), texts.ErrorText0);
    EXPECT_EQ(SetupTextTables::ErrorTextFor(texts, 2), texts.ErrorText2);
    EXPECT_NE(SetupTextTables::TextsFor("de")->FailedTitle, texts.FailedTitle);
    // Compares the pointers and not the texts: no language and fr lead to the very same table.
    EXPECT_EQ(SetupTextTables::TextsFor(std::nullopt), SetupTextTables::TextsFor("fr"));
    // A text that a table does not fill in is an empty string.
    EXPECT_EQ(SetupTexts().ErrorText7, "");
    EXPECT_THROW(ViewController(nullptr), ArgumentNullError);
}

} // namespace LaunchTests
} // namespace Veltor::iOS
