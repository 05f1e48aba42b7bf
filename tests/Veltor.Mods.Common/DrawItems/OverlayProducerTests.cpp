/*
 * Checks the producers that turn a source's current state into overlay items: range circles,
 * nested range circles, a sweep circle and isometric brackets. The fakes expose their state as
 * public fields, so a test can switch off one condition and look for an empty result. Items() does
 * the work when it is called, and the tests cast what it returns to the concrete item type to read
 * radius, position, angle or outline. Sources are declared before the producers that read them and
 * outlive the calls to Items().
 */
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/DrawItems/SweepCircleItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/IsometricBracketsProducer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/SweepCircleProducer.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace OverlayProducerTests {

class FakeRanged final : public RangeCircleSource {
public:
    explicit FakeRanged(Int3Position centre) : centre_(centre) {}
    bool Enabled() const override { return enabled; }
    bool OwnerVisible() const override { return visible; }
    Int3Position Centre() const override { return centre_; }
    std::optional<int32_t> Range() const override { return range; }

    bool enabled = true;
    bool visible = true;
    // An empty optional means the entity has no range, which is tested apart from being disabled
    // or hidden.
    std::optional<int32_t> range = 2048;

private:
    Int3Position centre_;
};

class FakeRadar final : public SweepCircleSource {
public:
    bool OwnerVisible() const override { return visible; }
    Int3Position Centre() const override { return {5, 6, 7}; }
    TurnAngle Angle() const override { return TurnAngle(300); }
    std::vector<int32_t> ArmamentRanges() const override { return ranges; }

    bool visible = true;
    // The longest range sits in the middle, so taking the first or the last entry would fail the
    // test.
    std::vector<int32_t> ranges{1024, 4096, 2048};
};

TEST(OverlayProducerTest, ARangeCircleNeedsAnEnabledVisibleEntityWithARange) {
    RangeCircleStyle style;
    style.Width = 2.0f;
    FakeRanged ranged({10, 20, 30});
    auto items = std::make_shared<RangeCircleProducer>(ranged, style)->Items();
    ASSERT_EQ(items.size(), 1u);
    auto circle = std::dynamic_pointer_cast<const RangeCircleItem>(items[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 2048);
    EXPECT_EQ(circle->Position(), (Int3Position{10, 20, 30}));

    struct Case {
        const char* What;
        void (*Change)(FakeRanged&);
    };
    // Each case starts from a fresh fake that would yield a circle, so its single change alone
    // explains the empty result. The lambdas capture nothing, which lets them convert to the plain
    // function pointer in Case.
    for (Case c : {Case{"disabled", [](FakeRanged& r) { r.enabled = false; }},
                   Case{"owner not visible", [](FakeRanged& r) { r.visible = false; }},
                   Case{"no range", [](FakeRanged& r) { r.range.reset(); }}}) {
        FakeRanged changed({0, 0, 0});
        c.Change(changed);
        EXPECT_TRUE(std::make_shared<RangeCircleProducer>(changed, style)->Items().empty()) << c.What;
    }
}

TEST(OverlayProducerTest, NestedCirclesFollowTheListAndSkipHiddenOwners) {
    // The X coordinate identifies each source in the results; the two that are skipped sit between
    // the two that are kept.
    FakeRanged a({1, 0, 0}), hidden({2, 0, 0}), disabled({3, 0, 0}), b({4, 0, 0});
    hidden.visible = false;
    disabled.enabled = false;
    auto producer = std::make_shared<NestedRangeCircleProducer>(
        std::vector<const RangeCircleSource*>{&a, &hidden, &disabled, &b}, RangeCircleStyle{});
    auto items = producer->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Position().X, 1);
    EXPECT_EQ(items[1]->Position().X, 4);
    EXPECT_EQ(producer->Items().size(), 2u) << "a copy walks the list again";
    // A null entry is an error, not one more source to skip.
    EXPECT_THROW(
        std::make_shared<NestedRangeCircleProducer>(std::vector<const RangeCircleSource*>{nullptr}, RangeCircleStyle{})
            ->Items(),
        NullReferenceError);
}

TEST(OverlayProducerTest, TheSweepTakesTheLongestArmamentOnItsOwnLayer) {
    FakeRadar radar;
    SweepCircleStyle style;
    style.Layer = 2;
    // The last argument is the layer being drawn; it has to equal the style's layer for the sweep
    // to appear.
    auto items = std::make_shared<SweepCircleProducer>(radar, style, 2)->Items();
    ASSERT_EQ(items.size(), 1u);
    auto sweep = std::dynamic_pointer_cast<const SweepCircleItem>(items[0]);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Radius(), 4096);
    EXPECT_EQ(sweep->Angle(), TurnAngle(300));
    EXPECT_EQ(sweep->ZOffset(), 0);

    EXPECT_TRUE(std::make_shared<SweepCircleProducer>(radar, style, 1)->Items().empty()) << "another layer";
    radar.visible = false;
    EXPECT_TRUE(std::make_shared<SweepCircleProducer>(radar, style, 2)->Items().empty()) << "hidden owner";
    // Visibility is restored first, otherwise the hidden owner would still explain the empty
    // results below.
    radar.visible = true;
    // The longest of these is 0, which does not count as a range. The empty list further down is a
    // separate case, as it has no longest entry at all.
    radar.ranges = {0, -5};
    EXPECT_TRUE(std::make_shared<SweepCircleProducer>(radar, style, 2)->Items().empty()) << "no range";
    radar.ranges.clear();
    EXPECT_TRUE(std::make_shared<SweepCircleProducer>(radar, style, 2)->Items().empty()) << "no armament";
}

TEST(OverlayProducerTest, IsometricBracketsAskForTheOutlineWhenWalked) {
    int32_t asked = 0;
    // The callback counts its calls through a reference to the local counter, so the counter must
    // outlive the producer's use of it.
    auto producer = std::make_shared<IsometricBracketsProducer>(
        [&] {
            ++asked;
            return std::vector<Int2Pair>(6, Int2Pair{1, 2});
        },
        Int3Position{3, 4, 5}, ArgbColor(0xFF00FF00u));
    // Building the producer must not ask for the outline; the single call comes from Items().
    EXPECT_EQ(asked, 0);
    auto items = producer->Items();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(items.size(), 1u);
    auto brackets = std::dynamic_pointer_cast<const IsometricBracketsItem>(items[0]);
    ASSERT_NE(brackets, nullptr);
    EXPECT_EQ(brackets->Outline().size(), 6u);
    EXPECT_EQ(brackets->Position(), (Int3Position{3, 4, 5}));
    EXPECT_EQ(brackets->Colour(), ArgbColor(0xFF00FF00u));
}

} // namespace OverlayProducerTests
} // namespace Veltor::Common
