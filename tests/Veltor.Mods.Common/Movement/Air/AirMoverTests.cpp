/*
 * Checks how a flying mover turns height, configuration and pause into flags, speeds, movement
 * kinds and repulsion. The AirMover tests build a small world, add flyers and call the mover
 * directly, so ticks happen just where a test asks for them. The repulsion tests share
 * RepulsionWorld and change its configuration between calls to see the same mover answer
 * differently. Angles count 1024 to the full turn: 0 flies toward -Y, 256 toward -X and 768 toward
 * +X. The configuration tests at the end cover the climb angle and the choice of starting place
 * and facing.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"

#include "AirTestWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace AirMoverTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Find gives null for a flag without an entry, which counts as level 0, so callers need not tell a
// flag never granted from one taken back.
int32_t Level(const SimEntity& e, const std::string& flag) {
    const int32_t* level = e.FlagLevels().Find(flag);
    return level == nullptr ? 0 : *level;
}

// Returned as a part list because AddFlyer takes its extra components that way.
std::vector<std::unique_ptr<Object>> Modifier(int32_t percentage) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Testing::TestSpeedModifier>(percentage));
    return parts;
}

TEST(AirMover, AirborneAndCruisingFollowTheHeight) {
    AirTestWorld w;
    AirMoverConfig config;
    config.AirborneFlag = "airborne";
    config.CruisingFlag = "cruising";
    config.MinAirborneHeight = 10;
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 0));
    AirMover& mover = MoverOf(e);
    struct Case {
        int32_t height;
        bool airborne, cruising;
    };
    // The cases run in order on one flyer, so each also tests the change from the height before.
    // Airborne begins exactly at MinAirborneHeight (9 no, 10 yes), while cruising holds at 1280
    // alone and ends again at 1281. The closing 0 checks that the airborne flag is taken back on
    // the ground.
    for (const Case c : {Case{9, false, false}, Case{10, true, false}, Case{1279, true, false}, Case{1280, true, true},
                         Case{1281, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.height);
        mover.SetPosition(e, w.Above(PackedCell(4, 4), c.height));
        EXPECT_EQ(mover.Airborne(), c.airborne);
        EXPECT_EQ(mover.Cruising(), c.cruising);
        EXPECT_EQ(Level(e, "airborne"), c.airborne ? 1 : 0);
        EXPECT_EQ(Level(e, "cruising"), c.cruising ? 1 : 0);
        // A token is -1 exactly while its flag is not granted, so a token left over after landing
        // would fail here.
        EXPECT_EQ(mover.AirborneToken() != -1, c.airborne);
        EXPECT_EQ(mover.CruisingToken() != -1, c.cruising);
    }
    // Back to cruise height first: the loop ended on the ground, where removal would have no flags
    // to take back.
    mover.SetPosition(e, w.Above(PackedCell(4, 4), 1280));
    w.world->RemoveEntity(e);
    EXPECT_FALSE(mover.Airborne());
    EXPECT_FALSE(mover.Cruising());
    EXPECT_EQ(Level(e, "airborne"), 0);
    EXPECT_EQ(Level(e, "cruising"), 0);
    // Out of the world only the centre is stored.
    mover.SetPosition(e, w.Above(PackedCell(5, 5), 1280));
    EXPECT_FALSE(mover.Cruising());
    EXPECT_EQ(mover.CenterPosition(), w.Above(PackedCell(5, 5), 1280));
    // Entering the world evaluates the height stored meanwhile, so the flag returns without
    // another SetPosition.
    w.world->AddEntity(e);
    EXPECT_TRUE(mover.Cruising());
    EXPECT_EQ(Level(e, "cruising"), 1);
}

TEST(AirMover, SpeedsFollowModifiersAndPause) {
    struct Case {
        int32_t percentage, idleSpeed;
        bool paused;
        int32_t speed, idle, turn, idleTurn;
    };
    // An idle speed of -1 falls back to Speed. The percentage scales speeds and turns alike: 50
    // makes 40 into 20, idle 10 into 5 and turn 512 into 256. At 300 the speed reaches 120, but
    // the turn, 512 * 3 = 1536, stops at 1024. An idle speed of 0 also stops idle turning, while
    // normal turning keeps 512.
    for (const Case c : {Case{100, -1, false, 40, 40, 512, 512}, Case{50, 10, false, 20, 5, 256, 256},
                         Case{0, -1, false, 0, 0, 0, 0}, Case{300, -1, false, 120, 120, 1024, 1024},
                         Case{100, 0, false, 40, 0, 512, 0}, Case{100, -1, true, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.percentage << " " << c.idleSpeed << " " << c.paused);
        AirTestWorld w;
        AirMoverConfig config;
        config.Speed = 40;
        config.IdleSpeed = c.idleSpeed;
        SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 0), TurnAngle(0), Modifier(c.percentage));
        AirMover& mover = MoverOf(e);
        // The second condition is the pause; with it met, the last case expects 0 throughout
        // despite a modifier of 100.
        mover.SetSecondConditionMet(c.paused);
        EXPECT_EQ(mover.MovementSpeed(), c.speed);
        EXPECT_EQ(mover.IdleMovementSpeed(), c.idle);
        EXPECT_EQ(mover.TurnStep(false), c.turn);
        EXPECT_EQ(mover.TurnStep(true), c.idleTurn);
        // TurnSpeed returns an angle, in which a full turn of 1024 is the same as 0, so the
        // largest step has to be capped at 1023.
        EXPECT_EQ(mover.TurnSpeed().Angle(), std::min(c.turn, 1023));
    }
}

TEST(AirMover, IdleTurnSpeedReplacesTheTurnSpeedWhileIdle) {
    AirTestWorld w;
    AirMoverConfig config;
    config.Speed = 40;
    config.IdleTurnSpeed = TurnAngle(8);
    AirMover& mover = MoverOf(w.AddFlyer(config, w.Above(PackedCell(4, 4), 0)));
    EXPECT_EQ(mover.TurnSpeedFor(true).Angle(), 8);
    EXPECT_EQ(mover.TurnSpeedFor(false).Angle(), 512);
}

TEST(AirMover, FlyStepAndEstimatedTicks) {
    // At quarter turns the whole distance falls on one axis; an error in the rotation would show
    // as 99 or a stray 1.
    EXPECT_EQ(AirMover::FlyStepFor(100, TurnAngle(0)), Int3Offset(0, -100, 0));
    EXPECT_EQ(AirMover::FlyStepFor(100, TurnAngle(256)), Int3Offset(-100, 0, 0));
    EXPECT_EQ(AirMover::FlyStepFor(100, TurnAngle(768)), Int3Offset(100, 0, 0));
    AirTestWorld w;
    AirMoverConfig config;
    config.Speed = 30;
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 0));
    AirMover& mover = MoverOf(e);
    // 100 / 30 is cut to 3, so the last partial tick is not counted.
    EXPECT_EQ(mover.EstimatedMoveTicks(Int3Position(0, 0, 0), Int3Position(100, 0, 0)), 3);
    mover.SetSecondConditionMet(true);
    // A paused flyer has speed 0, and the estimate answers 0 instead of dividing by it.
    EXPECT_EQ(mover.EstimatedMoveTicks(Int3Position(0, 0, 0), Int3Position(100, 0, 0)), 0);
}

// Keeps each reported value in order, so a test can check both the values and how often the mover
// reported.
class KindsRecorder final : public Object, public MovementKindsListener {
public:
    void MovementKindsChanged(SimEntity&, int32_t kinds) override { seen.push_back(kinds); }
    std::vector<int32_t> seen;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<KindsRecorder>("AirTestKindsRecorder").Interface<MovementKindsListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(AirMover, TickReportsMovementTypesAndLevelsOutOnlyWithoutHorizontalMovement) {
    AirTestWorld w;
    AirMoverConfig config;
    // Repulsion could move the flyer within Tick; with it off, position changes come from
    // SetPosition alone.
    config.Repulsable = false;
    config.Roll = TurnAngle(64);
    config.RollStep = TurnAngle(10);
    config.Pitch = TurnAngle(32);
    config.PitchStep = TurnAngle(20);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<KindsRecorder>());
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(4, 4), 100), TurnAngle(0), std::move(parts));
    auto& recorder = *e.GetOrDefault<KindsRecorder>();
    AirMover& mover = MoverOf(e);
    mover.SetRoll(TurnAngle(15));
    mover.SetPitch(TurnAngle(1000));

    // A move made between ticks is reported by the next Tick. 5 along X counts as horizontal, so
    // roll and pitch stay as they were set.
    mover.SetPosition(e, mover.CenterPosition() + Int3Offset(5, 0, 0));
    mover.Tick(e);
    EXPECT_EQ(mover.MovementTypes(), AirMover::MovedHorizontally);
    EXPECT_EQ(mover.Roll().Angle(), 15);
    EXPECT_EQ(mover.Pitch().Angle(), 1000);

    mover.SetPosition(e, mover.CenterPosition() + Int3Offset(0, 0, 7));
    mover.SetFacing(TurnAngle(12));
    mover.Tick(e);
    EXPECT_EQ(mover.MovementTypes(), AirMover::MovedVertically | AirMover::Turned);
    // Each the shorter way.
    EXPECT_EQ(mover.Roll().Angle(), 5);
    // From 1000 the way up to 1024, which is 0 again, is 24 long, so pitch rises by its step of
    // 20.
    EXPECT_EQ(mover.Pitch().Angle(), 1020);

    mover.Tick(e);
    EXPECT_EQ(mover.MovementTypes(), 0);
    // The remaining 5 of roll and 4 of pitch are smaller than their steps of 10 and 20, so both
    // stop at 0 rather than pass it.
    EXPECT_EQ(mover.Roll().Angle(), 0);
    EXPECT_EQ(mover.Pitch().Angle(), 0);
    // Only changes reach the listeners.
    mover.Tick(e);
    // Four ticks leave three entries: 1 for horizontal, 6 for vertical and turned together, 0 for
    // rest. The fourth tick finds the flyer still at rest and reports nothing.
    EXPECT_EQ(recorder.seen, (std::vector<int32_t>{1, 6, 0}));
}

// Flyers made by Cruiser share the one configuration, and tests may change it after the flyers
// exist: the movers follow it on the next call.
struct RepulsionWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~RepulsionWorld() { ReleaseWorld(); }
    RepulsionWorld() {
        config.Speed = 64;
        config.RepulsionRadius = 1000;
    }
    // Offsets count from one point at cruise height, so the difference of two offsets is the whole
    // geometry of a case. A Z offset takes the flyer off the exact cruise height and so out of
    // cruising.
    SimEntity& Cruiser(Int3Offset offset, TurnAngle facing = TurnAngle(0)) {
        return AddFlyer(config, Above(PackedCell(8, 8), config.CruiseHeight) + offset, facing);
    }
    AirMoverConfig config;
};

TEST(AirMover, FlyersAtOnePositionArePushedInADrawnDirection) {
    RepulsionWorld w;
    SimEntity& a = w.Cruiser({});
    SimEntity& b = w.Cruiser({});
    // Starts from the same seed as the world's generator and replays its draw. The equal counts
    // below show that a coincident pair costs no more draws than one Next call, which keeps later
    // random results in step.
    MtRandom reference(0);
    const int32_t r = reference.Next(0, 1023);
    const Int3Offset expected = Int3Offset(1024, 0, 0).Rotate(IntRotation::FromYaw(TurnAngle(r)));
    EXPECT_EQ(MoverOf(a).RepulsionFrom(b), expected);
    EXPECT_EQ(w.world->SharedRandom().TotalCount(), reference.TotalCount());
    EXPECT_NEAR(static_cast<double>(expected.Length()), 1024.0, 2.0);
    // A flyer shares its own position, so it must be told apart from the coincident case or it
    // would push itself at random.
    EXPECT_EQ(MoverOf(a).RepulsionFrom(a), Int3Offset());
}

TEST(AirMover, RepulsionReachesExactlyTheRadiusAndOnlyPushesDown) {
    RepulsionWorld w;
    SimEntity& a = w.Cruiser({});
    // 600² + 800² is exactly 1000², so the radius itself is still in reach; 801 gives 1,001,601
    // and is out.
    SimEntity& edge = w.Cruiser(Int3Offset(600, 800, 0)); // 1000 away
    SimEntity& beyond = w.Cruiser(Int3Offset(600, 801, 0));
    SimEntity& higher = w.Cruiser(Int3Offset(0, 100, 50));
    AirMover& mover = MoverOf(a);
    // d * 8192 / d², truncated per component.
    EXPECT_EQ(mover.RepulsionFrom(edge), Int3Offset(-600 * 8192 / 1000000, -800 * 8192 / 1000000, 0));
    EXPECT_EQ(mover.RepulsionFrom(beyond), Int3Offset());
    // The divisor is the horizontal distance squared, 100² = 10000; the height difference of 50
    // does not enter it. Truncation gives -81 and -40, where rounding would give -82 and -41.
    EXPECT_EQ(mover.RepulsionFrom(higher), Int3Offset(0, -100 * 8192 / 10000, -50 * 8192 / 10000));
    // The higher one gets nothing from the lower.
    EXPECT_EQ(MoverOf(higher).RepulsionFrom(a), Int3Offset());
}

// Of the five cases the first alone loses its push: the other flyer is dead ahead and sliding is
// off. With CanSlide the same push stays, as do those from the side and from behind. Facing 64 is
// 22.5 degrees off, far more than rounding can hide.
TEST(AirMover, RepulsionForceDropsOnlyASumExactlyAgainstTheHeading) {
    struct Case {
        Int3Offset other; // where the pushing flyer is
        TurnAngle facing;
        bool canSlide;
        bool pushed;
    };
    // Facing 0 flies toward -Y; a flyer at -Y pushes toward +Y, straight back.
    // The test is on rounded lengths, so a heading a few units off still
    // counts as straight back.
    for (const Case c : {Case{{0, -100, 0}, TurnAngle(0), false, false}, Case{{0, -100, 0}, TurnAngle(0), true, true},
                         Case{{100, 0, 0}, TurnAngle(0), false, true}, Case{{0, 100, 0}, TurnAngle(0), false, true},
                         Case{{0, -100, 0}, TurnAngle(64), false, true}}) {
        SCOPED_TRACE(testing::Message() << c.other << " " << c.facing.Angle() << " " << c.canSlide);
        RepulsionWorld w;
        w.config.CanSlide = c.canSlide;
        SimEntity& a = w.Cruiser({}, c.facing);
        w.Cruiser(c.other);
        EXPECT_EQ(MoverOf(a).RepulsionForce() != Int3Offset(), c.pushed);
    }
}

TEST(AirMover, TickPushesByTheRepulsionStepWithoutTellingPositionListeners) {
    RepulsionWorld w;
    SimEntity& a = w.Cruiser({}, TurnAngle(768)); // flying toward +X
    w.Cruiser(Int3Offset(-100, 0, 0));
    AirMover& mover = MoverOf(a);
    const Int3Position before = mover.CenterPosition();
    mover.Tick(a);
    // The neighbour behind pushes along the heading, so nothing is dropped. RepulsionSpeed is not
    // set yet, and the step is Speed, 64.
    EXPECT_EQ(mover.CenterPosition(), before + Int3Offset(64, 0, 0));
    // Once set, RepulsionSpeed replaces Speed: 64 + 10 = 74. The neighbour is not ticked and stays
    // put, 164 away by the second push and so still in range.
    w.config.RepulsionSpeed = 10;
    mover.Tick(a);
    EXPECT_EQ(mover.CenterPosition(), before + Int3Offset(74, 0, 0));
}

TEST(AirMover, NoRepulsionUnlessCruisingAndRepulsable) {
    RepulsionWorld w;
    SimEntity& a = w.Cruiser({}, TurnAngle(768));
    // A flyer that is a landing pad as well.
    std::vector<std::unique_ptr<Object>> pad;
    pad.push_back(std::make_unique<LandingReservation>());
    SimEntity& b =
        w.AddFlyer(w.config, MoverOf(a).CenterPosition() + Int3Offset(-100, 0, 0), TurnAngle(0), std::move(pad));
    AirMover& mover = MoverOf(a);
    // Proves that there is a push to lose; without it the zeros below would show nothing. Each
    // condition is undone before the next, so every zero has a single cause.
    ASSERT_NE(mover.RepulsionForce(), Int3Offset());
    mover.SetPosition(a, mover.CenterPosition() + Int3Offset(0, 0, 1));
    EXPECT_EQ(mover.RepulsionForce(), Int3Offset());
    mover.SetPosition(a, mover.CenterPosition() - Int3Offset(0, 0, 1));
    // Near its reserved host it is left alone.
    mover.MakeReservation(b);
    ASSERT_EQ(mover.ReservedHost(), &b);
    EXPECT_EQ(mover.RepulsionForce(), Int3Offset());
    // The host is exactly 100 away, and a gap of 100 no longer covers it: the flyer is left alone
    // just at distances below the gap.
    w.config.HostRepulsionGap = 100;
    EXPECT_NE(mover.RepulsionForce(), Int3Offset());
    mover.ReleaseReservation();
    w.config.Repulsable = false;
    EXPECT_EQ(mover.RepulsionForce(), Int3Offset());
    w.config.Repulsable = true;
    // A paused flyer has no heading to test against, and so no push.
    mover.SetSecondConditionMet(true);
    EXPECT_EQ(mover.RepulsionForce(), Int3Offset());
}

TEST(AirMover, OutsideTheMapItIsPushedTowardTheCentre) {
    RepulsionWorld w;
    w.config.CanSlide = true;
    const Int3Position west = w.world->Map()->CellCentre(PackedCell(-3, 8));
    SimEntity& e = w.AddFlyer(w.config, Int3Position(west.X, west.Y, w.config.CruiseHeight));
    const Int3Offset force = MoverOf(e).RepulsionForce();
    // No other flyer is present, so the force comes from the map edge alone. The start lies three
    // cells west, and X above 1000 in a length near 1024 keeps the direction within about 13
    // degrees of +X.
    EXPECT_GT(force.X, 1000);
    EXPECT_NEAR(static_cast<double>(force.Length()), 1024.0, 2.0);
}

TEST(AirMoverConfig, AFlatClimbAngleIsRefused) {
    AirMoverConfig config;
    EXPECT_EQ(config.ClimbAngle, TurnAngle::FromDegrees(10));
    EXPECT_NO_THROW(config.CheckClimbAngle());
    // 0 and 512, half a turn, are both horizontal, so neither gains any height.
    for (int32_t angle : {0, 512}) {
        config.ClimbAngle = TurnAngle(angle);
        EXPECT_THROW(config.CheckClimbAngle(), ContentError);
    }
}

TEST(AirMoverConfig, StartFacingAndCell) {
    AirTestWorld w;
    AirMoverConfig config;
    config.InitialFacing = TurnAngle(100);
    AirMoverStart start;
    EXPECT_EQ(config.InitialFacingFor(start).Angle(), 100);
    start.Facing = TurnAngle(7);
    EXPECT_EQ(config.InitialFacingFor(start).Angle(), 7);
    // The start gives a cell and no position, so the mover has to take the centre of that cell.
    start.Cell = PackedCell(3, 5);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<AirMover>(config, start));
    // The entity is never added to the world: position, cell and facing must already be right
    // after construction.
    auto e = w.world->CreateEntity(false, "flyer", std::move(parts));
    EXPECT_EQ(MoverOf(*e).CenterPosition(), w.world->Map()->CellCentre(PackedCell(3, 5)));
    EXPECT_EQ(MoverOf(*e).Location(), PackedCell(3, 5));
    EXPECT_EQ(MoverOf(*e).Facing().Angle(), 7);
}

} // namespace AirMoverTests
} // namespace Veltor::Common
