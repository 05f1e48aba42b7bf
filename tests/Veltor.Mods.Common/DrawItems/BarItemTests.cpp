/*
 * Compares the exact drawing calls of the flat and isometric status bars, and of the two kinds of
 * selection bracket, with calls worked out by hand. A fake subject supplies health and value bars,
 * an item draws it into two recorders, and the tests inspect the screen recorder while requiring
 * the world recorder to stay empty. The order of the recorded calls matters throughout, because
 * many checks pick a call by its index. Moved copies are checked separately for the flags,
 * position or outline they must carry over.
 */
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBarsItem.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace BarItemTests {

using Testing::DrawCall;

// Its answers come from public fields, so a test can alter the subject between two draws. The bar
// items read it when they draw and not when they are built, which means the subject has to outlive
// the item.
class FakeSubject final : public BarsSubject {
public:
    bool InWorld() const override { return inWorld; }
    bool IsDead() const override { return dead; }
    Int3Position CenterPosition() const override { return {7, 8, 9}; }
    std::optional<HealthReading> Health() const override { return health; }
    std::vector<ValueBar> ValueBars() const override { return bars; }

    bool inWorld = true;
    bool dead = false;
    // The subject is alive, with actual and displayed hit points both 50 out of 100 and damage
    // state 1. As the two amounts agree, no recently lost part is drawn until a test raises
    // DisplayedHitPoints.
    std::optional<HealthReading> health = HealthReading{false, 50, 50, 100, 1};
    std::vector<ValueBar> bars;
};

constexpr ArgbColor Gold{0xFFFFD700u};

// Expected calls are built with one colour at both ends, so an accidental gradient would fail the
// comparison.
DrawCall Line(Float3Vector a, Float3Vector b, ArgbColor c) { return {"line", {a, b}, 1.0f, c, c}; }
DrawCall Quad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) {
    return {"quad", {a, b, c, d}, 0, colour, colour};
}

struct BarItemTest : ::testing::Test {
    // Clears the earlier calls first, so indices count from this draw alone. The result is a copy
    // and survives the next draw, whereas screen.calls is overwritten by it.
    std::vector<DrawCall> Drawn(const OverlayDrawItem& item) {
        screen.calls.clear();
        item.Draw(view, world, screen);
        EXPECT_TRUE(world.calls.empty());
        return screen.calls;
    }

    FakeSubject entity;
    Veltor::Testing::PlainDrawView view;
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(BarItemTest, AFlatBarIsABackgroundAndAFillThreeLinesEach) {
    for (float fraction : {0.0f, 0.25f, 1.0f}) {
        screen.calls.clear();
        EntityBarsItem::DrawBar(screen, {10, 20, 0}, {50, 20, 0}, Gold, fraction);
        // The fill length is proportional: at 0.25 it ends at 10 + 40 * 0.25 = 20. At 0 the three
        // fill lines are still sent, with both ends at x = 10, so the number of calls does not
        // depend on the fraction.
        const float x = 10 + 40 * fraction;
        const ArgbColor dark = DarkenColour(Gold, false);
        // The three lines lie 4, 3 and 2 pixels above the given height of 20. The middle line has
        // the full colour and its two neighbours the darkened one.
        std::vector<DrawCall> expected{Line({10, 16, 0}, {50, 16, 0}, ArgbColor(0x801E1E1Eu)),
                                       Line({10, 17, 0}, {50, 17, 0}, ArgbColor(0x800A0A0Au)),
                                       Line({10, 18, 0}, {50, 18, 0}, ArgbColor(0x801E1E1Eu)),
                                       Line({10, 16, 0}, {x, 16, 0}, dark),
                                       Line({10, 17, 0}, {x, 17, 0}, Gold),
                                       Line({10, 18, 0}, {x, 18, 0}, dark)};
        EXPECT_EQ(screen.calls, expected) << fraction;
    }
}

TEST_F(BarItemTest, HealthShowsTheRecentlyLostPartOnlyWhileItIsShown) {
    // The bar is inset by one pixel on each side of the bounds: it runs from 9 + 1 = 10 to 9 + 42
    // - 1 = 50. Index 4 is the middle fill line, after three background lines and the first fill
    // line.
    EntityBarsItem bars(entity, {9, 30, 42, 10}, true, false);
    EXPECT_EQ(Drawn(bars).size(), 6u);
    EXPECT_EQ(screen.calls[4].Colour, DamageStateColour(1));
    EXPECT_EQ(screen.calls[4].Points[1].X, 30.0f) << "half of the way from 10 to 50";

    // The same item is drawn again after this change and must pick it up. The lost part then runs
    // from the actual 50% at x = 30 to the displayed 75% at x = 10 + 40 * 0.75 = 40.
    entity.health->DisplayedHitPoints = 75;
    auto calls = Drawn(bars);
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[6], Line({30, 26, 0}, {40, 26, 0}, ArgbColor(0xFF7F2200u)));
    EXPECT_EQ(calls[7].Colour, ArgbColor(0xFFFF4500u));

    struct Case {
        const char* What;
        void (*Change)(FakeSubject&);
    };
    for (Case c : {Case{"no health", [](FakeSubject& e) { e.health.reset(); }},
                   Case{"dead health", [](FakeSubject& e) { e.health->IsDead = true; }},
                   Case{"no maximum", [](FakeSubject& e) { e.health->MaxHitPoints = 0; }},
                   Case{"out of the world", [](FakeSubject& e) { e.inWorld = false; }},
                   Case{"dead entity", [](FakeSubject& e) { e.dead = true; }}}) {
        // Each case changes a fresh copy, so the conditions are tested one at a time and do not
        // build up.
        FakeSubject changed = entity;
        c.Change(changed);
        EXPECT_TRUE(Drawn(EntityBarsItem(changed, {9, 30, 42, 10}, true, true)).empty()) << c.What;
    }
}

TEST_F(BarItemTest, ShownValueBarsTakeSlotsFourPixelsApart) {
    // The last field of a value bar decides whether it is shown while empty, so the second bar is
    // dropped and the third stays. Three shown bars of six lines each make 18 calls.
    entity.bars = {{0.5f, Gold, false}, {0.0f, Gold, false}, {0.0f, Gold, true}, {1.0f, Gold, false}};
    auto calls = Drawn(EntityBarsItem(entity, {9, 30, 42, 10}, false, true));
    ASSERT_EQ(calls.size(), 18u) << "the empty bar that hides itself gives up its slot";
    // The first value bar starts one slot down, at 30 + 4, even though health is switched off
    // here. The - 4 is the distance from a slot's height to its first line.
    EXPECT_EQ(calls[0].Points[0].Y, 30.0f + 4 - 4);
    EXPECT_EQ(calls[6].Points[0].Y, 30.0f + 8 - 4);
    EXPECT_EQ(calls[9].Points[1].X, 10.0f) << "an empty bar's fill has no length";
    EXPECT_EQ(calls[12].Points[0].Y, 30.0f + 12 - 4);
}

TEST_F(BarItemTest, MovedBarsKeepTheirFlags) {
    auto bars = std::make_shared<EntityBarsItem>(entity, IntRect{9, 30, 42, 10}, true, true);
    EXPECT_EQ(bars->Position(), (Int3Position{7, 8, 9}));
    auto moved = std::dynamic_pointer_cast<const EntityBarsItem>(bars->OffsetBy({1, 1, 1}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{8, 9, 10}));
    EXPECT_TRUE(moved->ShowHealth());
    EXPECT_TRUE(moved->ShowValueBars());
    EXPECT_EQ(Drawn(*moved).size(), 6u);
    // The z offset is ignored, and the very same object comes back instead of a copy.
    EXPECT_EQ(bars->WithZOffset(5), bars->Self());
    // Without explicit flags both parts are off, so such an item has to be given them before it
    // shows a bar.
    EntityBarsItem placed(entity, {0, 0, 10, 10}, Int3Position{1, 2, 3});
    EXPECT_FALSE(placed.ShowHealth());
    EXPECT_FALSE(placed.ShowValueBars());

    auto iso = std::make_shared<IsometricBarsItem>(entity, std::vector<Int2Pair>{{112, 99}, {100, 105}}, true, false);
    auto isoMoved = std::dynamic_pointer_cast<const IsometricBarsItem>(iso->OffsetBy({1, 0, 0}));
    ASSERT_NE(isoMoved, nullptr);
    EXPECT_TRUE(isoMoved->ShowHealth());
    EXPECT_EQ(iso->WithZOffset(3)->ZOffset(), 0);
}

struct IsometricBarTest : BarItemTest {
    // The bar starts 5 pixels above outline point 1 and runs 12 pixels right.
    IsometricBarsItem Item() { return IsometricBarsItem(entity, {{112, 99}, {100, 105}}, false, false); }
    // s is the near top corner of the bar's left end. Adding u crosses the top face to its other
    // edge, and v is u plus 4 pixels down, the height of the side face.
    const Float3Vector s{100, 100, 0};
    const Float3Vector u{3, 1.5f, 0};
    const Float3Vector v{3, 5.5f, 0};
};

TEST_F(IsometricBarTest, AFullBarHasTicksEveryThreePixelsAndNoEmptyPart) {
    screen.calls.clear();
    Item().DrawBar(view, screen, Gold, 0, 1.0f, std::nullopt, std::nullopt);
    // The far end is 12 pixels right and 6 up from s, because the bar climbs one pixel for every
    // two across. That is also 5 pixels above outline point 0.
    const Float3Vector f{112, 94, 0};
    const ArgbColor side = DarkenColour(Gold, true);
    std::vector<DrawCall> expected{Quad(s + u, s + v, f + v, f + u, side),
                                   Quad(s, s + u, s + v, s + Float3Vector{0, 4, 0}, side),
                                   Quad(s, s + u, f + u, f, Gold)};
    // Each tick is two lines, one across the top and one down the side. The tick at 12 would
    // coincide with the end of the fill and is left out.
    for (float k : {3.0f, 6.0f, 9.0f}) {
        Float3Vector p = s + Float3Vector{k, -k / 2, 0};
        expected.push_back(Line(p, p + u, IsometricBarsItem::TopTick));
        expected.push_back(Line(p + u, p + v, IsometricBarsItem::SideTick));
    }
    EXPECT_EQ(screen.calls, expected);
}

TEST_F(IsometricBarTest, AnEmptyBarShowsItsLeftEndAndTheEmptyPart) {
    screen.calls.clear();
    Item().DrawBar(view, screen, Gold, 0, 0.0f, std::nullopt, std::nullopt);
    const Float3Vector e{112, 94, 0};
    // The five calls are the three fill quads, which are sent even at zero width, and the two
    // quads of the empty part. There are no ticks, and the left end at index 1 stays visible.
    ASSERT_EQ(screen.calls.size(), 5u);
    EXPECT_EQ(screen.calls[0].Points[0], screen.calls[0].Points[3]) << "the fill has no width";
    EXPECT_EQ(screen.calls[3], Quad(s + u, s + v, e + v, e + u, IsometricBarsItem::EmptySide));
    EXPECT_EQ(screen.calls[4], Quad(s, s + u, e + u, e, IsometricBarsItem::EmptyTop));
}

TEST_F(IsometricBarTest, LaterBarsStepDownTheSlopeAndHealthAddsTheLostPart) {
    entity.health->DisplayedHitPoints = 75;
    entity.bars = {{0.0f, Gold, true}, {0.0f, Gold, false}, {0.5f, Gold, false}};
    auto calls = Drawn(IsometricBarsItem(entity, {{112, 99}, {100, 105}}, true, true));
    // Health: 3 quads, a tick, the lost part's 2 quads, the empty part's 2.
    ASSERT_GE(calls.size(), 9u);
    // At 50% the fill is 6 pixels long and has one tick, at 3. Its two lines take indices 3 and 4,
    // which puts the lost part at 5 and 6. The empty part starts at 75%: 100 + 12 * 0.75 = 109
    // across and 100 - 4.5 = 95.5 down.
    EXPECT_EQ(calls[0].Colour, DarkenColour(DamageStateColour(1), true));
    EXPECT_EQ(calls[5].Colour, DarkenColour(IsometricBarsItem::LostHealth, true));
    EXPECT_EQ(calls[6].Colour, IsometricBarsItem::LostHealth);
    EXPECT_EQ(calls[7].Points[0], (Float3Vector{109, 95.5f, 0}) + u) << "the empty part starts at 75%";
    // Health takes 9 calls, the empty bar that stays shown takes 5, and the half-full bar takes 7:
    // three quads, one tick of two lines and two empty quads. Indices 10 and 15 are thus the left
    // ends of the two value bars.
    ASSERT_EQ(calls.size(), 9u + 5u + 7u);
    EXPECT_EQ(calls[10].Points[0], (Float3Vector{105, 102.5f, 0})) << "bar 1 is 5 right and 2.5 down";
    EXPECT_EQ(calls[15].Points[0], (Float3Vector{110, 105, 0})) << "the hidden empty bar takes no index";

    // The value bars are still set at this point, so a missing health reading suppresses them too
    // when health was requested.
    entity.health.reset();
    EXPECT_TRUE(Drawn(IsometricBarsItem(entity, {{112, 99}, {100, 105}}, true, true)).empty())
        << "health asked for and missing: nothing at all";
    EXPECT_TRUE(Drawn(IsometricBarsItem(entity, {{112, 99}}, false, true)).empty()) << "one outline point";
}

TEST_F(BarItemTest, BoxBracketsMarkTheFourCorners) {
    // The last two numbers are a width and a height, so the right edge is 10 + 30 = 40 and the
    // bottom edge 20 + 40 = 60. Each bracket has arms of 4 pixels, and the corners go clockwise
    // from the top left.
    auto calls = Drawn(BoxBracketsItem(Int3Position{}, {10, 20, 30, 40}, Gold));
    std::vector<DrawCall> expected{{"polyline", {{14, 20, 0}, {10, 20, 0}, {10, 24, 0}}, 1.0f, Gold, Gold, true},
                                   {"polyline", {{36, 20, 0}, {40, 20, 0}, {40, 24, 0}}, 1.0f, Gold, Gold, true},
                                   {"polyline", {{36, 60, 0}, {40, 60, 0}, {40, 56, 0}}, 1.0f, Gold, Gold, true},
                                   {"polyline", {{14, 60, 0}, {10, 60, 0}, {10, 56, 0}}, 1.0f, Gold, Gold, true}};
    EXPECT_EQ(calls, expected);
}

TEST_F(BarItemTest, IsometricBracketsMarkSixCorners) {
    // The corners are 10 pixels apart on one line, which makes the x of a call show the corner it
    // belongs to. Each corner gives two calls, so index 11 is the second call of corner 5.
    std::vector<Int2Pair> outline{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}};
    auto calls = Drawn(IsometricBracketsItem(Int3Position{}, outline, Gold));
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], (DrawCall{"polyline", {{-12, 6, 0}, {0, 0, 0}, {12, 6, 0}}, 1.0f, Gold, Gold, true}));
    EXPECT_EQ(calls[1], (DrawCall{"polyline", {{0, 0, 0}, {0, 13, 0}}, 1.0f, Gold, Gold, true}));
    EXPECT_EQ(calls[11], (DrawCall{"polyline", {{50, 0, 0}, {38, 6, 0}}, 1.0f, Gold, Gold, true}));
    // Five corners are too few, and the item then draws nothing instead of a partial outline.
    outline.pop_back();
    EXPECT_TRUE(Drawn(IsometricBracketsItem(Int3Position{}, outline, Gold)).empty());
    auto item = std::make_shared<IsometricBracketsItem>(Int3Position{1, 1, 1}, outline, Gold);
    auto moved = std::dynamic_pointer_cast<const IsometricBracketsItem>(item->OffsetBy({1, 2, 3}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{2, 3, 4}));
    // The outline is in screen pixels and is kept as it was; only the world position takes the
    // offset.
    EXPECT_EQ(moved->Outline(), outline);
}

} // namespace BarItemTests
} // namespace Veltor::Common
