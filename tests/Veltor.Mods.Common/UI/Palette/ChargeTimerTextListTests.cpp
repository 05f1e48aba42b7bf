/*
 * Checks the list that writes countdown lines for charge timers on screen. Tick() gathers the
 * lines from the world, choosing timers by relation and a colour by frame number, and DrawPassA()
 * then places them in the bounds. A test therefore changes the world first, ticks the list and
 * only then reads or draws its lines. TextListWorld supplies one timer the viewer may see and one
 * it may not, and the fixture supplies the settings and the localised line format.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerTextList.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace ChargeTimerTextListTests {

// The viewer's one ability charges for 2 ticks and shows its countdown to
// itself; "other-caster" carries a second ability (10 ticks) that only
// enemies see.
struct TextListWorld : ChargeWorld {
    TextListWorld() {
        ability->ChargeTicks = 2;
        // The viewer counts as its own ally here, so this setting shows the timer to its owner.
        ability->DisplayRelations = static_cast<int32_t>(ParticipantRelation::Ally);
        hidden->CommandName = "hidden";
        hidden->ChargeTicks = 10;
        hidden->DisplayRelations = static_cast<int32_t>(ParticipantRelation::Enemy);
        hidden->EvaluateDefaultConditions();
        w.AddDescriptor("other-caster", {hidden});
        Start();
        Caster();
        Make("other-caster", w.viewer);
        Tick();
    }
    std::shared_ptr<PlainAbilityConfig> hidden = std::make_shared<PlainAbilityConfig>();
};

// The countdown lines are localised texts.
class ChargeTimerTextListTest : public ::testing::Test {
protected:
    // Runs before a test body makes its TextListWorld, so the settings and the line text are ready
    // before the world exists.
    ChargeTimerTextListTest() {
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const ::Veltor::Testing::MemoryFileSystem lines{
            {"countdown.ftl", "charge-countdown = { $player }: { $ability } { $time }\n"}};
        const std::vector<std::string> manifest = {"countdown.ftl"};
        Localization::Shared().Initialize("en", manifest, lines);
    }
    ~ChargeTimerTextListTest() override { ResetSettingsForTesting(); }
};

TEST_F(ChargeTimerTextListTest, TheViewerSeesItsLinesAndAReadyTimerBlinksEveryTwentyFiveFrames) {
    TextListWorld t;
    // A colour other than white, so that the blink can be told from the normal colour.
    t.w.viewer->SetCurrentColour(ArgbColor(0xFF102030u));
    ChargeTimerTextList list(t.World());
    list.Tick();
    ASSERT_EQ(list.Lines().size(), 1u) << "the enemies-only timer stays out";
    EXPECT_EQ(list.Lines()[0].Text, PaletteQueries::CountdownLineOf(*t.Timer(), t.World().FrameNumber()).Text);
    EXPECT_EQ(list.Lines()[0].Colour, t.w.viewer->CurrentColour());

    // Three more ticks on top of the one in the constructor finish the charge of 2; a ready timer
    // is what blinks.
    t.Tick(3);
    ASSERT_TRUE(t.Timer()->IsReady());
    const ArgbColor white(0xFFFFFFFFu);
    struct Case {
        int32_t frame;
        bool white;
    };
    // The line is white when frame / 25 is odd: 24 gives 0, 25 and 49 give 1, 50 gives 2, 75 gives
    // 3. The frame is set by hand, and Tick() must run again to pick the colour up.
    for (const Case& c : {Case{24, false}, Case{25, true}, Case{49, true}, Case{50, false}, Case{75, true}}) {
        t.World().SetFrameNumber(c.frame);
        list.Tick();
        ASSERT_EQ(list.Lines().size(), 1u);
        EXPECT_EQ(list.Lines()[0].Colour == white, c.white) << c.frame;
    }
}

TEST_F(ChargeTimerTextListTest, LinesAreAlignedInTheBoundsAndStackInTheDirection) {
    TextListWorld t;
    // Changed while the world is running: the relations are read from the config when the list
    // ticks, so both timers now get a line.
    t.ability->DisplayRelations = 7;
    t.hidden->DisplayRelations = 7;
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("small-bold");
    ChargeTimerTextList list(t.World());
    list.Bounds = IntRect(10, 100, 200, 20);
    list.Tick();
    ASSERT_EQ(list.Lines().size(), 2u);
    const int32_t first = face.Measure(list.Lines()[0].Text).X;
    const int32_t second = face.Measure(list.Lines()[1].Text).X;
    struct Case {
        int32_t alignment, direction;
        float x0, x1, y1;
    };
    // The bounds run from x 10 to 210. Alignment 0 starts at the left edge, 1 halves the spare
    // width in whole pixels (a width of 31 gives 10 + 169 / 2 = 94), and 2 ends at the right edge.
    // The first line stays at y 100; the second is 15 further down or up, by the sign of the
    // direction.
    const Case cases[] = {{0, 1, 10, 10, 115},
                          {1, 1, 10.0f + (200 - first) / 2, 10.0f + (200 - second) / 2, 115},
                          {2, -1, 210.0f - first, 210.0f - second, 85}};
    for (const Case& c : cases) {
        face.draws.clear();
        list.Alignment = c.alignment;
        list.Direction = c.direction;
        list.DrawPassA();
        ASSERT_EQ(face.draws.size(), 2u);
        EXPECT_EQ(face.draws[0].X, c.x0) << c.alignment;
        EXPECT_EQ(face.draws[0].Y, 100);
        EXPECT_EQ(face.draws[1].X, c.x1) << c.alignment;
        EXPECT_EQ(face.draws[1].Y, c.y1) << c.alignment;
        EXPECT_EQ(face.draws[0].Kind, "outline");
        EXPECT_EQ(face.draws[0].Extra, 1);
        EXPECT_EQ(face.draws[0].Dark, ArgbColor(0xFF000000u));
    }
}

// Needs no localised text, so it uses no fixture. Googletest doesn't allow TEST and TEST_F in one
// suite, hence the separate suite name.
TEST(ChargeTimerTextListOutlineTest, TheOutlineStartsInTheLabelsColoursOfTheInterfaceValues) {
    TextListWorld t;
    EXPECT_EQ(ChargeTimerTextList(t.World()).ContrastColours(), std::make_pair(ArgbColor::Black, ArgbColor::White));
    Veltor::Testing::TestLayoutContent content(
        {}, nullptr, {{"values.yaml", "Labels:\n    LabelOutlineDark: 102030\n    LabelOutlineLight: A0B0C0\n"}});
    WidgetDefinitionIndex::Build(content);
    ChargeTimerTextList list(t.World());
    // Dropped before the colours are read: the list took them when it was constructed and doesn't
    // go back to the index. Six-digit values come out fully opaque.
    WidgetDefinitionIndex::Reset();
    EXPECT_EQ(list.ContrastColours(), std::make_pair(ArgbColor(0xFF102030u), ArgbColor(0xFFA0B0C0u)));
    // Bit 40 doesn't fit in 32 bits, so a narrower field would lose the value.
    list.SetExtraValue(int64_t{1} << 40);
    EXPECT_EQ(list.ExtraValue(), int64_t{1} << 40);
}

} // namespace ChargeTimerTextListTests
} // namespace Veltor::Common::Testing
