/*
 * Runs the two actions that carry a ground unit off its normal cell-to-cell path, falling to the
 * ground and driving straight into a target, and checks how the fall rate is loaded. The action
 * tests place a unit in a world of their own, queue the action on it and advance it with world
 * ticks. After chosen ticks they read the position and facing from the unit's mover and the
 * progress from the action's state. The positions are exact, so they depend on the fall rate,
 * speed and turn rate set at the top of each test.
 */
#include "Veltor.Mods.Common/Movement/Ground/FallToGroundAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveIntoTargetAction.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/FallListener.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FallAndMoveIntoTests {

using Testing::GroundWorld;

// Both callbacks write to one list, so a test sees their order as well as how often each was
// called.
class FallLog : public Object, public FallListener {
public:
    void FallStarted(SimEntity&) override { events.push_back("started"); }
    void Landed(SimEntity&) override { events.push_back("landed"); }
    static const TypeInfo& StaticType() {
        // Describes the listener interface along with the class, and does so once, on the first
        // call.
        static const TypeInfo& info = TypeInfo::Describe<FallLog>("GroundTestFallLog").Interface<FallListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> events;
};

TEST(FallToGroundAction, FallsByItsRateAndLandsOnTheGround) {
    GroundWorld w;
    FallRateSettings settings;
    settings.FallRate = 50;
    std::vector<std::unique_ptr<Object>> parts;
    // The fall rate reaches the unit through this component; the action itself is given only the
    // unit.
    parts.push_back(std::make_unique<FallingComponent>(settings));
    parts.push_back(std::make_unique<FallLog>());
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), std::move(parts));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    const Int3Position ground = mover.CenterPosition();
    // The ground is at height 0 here; 88 above it falls to 38, then the
    // step that would go below ends the fall on the ground.
    mover.SetCenterPosition(Int3Position(ground.X, ground.Y, 88));
    auto fall = std::make_shared<FallToGroundAction>(*unit);
    unit->QueueAction(false, fall);
    // The cancel comes before the first tick, and the fall must still run to the ground and report
    // its landing.
    fall->Cancel(*unit, false); // not interruptible
    std::vector<int32_t> heights;
    // The limit of ten ends the loop if the fall never finishes; the comparison of heights then
    // fails.
    while (fall->State() != EntityActionState::Done && heights.size() < 10) {
        w.Tick();
        heights.push_back(mover.CenterPosition().Z);
    }
    EXPECT_EQ(heights, (std::vector<int32_t>{38, 0}));
    // Compares all three coordinates, so the fall must not have shifted the unit sideways either.
    EXPECT_EQ(mover.CenterPosition(), ground);
    EXPECT_EQ(unit->Get<FallLog>().events, (std::vector<std::string>{"started", "landed"}));
}

TEST(FallToGroundAction, AFallRateBelowOneIsRefusedWhereItLoads) {
    // Calls the loader of this one field directly, on a node holding a single FallRate line.
    auto load = [](std::string_view value) {
        return FallRateSettings::LoadFallRate(Testing::ParseNode({"FallRate: " + std::string(value)}));
    };
    EXPECT_EQ(load("50"), 50);
    // Without the key the loader returns the value a default-built settings object has.
    EXPECT_EQ(FallRateSettings::LoadFallRate(Testing::ParseNode({"Other: 3"})), FallRateSettings().FallRate);
    // Through the settings' own field loading, as the rules load them.
    FallRateSettings loaded;
    // This takes the general field loader, which shows that the settings class really uses its own
    // check for this field.
    TypedObjectLoader::LoadFieldsFromTextNode(loaded, Testing::ParseNode({"FallRate: 7"}));
    EXPECT_EQ(loaded.FallRate, 7);
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(loaded, Testing::ParseNode({"FallRate: 0"})), ContentError);
    // Zero, a negative number and a word that is no number all end in the same error type, and its
    // text must name the field so a content author can find it.
    for (std::string_view bad : {"0", "-4", "fast"}) {
        try {
            load(bad);
            // Reached only when load returned a value, which means the bad rate was accepted.
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("FallRate"), std::string::npos) << e.what();
        }
    }
}

TEST(GroundMoveIntoTargetAction, TurnsThenDrivesOntoTheTarget) {
    GroundWorld w;
    // These two numbers fix every tick count below: half a turn is 512, or four steps of 128, and
    // 800 of distance is driven as 300, 300 and 200.
    w.moverConfig.TurnSpeed = TurnAngle(128);
    w.moverConfig.Speed = 300;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    const Int3Position start = mover.CenterPosition();

    // Straight below: no turn, it snaps on within one step.
    const Int3Position below(start.X, start.Y, start.Z - 100);
    auto down = std::make_shared<GroundMoveIntoTargetAction>(*unit, CommandTarget::Position(below), WorldLength(0),
                                                             std::nullopt);
    unit->QueueAction(false, down);
    w.Tick();
    EXPECT_EQ(down->State(), EntityActionState::Done);
    EXPECT_EQ(mover.CenterPosition(), below);
    EXPECT_EQ(mover.Facing(), TurnAngle(0));

    // Facing away (the target is due south): four ticks of turning, then it moves.
    const Int3Position south(below.X, below.Y + 800, below.Z);
    auto into = std::make_shared<GroundMoveIntoTargetAction>(*unit, CommandTarget::Position(south), WorldLength(0),
                                                             std::nullopt);
    unit->QueueAction(false, into);
    w.Tick(4);
    EXPECT_EQ(mover.Facing(), TurnAngle(512));
    // The unit turns on the spot: after four ticks it has its new facing but has not moved at all.
    EXPECT_EQ(mover.CenterPosition(), below);
    w.Tick();
    EXPECT_EQ(mover.CenterPosition(), Int3Position(below.X, below.Y + 300, below.Z));
    // The second driving tick reaches 600. The last 200 are less than a full step, so the third
    // ends exactly on the target without overshooting.
    w.Tick(2);
    EXPECT_EQ(into->State(), EntityActionState::Done);
    EXPECT_EQ(mover.CenterPosition(), south);
}

TEST(GroundMoveIntoTargetAction, GivesUpWhenTheTargetDriftsTooFar) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* target = w.Unit(w.ally, PackedCell(4, 2));
    GroundMover& targetMover = GroundWorld::MoverOf(target);
    // The target is an entity, so it can move while the action runs; 1024 is how far it may drift.
    auto into = std::make_shared<GroundMoveIntoTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                             WorldLength(1024), std::nullopt);
    unit->QueueAction(false, into);
    // One tick with the target still in place lets the action start before the target is moved.
    w.Tick();
    const Int3Position at = targetMover.CenterPosition();
    // Exactly 1024 from where it stood is still accepted; the limit is inclusive.
    targetMover.SetCenterPosition(Int3Position(at.X + 1024, at.Y, at.Z));
    w.Tick();
    EXPECT_NE(into->State(), EntityActionState::Done);
    // Only one unit farther than on the tick before, yet the action ends. The drift is therefore
    // measured from the earlier spot and not from tick to tick.
    targetMover.SetCenterPosition(Int3Position(at.X + 1025, at.Y, at.Z));
    w.Tick();
    EXPECT_EQ(into->State(), EntityActionState::Done);
}

} // namespace FallAndMoveIntoTests
} // namespace Veltor::Common
