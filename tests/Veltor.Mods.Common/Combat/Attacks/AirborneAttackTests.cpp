/*
 * Puts a flyer and a hostile ground unit into a small running world and follows an airborne attack
 * from readiness through orders to damage. AirborneScene holds the shared configurations: a test
 * adjusts them first, then calls Build, which describes both kinds, starts the world and creates
 * the units. Attacks then enter by direct firing, by a delivered command or by AttackTarget, and
 * are judged by the current action, its children and the damage the victim recorded. The last test
 * needs no scene and checks loading and rule validation.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponentConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRunAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/StrafeRunAction.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include "../../Movement/Air/DockTestWorld.h"
#include "../AttackWorld.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AirborneAttackTests {

using namespace Testing;
using Names = std::vector<std::string>;

// The middle of cell (5, 5), as 5 * 1024 + 512 = 5632, at the cruise height that the scene sets.
const Int3Position Home(5 * 1024 + 512, 5 * 1024 + 512, 600);
// Taken from a vector along positive X, so the tests do not spell out which angle number means
// east.
const TurnAngle East = Int3Offset(1024, 0, 0).Yaw();

// A flyer of a kind with a flying mover (airborne from a height of 300), one
// weapon of 4 cells and the airborne attack component, and a hostile victim
// on the ground 2 cells east of Home.
struct AirborneScene {
    AirborneScene() {
        w.mapSize = 32;
        w.bounds = "1,1,30,30";
        mover->Speed = 100;
        mover->Repulsable = false;
        mover->CruiseHeight = 600;
        mover->TurnSpeed = TurnAngle(32);
        mover->MinAirborneHeight = 300;
    }
    // The configurations must be adjusted before this call, because the kinds are described from
    // them here. The victim is 2 * 1024 = 2048 units east of Home whatever start position is
    // passed, well within the weapon's 4096.
    void Build(Int3Position at = Home, TurnAngle facing = East) {
        w.AddDescriptor("flyer", {mover, Made([] { return std::make_unique<DockTestSight>(); }),
                                  MountOf(HittingWeapon(4)), attack});
        AddArmedKind(w, "victim", Int3Position(Home.X + 2 * 1024, Home.Y, 0), {});
        w.Start();
        // The start position travels as a creation value, while the facing is set on the mover
        // once the entity exists.
        TypeIndexedSet values;
        values.Add(std::make_shared<CenterPositionInit>(at));
        flyer = w.File(w.World().CreateEntityInWorld("flyer", values), w.viewer);
        AirMover::Of(*flyer)->SetFacing(facing);
        victim = w.Described("victim", w.enemy);
    }
    AirborneAttackComponent& Component() const { return flyer->Get<AirborneAttackComponent>(); }
    CommandTarget Victim() const { return CommandTarget::Entity(victim->shared_from_this()); }
    const std::vector<int32_t>& Taken() const { return victim->Get<RecordingHealth>().Taken; }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) w.World().Tick();
    }

    RulesWorld w;
    std::shared_ptr<AirMoverConfig> mover = std::make_shared<AirMoverConfig>();
    std::shared_ptr<AirborneAttackComponentConfig> attack = std::make_shared<AirborneAttackComponentConfig>();
    SimEntity* flyer = nullptr;
    SimEntity* victim = nullptr;
};

TEST(AirborneAttackComponent, ItIsReadyOnlyHighEnoughOverTheMapAndFacingTheTarget) {
    struct Case {
        const char* what;
        Int3Position at;
        int32_t offFacing;
        bool ready;
    };
    for (const Case& c : {
             Case{"cruising", Home, 0, true},
             Case{"at the airborne height", Int3Position(Home.X, Home.Y, 300), 0, true},
             Case{"just below it", Int3Position(Home.X, Home.Y, 299), 0, false},
             Case{"on the ground", Int3Position(Home.X, Home.Y, 0), 0, false},
             // Cell 0 lies outside the playable cells 1..30.
             Case{"over a cell outside the map", Int3Position(512, Home.Y, 600), 0, false},
             Case{"one step off the target's yaw", Home, 1, false},
         }) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps damage from one case out of the next.
        AirborneScene s;
        // Without any tolerance, a single angle step off the target's yaw is enough to refuse the
        // attack. The height limit is inclusive: 300 passes and 299 does not.
        s.attack->AimTolerance = TurnAngle(0);
        s.Build(c.at, TurnAngle(East.Angle() + c.offFacing));
        EXPECT_EQ(s.Component().CanAttackNow(*s.flyer, s.Victim()), c.ready);
        // Firing asks the same: no shot lands unless it is ready.
        s.Component().FireWeapons(*s.flyer, s.Victim());
        // Gives a fired shot time to deliver its damage before the record is read.
        s.Tick(2);
        EXPECT_EQ(s.Taken().empty(), !c.ready);
    }
}

TEST(AirborneAttackComponent, AnAttackOrderIsAFlyingAttackThatHandsTheComponentItsTarget) {
    AirborneScene s;
    s.Build();
    s.flyer->DeliverCommand(CommandRecord::CreateWithTarget(std::string(AttackComponent::ForcedAttackCommand),
                                                            s.flyer->shared_from_this(), s.Victim(), false));
    // Holding a shared pointer keeps the action alive for the Cancel further down, whatever the
    // entity does with its own reference.
    const std::shared_ptr<EntityAction> action = s.flyer->CurrentAction();
    auto* attack = dynamic_cast<AttackTargetAction*>(action.get());
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(attack->Forced());

    // The action holds the victim as the commanded target; the component's
    // own tick fires at it.
    s.Tick(3);
    EXPECT_EQ(s.Component().CommandedTarget().TargetEntity().get(), s.victim);
    EXPECT_TRUE(s.Component().CommandedForce());
    EXPECT_FALSE(s.Taken().empty());
    EXPECT_TRUE(s.Component().IsAttacking());

    // The action's end releases the target, which stays on as the fallback.
    action->Cancel(*s.flyer, false);
    // The release happens when the action ends in a tick, not inside Cancel, so the world has to
    // advance once before the targets are read.
    s.Tick();
    EXPECT_EQ(s.Component().CommandedTarget().Kind(), TargetKind::None);
    EXPECT_EQ(s.Component().FallbackTarget().TargetEntity().get(), s.victim);
}

TEST(AirborneAttackComponent, TheAttackStyleAndPassLengthReachTheFlyingAttack) {
    struct Case {
        const char* what;
        int32_t style;
        int32_t strafeLength;
        Names children;
        int32_t passLength;
    };
    for (const Case& c : {
             Case{"runs", FlyingAttack::AttackRuns, 0, Names{"AttackRunAction"}, 0},
             Case{"passes of their own length", FlyingAttack::StrafingPasses, 3072, Names{"StrafeRunAction"}, 3072},
             Case{"passes of the attack range", FlyingAttack::StrafingPasses, 0, Names{"StrafeRunAction"}, 4096},
             // Hovering: it turns in place by the mover's turn speed.
             Case{"hovering", FlyingAttack::HoveringAttack, 0, Names{}, 0},
         }) {
        SCOPED_TRACE(c.what);
        AirborneScene s;
        s.attack->AttackStyle = c.style;
        s.attack->StrafeLength = WorldLength(c.strafeLength);
        // Starting at angle 0 instead of East leaves the hovering flyer something to turn towards.
        s.Build(Home, TurnAngle(0));
        s.Component().AttackTarget(s.Victim(), AttackSource::Command, false, true, false, std::nullopt);
        const std::shared_ptr<EntityAction> action = s.flyer->CurrentAction();
        ASSERT_NE(dynamic_cast<AttackTargetAction*>(action.get()), nullptr);
        // One tick of the flyer alone is enough for the action to create its first child.
        s.flyer->Tick();
        EXPECT_EQ(DockTestWorld::Children(*action), c.children);
        // The cast gives null for the other styles, so the length is compared only for strafing
        // passes; the list of children above already makes sure that a pass exists when one is
        // expected.
        if (auto* pass = dynamic_cast<StrafeRunAction*>(action->ChildAction().get())) {
            EXPECT_EQ(pass->Length(), c.passLength);
        }
        if (c.children.empty()) {
            // One tick turns by the turn speed of 32. Turning down from 0 wraps around the circle
            // of 1024, which gives 992.
            EXPECT_EQ(AirMover::Of(*s.flyer)->Facing(), TurnAngle(1024 - 32));
        }
    }
}

TEST(AirborneAttackComponentConfig, ItLoadsFromTextAndNeedsAFlyingMoverThatCanTurnToStrafe) {
    AirborneAttackComponentConfig loaded;
    // The style is written as its number, and 2 loads as StrafingPasses.
    const std::vector<std::string> lines{"AttackStyle: 2", "StrafeLength: 3072", "KeepReleasedTarget: false"};
    TypedObjectLoader::LoadFieldsFromTextNode(
        loaded, TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true)));
    EXPECT_EQ(loaded.AttackStyle, FlyingAttack::StrafingPasses);
    EXPECT_EQ(loaded.StrafeLength, WorldLength(3072));
    EXPECT_FALSE(loaded.KeepReleasedTarget);
    const AirborneAttackComponentConfig defaults;
    EXPECT_EQ(defaults.AttackStyle, FlyingAttack::AttackRuns);
    EXPECT_EQ(defaults.StrafeLength, WorldLength(0));
    EXPECT_TRUE(defaults.ResupplyEndsAttack);

    auto turning = std::make_shared<AirMoverConfig>();
    turning->TurnSpeed = TurnAngle(8);
    auto stiff = std::make_shared<AirMoverConfig>();
    stiff->TurnSpeed = TurnAngle(0);
    struct Case {
        const char* what;
        std::shared_ptr<AirMoverConfig> mover;
        int32_t style;
        bool refused;
    };
    const auto rules = RulesWithWeapons({}, {});
    // Two rules are checked: the kind must have a flying mover at all, and strafing also needs a
    // turn speed above zero. The stiff mover is therefore refused for strafing but accepted for
    // runs.
    for (const Case& c : {Case{"a flyer", turning, FlyingAttack::StrafingPasses, false},
                          Case{"no flying mover", nullptr, FlyingAttack::AttackRuns, true},
                          Case{"strafing without turning", stiff, FlyingAttack::StrafingPasses, true},
                          Case{"runs without turning", stiff, FlyingAttack::AttackRuns, false}}) {
        SCOPED_TRACE(c.what);
        AirborneAttackComponentConfig config;
        config.AttackStyle = c.style;
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        if (c.mover) configs.push_back(c.mover);
        const auto kind = EntityDescriptor::FromConfigs("bomber", std::move(configs));
        // The owner only borrows the descriptor, so kind has to stay alive until the hook has run.
        const RuleSetHookOwner owner{"bomber", kind.get(), nullptr};
        if (!c.refused) {
            EXPECT_NO_THROW(config.RuleSetLoaded(*rules, owner));
            continue;
        }
        // A refusal must be a ContentError whose message names the kind; an exception of another
        // type is not caught here and fails the test. ADD_FAILURE is reached only when nothing was
        // thrown.
        try {
            config.RuleSetLoaded(*rules, owner);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bomber"), std::string::npos) << e.what();
        }
    }
}

} // namespace AirborneAttackTests
} // namespace Veltor::Common
