/*
 * Draws the indicator into recording fakes and checks which sprites and text come out, and where.
 * A test adds providers for participants of a ShareWorld, ticks a side's share if it wants a
 * countdown, and then lets the indicator draw from that world. The share settings are static, so
 * they are set before a ShareWorld is built and put back to their defaults afterwards. The choice
 * of image by relation is also checked on its own, without a renderer.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Palette/ProviderShareIndicator.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/Participants/ShareWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace ProviderShareIndicatorTests {

// Each image has a source X of its own, so a draw tells which it was.
constexpr const char* Images = "provider-share:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        frame: 0, 0, 4, 4\n"
                               "        ally: 10, 0, 4, 4\n"
                               "        neutral: 20, 0, 4, 4\n"
                               "        enemy: 30, 0, 4, 4\n";

class ProviderShareTest : public Veltor::Testing::RendererTest {
protected:
    // The base fixture and the renderer come first, then the images are loaded from the test's
    // content.
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        // A hold of 10 ticks is long enough for a test to tick a few times and still find the
        // countdown running.
        ShareWorld::shareConfig.HoldTicks = 10;
        face = &fonts.Add("bold");
    }
    // The static config would otherwise carry over into the next test. The cached graphics are
    // released before the base fixture is torn down.
    void TearDown() override {
        ShareWorld::shareConfig = ShareOfProvidersConfig();
        StaticGraphicsCache::ReleaseAll();
        RendererTest::TearDown();
    }
    Veltor::Testing::TestGraphicsContent content;
    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace* face = nullptr;
};

TEST_F(ProviderShareTest, ThreeProvidersSitAroundTheLeftEdgeInTheColoursOfTheirOwners) {
    // Each of the three providers has a different owner, or none, so no side can reach 100
    // percent. That leaves no leading holder and no countdown text.
    ShareWorld::shareConfig.Percent = 100;
    ShareWorld w;
    w.Provider(w.c);
    w.Provider(w.a);
    w.Provider(nullptr);
    ProviderShareIndicator indicator(w.world);
    indicator.Bounds = IntRect(200, 40, 10, 10);
    indicator.DrawPassA();
    EXPECT_TRUE(indicator.IsSetUp());
    EXPECT_TRUE(indicator.IsShown());
    // Two sprites for each provider, the frame and then the image of the relation, which is why
    // the loop reads at 2 * i and 2 * i + 1.
    ASSERT_EQ(draws.sprites.size(), 6u);
    // The providers stand 32 apart. Three such slots run from 152 to 248 and so are centred on the
    // indicator's left edge at 200.
    const float xs[] = {200 - 48, 200 - 16, 200 + 16};
    const int32_t relations[] = {30, 10, 20}; // enemy, ally (the viewer itself), no owner
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws.sprites[2 * i].Position.X, xs[i]) << i;
        EXPECT_EQ(draws.sprites[2 * i].Position.Y, 40);
        EXPECT_EQ(draws.sprites[2 * i].Source.X, 0) << "the frame first";
        EXPECT_EQ(draws.sprites[2 * i + 1].Position.X, xs[i]);
        EXPECT_EQ(draws.sprites[2 * i + 1].Source.X, relations[i]) << i;
    }
    EXPECT_EQ(indicator.LeadingHolder(), nullptr) << "no side holds every provider";
    EXPECT_TRUE(face->draws.empty());
}

TEST_F(ProviderShareTest, TheCountdownOfTheLeadingSideNamesItsSideForTheViewer) {
    // Settings and translations are shared by the whole process, so the settings are reset both
    // before and after this test.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    const ::Veltor::Testing::MemoryFileSystem lines{{"share.ftl", "provider-share-countdown = { $side } { $time }\n"
                                                                  "provider-share-own-side = Ours\n"
                                                                  "provider-share-other-side = Theirs\n"}};
    const std::vector<std::string> manifest = {"share.ftl"};
    Localization::Shared().Initialize("en", manifest, lines);
    ShareWorld::shareConfig.Percent = 67; // two of three providers
    // The viewer is participant a in both rounds. Only the leading side changes, and with it the
    // word in the text.
    for (bool ours : {true, false}) {
        face->draws.clear();
        ShareWorld w;
        ParticipantObject* side = ours ? w.a : w.c;
        w.Provider(side);
        w.Provider(side);
        w.Provider(ours ? w.c : w.a);
        // Three ticks are fewer than the 10 of the hold, so the side leads but has not finished.
        for (int i = 0; i < 3; ++i) ShareWorld::Share(side).Tick(*side->ParticipantEntity());
        ProviderShareIndicator indicator(w.world);
        indicator.Bounds = IntRect(200, 40, 10, 10);
        ASSERT_EQ(indicator.LeadingHolder(), &ShareWorld::Share(side));
        indicator.DrawPassA();
        ASSERT_EQ(face->draws.size(), 1u);
        const UiTesting::TextDraw& text = face->draws[0];
        // The expected time is taken from the share itself, so the test does not depend on how
        // many ticks are left.
        const std::string clock = FormatTicksAsClock(ShareWorld::Share(side).Countdown(), w.world.Timestep());
        EXPECT_EQ(text.Text, std::string(ours ? "Ours " : "Theirs ") + clock);
        // The text is centred on the left edge, half of its measured width to either side, and
        // stands 33 below the top.
        EXPECT_EQ(text.X, 200 - face->Measure(text.Text).X / 2);
        EXPECT_EQ(text.Y, 40 + 33);
        EXPECT_EQ(text.Colour, ArgbColor(0xFFFFFFFFu));
        EXPECT_EQ(text.Dark, ArgbColor(0xFF000000u));
    }
    ResetSettingsForTesting();
}

TEST_F(ProviderShareTest, WithoutProvidersTheIndicatorHidesItselfOnItsFirstDraw) {
    ShareWorld w;
    ProviderShareIndicator indicator(w.world);
    // The providers are looked for at the first draw, not on construction, so the indicator still
    // counts as shown here.
    EXPECT_TRUE(indicator.IsShown());
    indicator.DrawPassA();
    EXPECT_TRUE(indicator.IsSetUp());
    EXPECT_FALSE(indicator.IsShown());
    EXPECT_TRUE(draws.sprites.empty());
}

TEST(ProviderShareRelationTest, TheOwnersRelationPicksTheImage) {
    ShareWorld w;
    // The owner comes first and the viewer second. A missing owner is a valid input and gives the
    // neutral image.
    EXPECT_EQ(ProviderShareIndicator::RelationImage(w.b, w.a), ProviderShareIndicator::AllyImage);
    EXPECT_EQ(ProviderShareIndicator::RelationImage(w.c, w.a), ProviderShareIndicator::EnemyImage);
    EXPECT_EQ(ProviderShareIndicator::RelationImage(nullptr, w.a), ProviderShareIndicator::NeutralImage);
}

} // namespace ProviderShareIndicatorTests
} // namespace Veltor::Common::Testing
