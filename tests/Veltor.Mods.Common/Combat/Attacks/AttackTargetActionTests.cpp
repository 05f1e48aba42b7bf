/*
 * Checks how a flyer carries out an attack, from the order it is given down to the single runs and
 * passes. A scene holds one armed flyer and one hostile ground victim; a test adjusts its
 * settings, builds it, queues an action and ticks either the flyer alone or the whole world. The
 * attack action picks a child action to move, strike or resupply, and hands its target to the
 * turret component, which does the firing. The tests therefore look at the names of the children,
 * the target the turret holds and the place the flyer ends up. Some also check the target lines
 * drawn for the player, and the settings are checked for loading and for a usable turn speed.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRunAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTurret.h"
#include "Veltor.Mods.Common/Combat/Attacks/StrafeRunAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"

#include "../AttackWorld.h"
#include "../../Movement/Air/DockTestWorld.h"
#include "../../Movement/TargetLines.h"

#include <gtest/gtest.h>

#include <optional>

namespace Veltor::Common {
namespace AttackTargetActionTests {

using namespace Testing;
using Names = std::vector<std::string>;

const Int3Position Home(5 * 1024 + 512, 5 * 1024 + 512, 600);
// A point on the ground the given number of cells east of Home. East(8) has x = 5632 + 8 * 1024 =
// 13824, which lies in cell 13 of the flyer's row.
Int3Position East(int32_t cells) { return Int3Position(Home.X + cells * 1024, Home.Y, 0); }

// A flyer with one weapon and its flying attack component, and a hostile
// victim on the ground.
struct StrikeScene {
    // Changes to attack, mover and extra belong between this constructor and Build, which
    // assembles the flyer from them. The entity pointers stay null until then.
    StrikeScene() : attack(std::make_shared<AttackTurretConfig>()) {
        w.mapSize = 32;
        w.bounds = "1,1,30,30";
        mover.Speed = 100;
        mover.Repulsable = false;
        // Equal to the height of Home, so the flyer starts at its cruise height.
        mover.CruiseHeight = 600;
        mover.TurnSpeed = TurnAngle(32);
    }
    // Ranges and distances are given in cells of 1024 units. An empty set of valid targets leaves
    // the weapon with the target types it already has.
    void Build(int32_t rangeCells, int32_t victimCells, int32_t minCells = 0, bool supplies = false,
               TargetTypeSet valid = {}) {
        auto weapon = HittingWeapon(rangeCells);
        weapon->MinRange = WorldLength(minCells * 1024);
        if (!valid.IsEmpty()) weapon->validTargets = valid;
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        parts.push_back(Made([this] {
            AirMoverStart start;
            start.Position = Home;
            return std::make_unique<AirMover>(mover, start);
        }));
        parts.push_back(Made([] { return std::make_unique<DockTestSight>(); }));
        parts.push_back(MountOf(weapon));
        parts.push_back(attack);
        if (supplies) parts.push_back(Made([] { return std::make_unique<TestSupplies>(); }));
        for (auto& p : extra) parts.push_back(p);
        w.AddDescriptor("flyer", std::move(parts));
        AddArmedKind(w, "victim", East(victimCells), {});
        w.Start();
        // The two sides differ: the flyer belongs to the viewer and the victim to the enemy, which
        // makes it a target without forcing the attack.
        flyer = w.Described("flyer", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    AttackTurret& Turret() const { return flyer->Get<AttackTurret>(); }
    AirMover& Mover() const { return *AirMover::Of(*flyer); }
    CommandTarget VictimTarget() const { return CommandTarget::Entity(victim->shared_from_this()); }
    // Queues the attack and returns it, so that a test can still read its state after the flyer
    // has finished with it.
    std::shared_ptr<AttackTargetAction> Attack(int32_t source = 0, bool forced = false,
                                               std::optional<ArgbColor> colour = ArgbColor(0xFF00FFFF)) {
        auto action = std::make_shared<AttackTargetAction>(*flyer, source, VictimTarget(), forced, colour);
        flyer->QueueAction(false, action);
        return action;
    }
    void HideVictim() const { victim->GetOrDefault<Spot>()->visible = false; }

    RulesWorld w;
    AirMoverConfig mover;
    std::shared_ptr<AttackTurretConfig> attack;
    std::vector<std::shared_ptr<ComponentConfig>> extra;
    SimEntity* flyer = nullptr;
    SimEntity* victim = nullptr;
};

TEST(AttackTargetAction, InRangeTheStyleDecidesBetweenRunsPassesAndTurningInPlace) {
    struct Case {
        const char* what;
        int32_t style;
        bool hover;
        int32_t minCells, victimCells;
        Names children;
    };
    // The weapon reaches 4 cells. A victim at 8 cells is too far, and one at 1 cell is too near
    // when the minimum is 2, so both need a move first; a pass skips the minimum. An empty list of
    // children means that the flyer attacks from where it is by turning, which style 0 also does
    // if the flyer can hover.
    for (const Case& c : {
             Case{"runs", 0, false, 0, 2, Names{"AttackRunAction"}},
             Case{"runs while hovering", 0, true, 0, 2, Names{}},
             Case{"hovering", 1, false, 0, 2, Names{}},
             Case{"passes", 2, false, 0, 2, Names{"StrafeRunAction"}},
             Case{"too far", 1, false, 0, 8, Names{"MoveWithinRangeAction"}},
             Case{"too near", 1, false, 2, 1, Names{"MoveWithinRangeAction"}},
             Case{"passes ignore the minimum", 2, false, 2, 1, Names{"StrafeRunAction"}},
         }) {
        SCOPED_TRACE(c.what);
        StrikeScene s;
        s.attack->AttackStyle = c.style;
        s.mover.CanHover = c.hover;
        s.Build(4, c.victimCells, c.minCells);
        // Facing north, away from the victim in the east.
        s.Mover().SetFacing(TurnAngle(0));
        auto action = s.Attack();
        // The climb it queues first ends at once at cruise height.
        s.flyer->Tick();
        EXPECT_EQ(DockTestWorld::Children(*action), c.children);
        // A pass holds the place where the victim is instead.
        EXPECT_NE(s.Turret().HeldTarget().Kind(), TargetKind::None);
        EXPECT_EQ(action->AttackRange(), 4 * 1024);
        // Turning in place: one step towards the victim in the east.
        if (c.children.empty()) {
            // Angles wrap at 1024, and east lies on the falling side of north. One step of the
            // turn speed from 0 therefore gives 1024 - 32 = 992.
            EXPECT_EQ(s.Mover().Facing(), TurnAngle(1024 - 32));
        }
        // Only the too far and too near cases have this child. Its limits must be those of the
        // weapon, for example 2048 to 4096 when the minimum is 2 cells.
        if (auto* move = dynamic_cast<MoveWithinRangeAction*>(action->ChildAction().get())) {
            EXPECT_EQ(move->MinimumRange, c.minCells * 1024);
            EXPECT_EQ(move->MaximumRange, 4 * 1024);
        }
    }
}

TEST(AttackTurret, ItFiresAtTheHeldTargetOnlyWhileItHoldsIt) {
    StrikeScene s;
    s.Build(4, 2);
    const RecordingHealth& health = s.victim->Get<RecordingHealth>();
    // The victim is within range from the start, yet nothing is fired until the turret is told to
    // hold it.
    s.w.World().Tick();
    EXPECT_TRUE(health.Taken.empty());
    s.Turret().HoldTarget(s.VictimTarget(), false);
    s.w.World().Tick();
    s.w.World().Tick();
    // Two ticks are enough for one shot to be fired and to land, for 100 damage.
    EXPECT_EQ(health.Taken, std::vector<int32_t>{100});
    EXPECT_TRUE(s.Turret().IsAttacking());
    s.Turret().ReleaseTarget();
    // A shot already fired still lands; then no more.
    s.w.World().Tick();
    const std::size_t hits = health.Taken.size();
    // Ten more ticks would show a turret that went on firing after its release.
    for (int i = 0; i < 10; ++i) s.w.World().Tick();
    EXPECT_EQ(health.Taken.size(), hits);
    EXPECT_FALSE(s.Turret().IsAttacking());
}

TEST(AttackTurret, AnAttackOrderBecomesAFlyingAttack) {
    StrikeScene s;
    s.Build(4, 2);
    s.flyer->DeliverCommand(CommandRecord::CreateWithTarget(std::string(AttackComponent::ForcedAttackCommand),
                                                            s.flyer->shared_from_this(), s.VictimTarget(), false));
    // The order turns into an action on delivery, so no tick is needed before looking at it.
    auto* attack = dynamic_cast<AttackTargetAction*>(s.flyer->CurrentAction().get());
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(attack->Forced());
    EXPECT_EQ(attack->Target().TargetEntity().get(), s.victim);
    const std::vector<TargetLineNode> lines = LinesOf(s.flyer->CurrentAction(), *s.flyer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Colour, s.attack->OrderLineColour);
}

TEST(AttackTargetAction, UsedUpWeaponsSendTheFlyerBackToAHostWhenItHasSupplies) {
    struct Case {
        const char* what;
        bool supplies, endsOrder;
        int32_t source;
        Names children;
        bool followerCancelled, ended;
        bool coloured = true;
    };
    // A flyer with supplies goes to dock, and the order behind the attack is cancelled only if
    // resupplying ends the order. An attack made on the way of another order ends instead of
    // docking, which leaves that other order free to go on.
    for (const Case& c : {
             Case{"returns and resumes", true, false, 0, Names{"DockAtEntityAction"}, false, false},
             Case{"returns and ends the order", true, true, 0, Names{"DockAtEntityAction"}, true, false},
             Case{"returns, without a line colour", true, false, 0, Names{"DockAtEntityAction"}, false, false, false},
             Case{"on the way of another order", true, false, AttackTargetAction::OnTheWaySource, Names{}, false, true},
             // Without supplies nothing can fire, so nothing is in range.
             Case{"no supplies", false, false, 0, Names{}, false, true},
         }) {
        SCOPED_TRACE(c.what);
        StrikeScene s;
        s.attack->ResupplyEndsOrder = c.endsOrder;
        // The victim is on the ground and the weapon accepts only targets of type Air, so no
        // weapon can be used on it although it is well within range.
        s.Build(4, 2, 0, c.supplies, TargetTypeSet{"Air"});
        auto action =
            s.Attack(c.source, false, c.coloured ? std::optional<ArgbColor>(ArgbColor(0xFF00FFFF)) : std::nullopt);
        // Queued behind the attack, this shows whether the rest of the orders survive.
        auto follower = std::make_shared<EndlessWaitAction>();
        s.flyer->QueueAction(true, follower);
        s.flyer->Tick();
        EXPECT_EQ(DockTestWorld::Children(*action), c.children);
        // A cancelled follower may already be done or may still be winding down, so either state
        // counts.
        EXPECT_EQ(follower->State() == EntityActionState::Done || follower->IsCanceling(), c.followerCancelled);
        EXPECT_EQ(action->State() == EntityActionState::Done, c.ended);
        EXPECT_EQ(action->Resupplying(), !c.children.empty());
        // Returning to a host it shows the dock's lines (none, with no host
        // in the world), then its own unless the refill ends the order.
        if (action->Resupplying()) {
            EXPECT_EQ(LinesOf(action, *s.flyer).size(), c.endsOrder || !c.coloured ? 0u : 1u);
        }
    }
}

TEST(AttackTargetAction, ATargetOutOfSightIsAttackedWhereItWasSeenUntilTheFlyerGetsThere) {
    StrikeScene s;
    s.attack->AttackStyle = AttackTurretConfig::HoveringAttack;
    s.Build(2, 8);
    auto action = s.Attack();
    // The victim must still be visible for this tick, in which the action notes where it is.
    // Hiding it earlier would leave no place to remember.
    s.flyer->Tick();
    s.HideVictim();
    // The flyer has to cover about 8192 - 2048 = 6144 units. At a speed of 100 that is some 62
    // ticks, so the limit of 200 leaves room for turning and still stops a flight that never ends.
    for (int i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) s.w.World().Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_TRUE(action->UseRememberedTarget());
    EXPECT_EQ(action->EffectiveTarget().CenterPosition(), East(8));
    const std::vector<TargetLineNode> lines = LinesOf(action, *s.flyer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.Kind(), action->RememberedTarget().Kind());
    // The length includes height. At 600 above the ground, a distance of 2048 allows about 1958
    // units across the map.
    EXPECT_LE((s.Mover().CenterPosition() - East(8)).Length(), 2 * 1024);
    // The last run lets the attack component's target go.
    EXPECT_EQ(s.Turret().HeldTarget().Kind(), TargetKind::None);
}

// An image that turns invalid (its building seen gone) while its building is
// out of sight resolves to no target at all: the flyer goes on to where it
// saw it, as for a target out of sight.
TEST(AttackTargetAction, AnImageThatTurnsInvalidIsAttackedWhereItWasSeen) {
    StrikeScene s;
    s.attack->AttackStyle = AttackTurretConfig::HoveringAttack;
    s.Build(2, 8);
    // Only the address of this variable matters: it is the key under which the vision source is
    // added, and the same key removes it.
    int eye = 0;
    // The victim's cell: 8 cells east of the flyer's cell 5, in row 5.
    const ProjectedMapCoord cells[] = {{13, 5}};
    s.w.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{13, 5}});
    s.w.visibility->ResolveDirtyCells(*s.w.viewer->ParticipantEntity());
    auto image = std::make_shared<FrozenImage>(s.victim->shared_from_this(), nullptr, cells, *s.w.viewer, false);
    s.w.visibility->RemoveSource(&eye);
    // The image is given its owner and target types before the attack is queued, so the action
    // first meets it as a valid target.
    image->SetShown(true);
    image->SetOwner(s.victim->Owner());
    image->SetTargetTypes(TargetTypeSet{"Ground"});
    s.w.frozen->Add(image);
    s.HideVictim();
    auto action =
        std::make_shared<AttackTargetAction>(*s.flyer, 0, CommandTarget::Frozen(image), false, ArgbColor(0xFF00FFFF));
    s.flyer->QueueAction(false, action);
    s.flyer->Tick();
    // Taking the owner away makes the image invalid. This comes after the first tick, when the
    // action has already seen where the image stands.
    image->SetOwner(nullptr);
    for (int i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) s.w.World().Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_TRUE(action->UseRememberedTarget());
    EXPECT_LE((s.Mover().CenterPosition() - East(8)).Length(), 2 * 1024);
}

TEST(AttackTargetAction, AFallingTargetingLevelDropsTheTargetUnlessForcedOrStillAccepted) {
    struct Case {
        const char* what;
        bool forced, accepted;
        int32_t from, to;
        bool released;
    };
    // The target is dropped only if the level falls, the attack is not forced and no priority rule
    // accepts the victim. Going from 3 to 2 releases it under a rule for Water but keeps it under
    // one for Ground.
    for (const Case& c :
         {Case{"rising", false, false, 1, 3, false}, Case{"forced", true, false, 3, 1, false},
          Case{"still accepted", false, true, 3, 2, false}, Case{"dropped", false, false, 3, 2, true}}) {
        SCOPED_TRACE(c.what);
        StrikeScene s;
        auto targeting = std::make_shared<AutoTargetConfig>();
        targeting->FinishLoading();
        auto priority = std::make_shared<TargetPriorityRuleConfig>();
        priority->ValidTargetTypes = c.accepted ? TargetTypeSet{"Ground"} : TargetTypeSet{"Water"};
        // These parts must be in place before Build, which copies the list into the flyer's
        // descriptor.
        s.extra = {priority, targeting};
        s.Build(4, 2);
        s.flyer->Get<AutoTargetComponent>().SetStance(3);
        auto action = s.Attack(0, c.forced);
        s.flyer->Tick();
        // The change is reported to the action directly, with the levels of the case, so the
        // result does not depend on how the component itself would announce it.
        action->StanceChanged(*s.flyer, s.flyer->Get<AutoTargetComponent>(), c.from, c.to);
        EXPECT_EQ(s.Turret().HeldTarget().Kind() == TargetKind::None, c.released);
    }
}

TEST(AttackRunAction, ARunFliesOverOutAndEndsWithItsLastLeg) {
    StrikeScene s;
    s.Build(2, 3);
    auto run = std::make_shared<AttackRunAction>(s.VictimTarget(), 2048, s.Turret());
    s.flyer->QueueAction(false, run);
    s.flyer->Tick();
    // All three legs are queued by the first tick: approach the victim, fly on over it, then move
    // away until far enough.
    EXPECT_EQ(DockTestWorld::Children(*run),
              (Names{"MoveWithinRangeAction", "FlyForwardAction", "MoveWithinRangeAction"}));
    // Starts far above any distance on a map of 32 cells, so the first tick replaces it.
    int32_t nearest = 1 << 30;
    for (int i = 0; i < 300 && run->State() != EntityActionState::Done; ++i) {
        s.w.World().Tick();
        // Measured across the map only, because the flyer passes 600 above the victim and a length
        // with height could never come down to 100. Positions are taken once a tick, up to 100
        // units apart, so the closest one need not be exactly overhead.
        nearest = std::min(nearest, (s.Mover().CenterPosition() - East(3)).HorizontalLength());
    }
    EXPECT_EQ(run->State(), EntityActionState::Done);
    EXPECT_LE(nearest, 100);
    EXPECT_GE((s.Mover().CenterPosition() - East(3)).Length(), 2048);
}

TEST(StrafeRunAction, TheFlyOutLegLeavesRoomToTurnAndAZeroTurnSpeedIsRefused) {
    // The 800 added to the 3000 equals 100 * 256 / 32: a faster flyer needs more room and a
    // quicker turner less. Dividing by the turn speed is also why 0 throws.
    EXPECT_EQ(StrafeRunAction::FlyOutRange(3000, 100, 32), 3000 + 800);
    EXPECT_THROW(StrafeRunAction::FlyOutRange(3000, 100, 0), DivideByZeroError);

    AttackTurretConfig strafing;
    strafing.AttackStyle = AttackTurretConfig::StrafingPasses;
    auto stiff = std::make_shared<AirMoverConfig>();
    stiff->TurnSpeed = TurnAngle(0);
    const auto kind = EntityDescriptor::FromConfigs("bomber", {stiff});
    EXPECT_THROW(strafing.CheckTurnSpeed(kind.get(), "bomber"), ContentError);
    AttackTurretConfig runs;
    // A turn speed of 0 is refused only for strafing passes; the default style accepts the same
    // flyer.
    EXPECT_NO_THROW(runs.CheckTurnSpeed(kind.get(), "bomber"));
    // The descriptor shares this config, so the change reaches it without building it again. The
    // smallest turn speed above 0 is enough.
    stiff->TurnSpeed = TurnAngle(1);
    EXPECT_NO_THROW(strafing.CheckTurnSpeed(kind.get(), "bomber"));
}

TEST(AttackTurretConfig, SettingsLoadFromRulesText) {
    AttackTurretConfig config;
    const std::vector<std::string> lines{"AttackStyle: 2", "ResupplyEndsOrder: true", "StrafeLength: 3072",
                                         "FacingTolerance: 8"};
    // Goes through the same field loader that reads text rules, so the names and the value formats
    // are checked as well as the fields.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true)));
    EXPECT_EQ(config.AttackStyle, AttackTurretConfig::StrafingPasses);
    EXPECT_TRUE(config.ResupplyEndsOrder);
    EXPECT_EQ(config.StrafeLength, WorldLength(3072));
    EXPECT_EQ(config.FacingTolerance, TurnAngle(8));
}

TEST(StrafeRunAction, APassKeepsFiringAtWhereTheTargetIs) {
    StrikeScene s;
    s.Build(2, 3);
    auto pass = std::make_shared<StrafeRunAction>(s.Turret(), s.Mover(), s.VictimTarget(), 2048);
    s.flyer->QueueAction(false, pass);
    s.flyer->Tick();
    s.flyer->Tick();
    EXPECT_EQ(DockTestWorld::Children(*pass),
              (Names{"MoveWithinRangeAction", "FlyForwardAction", "MoveWithinRangeAction"}));
    // The turret holds the point on the ground under the victim, not the victim itself, and holds
    // it as forced although the target passed in was the entity.
    EXPECT_EQ(s.Turret().HeldTarget().Kind(), TargetKind::Terrain);
    EXPECT_EQ(s.Turret().HeldTarget().CenterPosition(), East(3));
    EXPECT_TRUE(s.Turret().HeldForced());
}

} // namespace AttackTargetActionTests
} // namespace Veltor::Common
