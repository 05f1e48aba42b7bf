/*
 * Drives the general attack action through a small simulated world and reads back what it decides:
 * turn, fire, approach, follow a remembered target or give up. A scene arms an attacker with
 * mounts, a facing, a recording mover and an attack component that hands out this action. Build
 * has to come first, since it sets the entity pointers that the accessors dereference; Start then
 * orders the attack and Ticks advances the world. Moves never change a position, so an attacker
 * out of range stays there unless the test writes its Spot. Results are read from status bits,
 * recorded requests and damage.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRangeBand.h"
#include "Veltor.Mods.Common/Combat/Attacks/RevealRangeSource.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace AttackApproachActionTests {

using namespace Testing;

// The attack component whose attacks run through the general attack action.
class ApproachAttack final : public AttackComponent {
public:
    ApproachAttack(SimEntity& entity, const AttackComponentConfig& config) : AttackComponent(entity, config) {}
    // The attack source is dropped, because the action takes no such argument. Start relies on
    // this override: it casts the attacker's current action to AttackApproachAction and would get
    // null if another type were made here.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override {
        return std::make_shared<AttackApproachAction>(entity, target, allowMove, forced, lineColour);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ApproachAttack>("ApproachAttack").Base<AttackComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ApproachAttackConfig final : public AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<ApproachAttack>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ApproachAttackConfig>("ApproachAttackConfig").Base<AttackComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A move that takes one tick.
class OneTickMove final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return true; }
};

// Records every move asked of it; each move takes one tick and goes nowhere.
class RecordingMover final : public Object, public EntityMover {
public:
    struct Request {
        TargetKind Kind;
        int32_t Minimum;
        int32_t Maximum;
        std::optional<Int3Position> Initial;
        std::optional<ArgbColor> Colour;
    };
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange, std::optional<Int3Position> initial,
                                                  std::optional<ArgbColor> colour) override {
        // The target's kind and the plain lengths are copied at the moment of the call, so a test
        // can still compare them after the target or the attacker has changed.
        Requests.push_back({target.Kind(), minRange.Length, maxRange.Length, initial, colour});
        return std::make_shared<OneTickMove>();
    }
    // Neither this move nor MoveIntoTarget is recorded. A count of Requests therefore covers calls
    // to MoveWithinRange alone.
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordingMover>("RecordingMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<Request> Requests;
};

class TurningFacing final : public Object, public FacingMover {
public:
    explicit TurningFacing(TurnAngle facing) : facing_(facing) {}
    TurnAngle Facing() const override { return facing_; }
    void SetFacing(TurnAngle facing) override { facing_ = facing; }
    // A full turn is 1024 units, so at 128 a tick the longest turn, 512 units, takes four ticks.
    TurnAngle TurnSpeed() const override { return TurnAngle(128); }
    bool CanTurnNow() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TurningFacing>("TurningFacing").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TurnAngle facing_;
};

// Stands in for a component on the attacker that says how near a hidden image must be approached.
// A paused one still reports its range; leaving it out is up to the action.
class Reveal final : public Object, public RevealRangeSource {
public:
    Reveal(int32_t range, bool paused) : range_(range), paused_(paused) {}
    bool IsRevealPaused() const override { return paused_; }
    WorldLength RevealRange() const override { return WorldLength(range_); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Reveal>("TestReveal").Interface<RevealRangeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t range_;
    bool paused_;
};

// A cell is 1024 units wide, so 1536 = 1024 + 512 is the middle of cell 1. The victims are placed
// in whole cells from here, which keeps distances and weapon ranges directly comparable.
const Int3Position AttackerAt(1536, 1536, 0);
const Int3Position NearVictim(1536 + 2048, 1536, 0); // 2 cells east
const Int3Position FarVictim(1536 + 4096, 1536, 0);  // 4 cells east, in cell (5, 1)

// Ranges are given in cells and stored in world units, so MountIn(3, 1) reaches from 1024 to 3072.
// The flag named by pausedBy pauses the mount once it is granted to the attacker.
std::shared_ptr<ComponentConfig> MountIn(int32_t maxCells, int32_t minCells = 0, const std::string& pausedBy = "") {
    auto weapon = HittingWeapon(maxCells);
    weapon->MinRange = WorldLength(minCells * 1024);
    weapon->ReloadDelay = 50;
    return MountOf(weapon, "", pausedBy);
}

// The attacker and its victim; a scene of its own per case where a table
// needs fresh ones.
class ApproachScene {
public:
    ApproachScene() : config_(std::make_shared<ApproachAttackConfig>()) {}

    // The attacker with the mounts and extras, and one victim.
    void Build(std::vector<std::shared_ptr<ComponentConfig>> parts, Int3Position victimAt = NearVictim,
               TurnAngle facing = TurnAngle(256)) {
        // The config and the helper components follow the mounts, and both kinds are added before
        // the world starts. The entities are fetched only after that, so a part pushed later would
        // not reach them.
        parts.push_back(config_);
        parts.push_back(Made([facing] { return std::make_unique<TurningFacing>(facing); }));
        if (withMover_) parts.push_back(Made([] { return std::make_unique<RecordingMover>(); }));
        AddArmedKind(w_, "attacker", AttackerAt, std::move(parts));
        AddArmedKind(w_, "victim", victimAt, {});
        w_.Start();
        w_.World().SetLocalParticipant(w_.viewer);
        attacker_ = w_.Described("attacker", w_.viewer);
        victim_ = w_.Described("victim", w_.enemy);
    }
    ApproachAttack& Attack() const { return attacker_->Get<ApproachAttack>(); }
    RecordingMover& Mover() const { return attacker_->Get<RecordingMover>(); }
    CommandTarget Victim() const { return CommandTarget::Entity(victim_->shared_from_this()); }
    // Queues the attack on the attacker and returns the action.
    std::shared_ptr<AttackApproachAction> Start(CommandTarget target, bool forced = false, bool allowMove = true) {
        Attack().AttackTarget(target, AttackSource::Command, false, allowMove, forced, ArgbColor(0xFF00FF00));
        // The attacker has been given nothing else to do, so its current action right after the
        // order must be the one the attack component created.
        auto action = std::dynamic_pointer_cast<AttackApproachAction>(attacker_->CurrentAction());
        EXPECT_NE(action, nullptr);
        return action;
    }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) w_.World().Tick();
    }
    // The caller's shared pointer keeps the action alive, which is why its state can still be read
    // after the entity has dropped it.
    bool Running(const std::shared_ptr<AttackApproachAction>& action) const {
        return action->State() != EntityActionState::Done;
    }
    // The viewer's image of the far victim, which is then hidden from it.
    std::shared_ptr<FrozenImage> RememberVictim() {
        int eye = 0;
        const ProjectedMapCoord cells[] = {{5, 1}};
        // The address of the local variable identifies this vision source, so that RemoveSource
        // below takes away the same one. The cell is fixed at (5, 1), hence the scene must have
        // been built with FarVictim.
        w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{5, 1}});
        // The new source has to be resolved before the image is made, because an image needs a
        // cell its viewer has explored.
        w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
        auto image = std::make_shared<FrozenImage>(victim_->shared_from_this(), nullptr, cells, *w_.viewer, false);
        w_.visibility->RemoveSource(&eye);
        image->SetShown(true);
        image->SetOwner(victim_->Owner());
        image->SetTargetTypes(TargetTypeSet{"Ground"});
        w_.frozen->Add(image);
        victim_->Get<Spot>().visible = false;
        return image;
    }

    // Made in the constructor, not in Build, so that a test can set the aim tolerance or a
    // condition before the attacker is created from it.
    std::shared_ptr<ApproachAttackConfig> config_;
    bool withMover_ = true;
    RulesWorld w_;
    // Plain pointers that do not own the entities. Both stay null until Build has run.
    SimEntity* attacker_ = nullptr;
    SimEntity* victim_ = nullptr;
};

// Inheriting the scene lets simple tests use its members directly. The table tests leave this
// inherited scene unbuilt and make a local one per case, so no flag, request or damage carries
// over.
class AttackApproachTest : public ::testing::Test, public ApproachScene {};

// In the first case the minimums are 1 and 2 cells and the maximums 5 and 4, which gives 2048 to
// 4096. In the last one both mounts are paused, so the minimums are ignored and the larger
// maximum, 6 cells, gives 6144.
TEST_F(AttackApproachTest, TheRangeBandLetsEveryReadyWeaponFire) {
    struct Case {
        std::vector<std::shared_ptr<ComponentConfig>> mounts;
        AttackRangeBand band;
    };
    std::vector<Case> cases;
    // Ready weapons: the largest minimum and the smallest maximum.
    cases.push_back({{MountIn(5, 1), MountIn(4, 2)}, {WorldLength(2048), WorldLength(4096)}});
    // A paused weapon does not narrow the band.
    cases.push_back({{MountIn(5, 1), MountIn(2, 3, "hold")}, {WorldLength(1024), WorldLength(5120)}});
    // None ready: from 0 to the farthest of all.
    cases.push_back({{MountIn(3, 1, "hold"), MountIn(6, 2, "hold")}, {WorldLength(0), WorldLength(6144)}});
    for (size_t i = 0; i < cases.size(); ++i) {
        ApproachScene scene;
        scene.Build(cases[i].mounts);
        // Granted in every case, but it pauses only mounts built with that flag name, so the first
        // case keeps both of its weapons ready.
        scene.attacker_->GrantFlag("hold");
        const std::vector<WeaponMount*> chosen = scene.Attack().ChooseWeaponsFor(scene.Victim(), false);
        EXPECT_EQ(RangeBandOf(chosen), cases[i].band) << "case " << i;
    }
    // With no weapons at all the result equals a default-constructed band.
    EXPECT_EQ(RangeBandOf({}), AttackRangeBand{});
}

TEST_F(AttackApproachTest, TurnsTowardsATargetInRangeThenFiresUntilItDies) {
    // The tolerance has to be much smaller than the 512 units the attacker is off by. Even if the
    // first tick already turns it by 128, 384 remain, so it cannot fire yet.
    config_->AimTolerance = TurnAngle(8);
    Build({MountIn(3)}, NearVictim, (Int3Offset(-1024, 0, 0)).Yaw()); // facing away
    std::shared_ptr<AttackApproachAction> action = Start(Victim());
    Ticks(1);
    // The comparison is exact: no moving or attacking bit may be set beside the turning one. The
    // component nevertheless counts as attacking from this tick on, before any shot.
    EXPECT_EQ(action->StatusBits(), AttackApproachAction::Turning);
    EXPECT_TRUE(Attack().IsAttacking());
    EXPECT_TRUE(Taken(victim_).empty());
    Ticks(4); // half a turn at 128 a tick
    EXPECT_EQ(action->StatusBits(), AttackApproachAction::Attacking);
    EXPECT_FALSE(Taken(victim_).empty());
    // The victim is 2 cells away and the weapon reaches 3, so turning alone is enough and the
    // mover is never asked.
    EXPECT_TRUE(Mover().Requests.empty());
    int lines = 0;
    for (const TargetLineNode& line : TargetLineNodesOf(action, *attacker_)) {
        EXPECT_EQ(line.Target.Kind(), TargetKind::Entity);
        ++lines;
    }
    EXPECT_EQ(lines, 1);

    // Zero hit points are what the action must notice; the entity itself is not destroyed here. It
    // gets two ticks to end and to clear the attacking state.
    victim_->Get<RecordingHealth>().HitPoints = 0;
    Ticks(2);
    EXPECT_FALSE(Running(action));
    EXPECT_FALSE(Attack().IsAttacking());
}

TEST_F(AttackApproachTest, AnOutOfRangeTargetIsApproachedIntoTheBand) {
    // The victim is 4 cells away, within the 5-cell weapon's reach but beyond the 3-cell one's.
    // The attacker must still move, because it aims for the band where both can fire: 1024, the
    // larger minimum, to 3072, the smaller maximum.
    Build({MountIn(3, 1), MountIn(5)}, FarVictim);
    std::shared_ptr<AttackApproachAction> action = Start(Victim());
    Ticks(1);
    ASSERT_EQ(Mover().Requests.size(), 1U);
    const RecordingMover::Request& r = Mover().Requests[0];
    EXPECT_EQ(r.Kind, TargetKind::Entity);
    EXPECT_EQ(r.Minimum, 1024);
    EXPECT_EQ(r.Maximum, 3072);
    EXPECT_EQ(r.Initial, FarVictim);
    // The expected colour is the action's own constant rather than the one Start passes with the
    // order.
    EXPECT_EQ(r.Colour, AttackApproachAction::ApproachLineColour);
    EXPECT_EQ(action->StatusBits(), AttackApproachAction::Moving);
    // The reported attack range is that of the farthest weapon, 5 cells, and not the upper end of
    // the band used for the move.
    EXPECT_EQ(action->AttackRange(), WorldLength(5120));
    EXPECT_FALSE(Attack().IsAttacking());
    EXPECT_TRUE(Running(action));
}

TEST_F(AttackApproachTest, WithoutMovingAnOutOfRangeTargetEndsTheAttackAtOnce) {
    Build({MountIn(3)}, FarVictim);
    std::shared_ptr<AttackApproachAction> action = Start(Victim(), false, false);
    // The attacker does have a mover, but an action that may not move holds none. With 4 cells to
    // cover and a reach of 3 it has no way on and ends in its first tick.
    EXPECT_EQ(action->Mover(), nullptr);
    Ticks(1);
    EXPECT_FALSE(Running(action));
    EXPECT_TRUE(Mover().Requests.empty());
}

TEST_F(AttackApproachTest, WithEveryAttackComponentDisabledTheActionCancelsItself) {
    // The flag is never granted in this test. The condition is set and its defaults evaluated
    // before Build, so the component is already disabled when the action looks for attacks.
    config_->Condition = std::make_shared<FlagExpression>("armed");
    config_->EvaluateDefaultConditions();
    Build({MountIn(3)});
    // Built and queued by hand instead of through Start, so the test does not depend on a disabled
    // component to create the action.
    auto action = std::make_shared<AttackApproachAction>(*attacker_, Victim(), true, false, std::nullopt);
    EXPECT_TRUE(action->Attacks().empty());
    attacker_->QueueAction(false, action);
    // Ending takes two steps: the first tick marks the action as cancelling, the second finishes
    // it.
    Ticks(1);
    EXPECT_TRUE(action->IsCanceling());
    Ticks(1);
    EXPECT_FALSE(Running(action));
    EXPECT_TRUE(Taken(victim_).empty());
}

TEST_F(AttackApproachTest, AHiddenImageIsApproachedToItsRevealRangeUnlessForced) {
    struct Case {
        std::vector<std::pair<int32_t, bool>> reveals; // range, paused
        bool forced;
        int32_t maximum;
    };
    // Of the ranges 3000, 5000 and 4000 the paused 5000 is left out and 4000 is used. With no
    // unpaused source the default applies. A forced attack ignores the sources and closes to the
    // weapon's 3 * 1024 = 3072.
    const std::vector<Case> cases = {
        {{}, false, AttackApproachAction::DefaultRevealRange},
        {{{3000, false}, {5000, true}, {4000, false}}, false, 4000},
        {{{5000, true}}, false, AttackApproachAction::DefaultRevealRange},
        {{{4000, false}}, true, 3072}, // forced: into the weapon's range
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ApproachScene scene;
        std::vector<std::shared_ptr<ComponentConfig>> parts = {MountIn(3)};
        // The captures below copy range and paused under their own names, because C++17 does not
        // let a lambda capture structured bindings directly.
        for (auto [range, paused] : cases[i].reveals)
            parts.push_back(Made([range = range, paused = paused] { return std::make_unique<Reveal>(range, paused); }));
        scene.Build(std::move(parts), FarVictim);
        // Needs the built victim and must precede the order, whose target is this image.
        std::shared_ptr<FrozenImage> image = scene.RememberVictim();
        std::shared_ptr<AttackApproachAction> action = scene.Start(CommandTarget::Frozen(image), cases[i].forced);
        scene.Ticks(1);
        // An assertion, not an expectation, because the lines below index the first request.
        ASSERT_EQ(scene.Mover().Requests.size(), 1U) << "case " << i;
        EXPECT_EQ(scene.Mover().Requests[0].Kind, TargetKind::FrozenImage) << "case " << i;
        EXPECT_EQ(scene.Mover().Requests[0].Maximum, cases[i].maximum) << "case " << i;
        EXPECT_EQ(action->StatusBits(), AttackApproachAction::Moving) << "case " << i;
    }
}

TEST_F(AttackApproachTest, AnUnseenTargetIsApproachedWhereItWasLastSeen) {
    Build({MountIn(3)}, NearVictim);
    std::shared_ptr<AttackApproachAction> action = Start(Victim());
    // The victim must be seen and attacked for one tick first; that leaves the action with a
    // position to remember when sight is lost.
    Ticks(1);
    ASSERT_EQ(action->StatusBits(), AttackApproachAction::Attacking);
    victim_->Get<Spot>().visible = false;
    victim_->Get<Spot>().at = Int3Position(6000, 6000, 0);          // moves on unseen
    attacker_->Get<Spot>().at = Int3Position(1536 - 2048, 1536, 0); // pushed away
    Ticks(1);
    EXPECT_TRUE(action->UseRememberedTarget());
    // The attacker is now at x = -512 and the remembered place at x = 3584, 4096 apart and beyond
    // the reach of 3072. The request must start from the remembered place and not from (6000,
    // 6000), where the victim really is.
    ASSERT_EQ(Mover().Requests.size(), 1U);
    EXPECT_EQ(Mover().Requests[0].Minimum, 0);
    EXPECT_EQ(Mover().Requests[0].Maximum, 3072);
    EXPECT_EQ(Mover().Requests[0].Initial, NearVictim);
    EXPECT_EQ(action->Targets()[0].CenterPosition(), NearVictim);

    // Within reach of the remembered place there is nothing left to do.
    attacker_->Get<Spot>().at = AttackerAt;
    // Back at its first position the attacker is 2048 from the remembered place, inside the 3072
    // it can reach, so the action ends without finding the victim.
    Ticks(3);
    EXPECT_FALSE(Running(action));
}

TEST_F(AttackApproachTest, AFallingTargetingLevelDropsTargetsThePrioritiesRefuse) {
    struct Case {
        TargetTypeSet accepted;
        int32_t newStance;
        bool forced;
        bool keeps;
    };
    const std::vector<Case> cases = {
        {TargetTypeSet{"Ground"}, 2, false, true},  // still accepted
        {TargetTypeSet{"Air"}, 2, false, false},    // no priority takes it
        {TargetTypeSet{"Ground"}, 1, false, false}, // below 2 nothing is accepted
        {TargetTypeSet{"Air"}, 2, true, true},      // forced attacks are kept
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ApproachScene scene;
        auto targeting = std::make_shared<AutoTargetConfig>();
        targeting->FinishLoading();
        auto priority = std::make_shared<TargetPriorityRuleConfig>();
        priority->ValidTargetTypes = cases[i].accepted;
        // The victim is 4 cells away, the weapon reaches 3 and the mover goes nowhere, so the
        // approach would continue indefinitely. If the action stops, the change of level has
        // stopped it.
        scene.Build({MountIn(3), targeting, priority}, FarVictim); // approaching it
        AutoTargetComponent& auto_ = scene.attacker_->Get<AutoTargetComponent>();
        // Sets the starting level before the attack exists, so that ChangeStance below is a fall
        // from 3, to 2 or to 1.
        auto_.SetStance(3);
        std::shared_ptr<AttackApproachAction> action = scene.Start(scene.Victim(), cases[i].forced);
        scene.Ticks(1);
        auto_.ChangeStance(*scene.attacker_, cases[i].newStance);
        scene.Ticks(2);
        EXPECT_EQ(scene.Running(action), cases[i].keeps) << "case " << i;
    }

    // A rising level changes nothing.
    ApproachScene scene;
    auto targeting = std::make_shared<AutoTargetConfig>();
    targeting->FinishLoading();
    scene.Build({MountIn(3), targeting});
    std::shared_ptr<AttackApproachAction> action = scene.Start(scene.Victim());
    // Calls the handler directly, with 1 as the old level and 3 as the new. No tick follows, so
    // the action's target is checked instead of its state.
    action->OnTargetingLevelChanged(*scene.attacker_, scene.attacker_->Get<AutoTargetComponent>(), 1, 3);
    EXPECT_EQ(action->Target().Kind(), TargetKind::Entity);
}

} // namespace AttackApproachActionTests
} // namespace Veltor::Common
