// The components that switch what an entity's body shows from its state
// or its events: the percentage list, the facing pairs, the
// resting-on-terrain sequences, the one-shot and firing overlays and the
// activity sequence.

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressSource.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequence.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequenceConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePair.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePairConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequence.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequenceConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequence.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequenceConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverride.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverrideConfig.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Veltor::Testing::FactoryConfig;
using Veltor::Testing::Makes;
using Veltor::Testing::SpriteOverlayWorld;

// A progress source whose amount a test sets by hand. Neither number is limited here, so a test
// can push the amount past the total and see how the reader copes.
class SwitchTestProgress final : public Object, public Common::ProgressSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SwitchTestProgress>("SwitchTestProgress").Interface<Common::ProgressSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t ProgressAmount() const override { return amount; }
    int32_t ProgressTotal() const override { return total; }

    int32_t amount = 0;
    // With a total of 100 the amount reads directly as a percentage.
    int32_t total = 100;
};

// Reports movement from a plain flag, so a test can stop and start the unit without changing its
// position.
class SwitchTestMover final : public Object, public Common::MovingStateSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SwitchTestMover>("SwitchTestMover").Interface<Common::MovingStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsMovingNow() const noexcept override { return moving; }

    bool moving = false;
};

// Finds the first component that casts to T and throws if there is none. The reference is good
// only while the entity lives.
template <class T>
T& Part(const SimEntity& entity) {
    for (const auto& component : entity.Components())
        if (T* part = TypeCast<T>(component.get())) return *part;
    throw std::runtime_error("no such part");
}

// The common start for these tests: a world without the model frame and a body config at its
// defaults. The body is not added here, because some tests bring a component that is a body
// itself; the others put it into the parts before Start().
struct SwitchWorld {
    SwitchWorld() { w.withFrame = false; }
    std::shared_ptr<SimEntity> Start() {
        w.Start();
        return w.Unit();
    }
    SpriteOverlayWorld w;
    std::shared_ptr<Common::BodyAnimationConfig> body = std::make_shared<Common::BodyAnimationConfig>();
};

// The index is percent * (count - 1) / 100 rounded down, so the last entry is reached only at 100.
// With four entries 33 gives 99 / 100 = 0, 34 gives 102 / 100 = 1 and 99 gives 297 / 100 = 2.
// Percentages outside 0 to 100 are held to the first or last entry, and a single entry is always
// index 0.
TEST(PercentSequence, IndexSpreadsTheListOverTheRangeAndClampsOutsideIt) {
    struct Case {
        int32_t percent, count, index;
    };
    for (const Case& c : std::vector<Case>{{0, 4, 0},
                                           {33, 4, 0},
                                           {34, 4, 1},
                                           {50, 4, 1},
                                           {99, 4, 2},
                                           {100, 4, 3},
                                           {100, 1, 0},
                                           {150, 4, 3},
                                           {-20, 4, 0}}) {
        EXPECT_EQ(PercentSequence::IndexFor(c.percent, c.count), c.index) << c.percent << " of " << c.count;
    }
}

TEST(PercentSequence, FollowsTheProgressAndDoesNothingWithoutASourceOrList) {
    for (const bool withSource : {true, false}) {
        SCOPED_TRACE(withSource ? "with a source" : "without a source");
        SwitchWorld d;
        auto percent = std::make_shared<PercentSequenceConfig>();
        percent->Sequences = {"stand1", "stand2", "build"};
        if (withSource) d.w.parts.push_back(std::make_shared<FactoryConfig>(Makes<SwitchTestProgress>()));
        d.w.parts.push_back(d.body);
        d.w.parts.push_back(percent);
        std::shared_ptr<SimEntity> unit = d.Start();
        auto& body = Part<Common::BodyAnimation>(*unit);
        auto& sequence = Part<PercentSequence>(*unit);
        // The first tick already applies the amount of 0, which picks "stand1"; without a source
        // the body keeps its default.
        sequence.Tick(*unit);
        if (!withSource) {
            EXPECT_EQ(body.CurrentSequenceName(), "idle");
            continue;
        }
        EXPECT_EQ(body.CurrentSequenceName(), "stand1");
        auto& progress = Part<SwitchTestProgress>(*unit);
        // Three entries at 50 percent give 50 * 2 / 100 = 1, the middle one.
        progress.amount = 50;
        sequence.Tick(*unit);
        EXPECT_EQ(body.CurrentSequenceName(), "stand2");
        progress.amount = 250; // past the total: the last entry, no index error
        sequence.Tick(*unit);
        EXPECT_EQ(body.CurrentSequenceName(), "build");
    }

    // Here the source is present but the list is empty, so there is no entry to pick and the body
    // must stay on its default.
    SwitchWorld empty;
    empty.w.parts = {std::make_shared<FactoryConfig>(Makes<SwitchTestProgress>()), empty.body,
                     std::make_shared<PercentSequenceConfig>()};
    std::shared_ptr<SimEntity> unit = empty.Start();
    Part<PercentSequence>(*unit).Tick(*unit);
    EXPECT_EQ(Part<Common::BodyAnimation>(*unit).CurrentSequenceName(), "idle");
}

// One component drives two animations from the facing: the primary one as the entity's body and a
// secondary one drawn with its own depth. Angles up to 512 take the low pair and those from 513
// the high pair.
TEST(FacingSequencePair, TheHighPairStartsAt513AndTheSecondarySitsBehind) {
    SwitchWorld d;
    auto pair = std::make_shared<FacingSequencePairConfig>();
    pair->PrimaryLow = "shoot-left";
    pair->PrimaryHigh = "shoot-right";
    pair->SecondaryLow = "stand1";
    pair->SecondaryHigh = "stand2";
    d.w.parts.push_back(pair);
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& facing = Part<FacingSequencePair>(*unit);
    const auto& entries = unit->Get<Common::SpriteBody>().Animations();
    ASSERT_EQ(entries.size(), 2u);
    // The body's own animation first, the secondary one after it.
    EXPECT_EQ(entries[1].Placed->ZOffset()(Int3Position{}), FacingSequencePair::SecondaryDepth);
    // Pinned as a number as well, since the check above compares against the constant and would
    // pass whatever its value.
    EXPECT_EQ(FacingSequencePair::SecondaryDepth, -87);

    struct Case {
        int32_t angle;
        const char* primary;
        const char* secondary;
    };
    // 512 and 513 stand on either side of the switch. The final 100 comes after two high angles,
    // so it also checks that the component goes back to the low pair.
    for (const Case& c : std::vector<Case>{{0, "shoot-left", "stand1"},
                                           {512, "shoot-left", "stand1"},
                                           {513, "shoot-right", "stand2"},
                                           {1023, "shoot-right", "stand2"},
                                           {100, "shoot-left", "stand1"}}) {
        SCOPED_TRACE(c.angle);
        // The facing is set first because Tick takes the angle from the unit; PairFor below is
        // given the same angle and must agree with what Tick chose.
        d.w.Facer(*unit).facing = TurnAngle(c.angle);
        facing.Tick(*unit);
        EXPECT_EQ(facing.CurrentSequenceName(), c.primary);
        const auto [primary, secondary] = facing.PairFor(TurnAngle(c.angle));
        EXPECT_EQ(primary, c.primary);
        EXPECT_EQ(secondary, c.secondary);
        ASSERT_NE(facing.Secondary().CurrentSequence(), nullptr);
        // Both "stand1" and "stand2" are two frames long, so the same length holds for every case.
        EXPECT_EQ(facing.Secondary().SequenceLength(), 2);
    }
}

TEST(FacingSequencePair, AMissingMatchedBodyIsAnArgumentError) {
    SwitchWorld d;
    auto pair = std::make_shared<FacingSequencePairConfig>();
    pair->Body = "turret";
    d.w.parts.push_back(pair);
    // Starting the world stands outside the check and has to succeed; the missing body shows up
    // only when the unit is made.
    d.w.Start();
    EXPECT_ANY_THROW(d.w.Unit());
}

// A unit on the ground with a mover, a body and the terrain condition under test. Each stage gets
// its own sequence name, so the body's current name tells which one is playing. The unit is made
// in the constructor, so the terrain list must be given there.
struct RestingWorld {
    explicit RestingWorld(std::set<std::string> terrain) {
        condition->TerrainTypes = std::move(terrain);
        condition->ActiveSequence = "make";
        condition->ExtraSequence = "lights";
        condition->InactiveSequence = "shoot";
        // The list is assigned as a whole, with the mover and the body placed ahead of the
        // component that depends on them.
        d.w.parts = {std::make_shared<FactoryConfig>(Makes<SwitchTestMover>()), d.body, condition};
        unit = d.Start();
    }
    ConditionSequence& Sequence() { return Part<ConditionSequence>(*unit); }
    Common::BodyAnimation& Body() { return Part<Common::BodyAnimation>(*unit); }
    // Advances the sprites before the condition, so a sequence that ends in this step has already
    // passed to its successor when the condition is looked at. The condition therefore acts on the
    // body's state of the same step, and a sequence it starts gets its first sprite tick in the
    // next one.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            d.w.TickSprites(*unit);
            Sequence().Tick(*unit);
        }
    }

    SwitchWorld d;
    std::shared_ptr<ConditionSequenceConfig> condition = std::make_shared<ConditionSequenceConfig>();
    std::shared_ptr<SimEntity> unit;
};

TEST(ConditionSequence, RestingOnAListedTerrainPlaysTheActiveThenTheExtraSequence) {
    RestingWorld r({"Grass"});
    r.Tick();
    EXPECT_TRUE(r.Sequence().Active());
    EXPECT_EQ(r.Body().CurrentSequenceName(), "make");
    // Ten ticks leave time to spare, and the name still being "lights" at the end shows that the
    // condition, true on every tick, does not restart "make".
    r.Tick(10); // "make" has three frames
    EXPECT_EQ(r.Body().CurrentSequenceName(), "lights");

    // Lifted off the ground: the inactive sequence once, then the default.
    r.d.w.Spot(*r.unit).at = Int3Position(1536, 1536, 256);
    r.Tick();
    EXPECT_FALSE(r.Sequence().Active());
    EXPECT_EQ(r.Body().CurrentSequenceName(), "shoot");
    // The condition stays false for all ten ticks, yet "shoot" must play just once and then give
    // way to the default.
    r.Tick(10);
    EXPECT_EQ(r.Body().CurrentSequenceName(), "idle");
}

TEST(ConditionSequence, MovingOrAnUnlistedTerrainKeepsItInactive) {
    // The unit stands on "Grass", as the other worlds show, so a list with only "Water" never
    // matches. The body also stays on "idle": the inactive sequence belongs to leaving the active
    // state, not to never having been in it.
    RestingWorld water({"Water"});
    water.Tick();
    EXPECT_FALSE(water.Sequence().Active());
    EXPECT_EQ(water.Body().CurrentSequenceName(), "idle");

    RestingWorld moving({"Grass"});
    // The terrain matches here, so movement alone holds the condition back, and clearing the flag
    // lets the very next tick turn it active.
    Part<SwitchTestMover>(*moving.unit).moving = true;
    moving.Tick();
    EXPECT_FALSE(moving.Sequence().Active());
    Part<SwitchTestMover>(*moving.unit).moving = false;
    moving.Tick();
    EXPECT_TRUE(moving.Sequence().Active());
}

// The overlay follows one-shot sequences: it shows when the image has a sequence with the suffixed
// name and hides again when that has run out.
TEST(OverlayAnimation, AOneShotWithAnOverlaySequenceShowsItUntilItEnds) {
    SwitchWorld d;
    auto overlay = std::make_shared<OverlayAnimationConfig>();
    overlay->SequenceSuffix = "left";
    d.w.parts.push_back(overlay);
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& body = Part<OverlayAnimation>(*unit);
    // The name is the played sequence, a hyphen and the suffix. The function only builds it;
    // whether the image has such a sequence is decided when one is played.
    EXPECT_EQ(body.OverlayNameFor("shoot"), "shoot-left");
    EXPECT_FALSE(body.OverlayVisible());

    body.PlayOnceThen(*unit, "make", {}); // no "make-left"
    EXPECT_FALSE(body.OverlayVisible());
    body.PlayOnceThen(*unit, "shoot", {});
    EXPECT_TRUE(body.OverlayVisible());
    d.w.TickSprites(*unit, 5);
    EXPECT_FALSE(body.OverlayVisible());
}

// A shot picks one of eight directions, each 128 wide on a circle of 1024 and centred on its
// multiple of 128, and plays the sequence named by the prefix and that number.
TEST(EventOverlayAnimation, AShotFlashesTheSequenceOfItsDirection) {
    struct Case {
        int32_t angle, direction;
    };
    // Half a step is added before dividing: 63 gives 127 / 128 = 0 and 64 gives 128 / 128 = 1. At
    // 960 the result is 1024 / 128 = 8, which must wrap round to 0.
    for (const Case& c : std::vector<Case>{{0, 0}, {63, 0}, {64, 1}, {128, 1}, {512, 4}, {960, 0}, {1023, 0}})
        EXPECT_EQ(EventOverlayAnimation::DirectionOf(TurnAngle(c.angle)), c.direction) << c.angle;

    SwitchWorld d;
    auto flash = std::make_shared<EventOverlayAnimationConfig>();
    flash->SequencePrefix = "stand";
    d.w.parts.push_back(flash);
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& overlay = Part<EventOverlayAnimation>(*unit);
    Common::BarrelPose barrel;
    // Direction 0 has no "stand0": nothing shows.
    overlay.ShotComing(overlay.ShotDirection(barrel));
    EXPECT_FALSE(overlay.Visible());

    d.w.Facer(*unit).facing = TurnAngle(100);
    barrel.Yaw = TurnAngle(28);
    // The barrel's yaw is added to the unit's facing: 100 + 28 = 128, the middle of direction 1,
    // hence "stand1" below.
    EXPECT_EQ(overlay.ShotDirection(barrel), TurnAngle(128));
    overlay.ShotComing(overlay.ShotDirection(barrel));
    EXPECT_TRUE(overlay.Visible());
    EXPECT_EQ(overlay.SequenceFor(TurnAngle(128)), "stand1");
    // The shot leaving must not hide or cut short the flash, even when given another angle; it
    // goes once its sequence has run out.
    overlay.ShotLeft(TurnAngle(256));
    EXPECT_TRUE(overlay.Visible());
    d.w.TickSprites(*unit, 4);
    EXPECT_FALSE(overlay.Visible());
}

// A value of -1 means that the count comes from the sequence shown, here the 32 facings of
// "turret". Zero is a real value and is passed on as it is, so it must not be treated as unset.
TEST(ValueOverride, TheModelFrameTakesTheValueOrTheShownSequencesFacings) {
    struct Case {
        int32_t value, count;
    };
    for (const Case& c : std::vector<Case>{{-1, 32}, {16, 16}, {0, 0}}) {
        SCOPED_TRACE(c.value);
        Veltor::Testing::SpriteOverlayWorld w; // with the 8-facing model frame
        auto body = std::make_shared<ValueOverrideConfig>();
        body->Sequence = "turret";
        body->Value = c.value;
        w.parts.push_back(body);
        w.Start();
        std::shared_ptr<SimEntity> unit = w.Unit();
        EXPECT_EQ(Part<ValueOverride>(*unit).Count(), c.count);
        // The model frame has 8 facings of its own, a number in none of the cases, so a match
        // shows that the body's count won.
        EXPECT_EQ(unit->Get<Common::ModelFrameView>().FacingCount(), c.count);
    }
}

TEST(NotifySequence, AnActivityBeginningPlaysTheSequenceOnceThenTheDefault) {
    SwitchWorld d;
    auto notify = std::make_shared<NotifySequenceConfig>();
    notify->Sequence = "make";
    d.w.parts = {d.body, notify};
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& body = Part<Common::BodyAnimation>(*unit);
    auto& sequence = Part<NotifySequence>(*unit);
    // A step of an activity is not its beginning, so the body must stay as it is.
    sequence.Step(*unit, nullptr);
    EXPECT_EQ(body.CurrentSequenceName(), "idle");
    // The null activity is enough: the component reacts to the notice itself. Five ticks later the
    // one-shot is over and the body is back on its default.
    sequence.Began(*unit, nullptr);
    EXPECT_EQ(body.CurrentSequenceName(), "make");
    d.w.TickSprites(*unit, 5);
    EXPECT_EQ(body.CurrentSequenceName(), "idle");
}

} // namespace
} // namespace Veltor::Tesk::Testing
