/*
 * Tests an attack whose component keeps the target and fires from its own tick, while an action on
 * the attacker deals with approach, resupply and the end of the attack. The component holds a
 * commanded target and a fallback, and much here is about when one is set, released into the other
 * or dropped. The scene builds an attacker and a victim, and its mover only writes down what it is
 * asked for, so the distance between them never changes. Small parts stand for sight, ammunition
 * and wheels, and are added just where a test needs them.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackResupplySource.h"
#include "Veltor.Mods.Common/Combat/Attacks/RevealRangeSource.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace TrackingAttackTests {

using namespace Testing;

// A move that takes one tick and goes nowhere.
class StepMove final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return true; }
};

// Records each approach it is asked for and answers with a move that finishes in one tick. The
// attacker stays where it is, so a target out of range remains so and the recorded band shows what
// the action wanted.
class RequestMover final : public Object, public EntityMover {
public:
    struct Request {
        TargetKind Kind;
        int32_t Minimum;
        int32_t Maximum;
    };
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange, std::optional<Int3Position>,
                                                  std::optional<ArgbColor>) override {
        // The kind is kept with the band to tell an approach to a remembered image from one to the
        // entity itself.
        Requests.push_back({target.Kind(), minRange.Length, maxRange.Length});
        return std::make_shared<StepMove>();
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RequestMover>("TrackingTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<Request> Requests;
};

// Makes the victim a kind that can move.
class WheelsConfig final : public MadeBy, public MoverConfig {
public:
    // The part made for the entity has nothing to do with movement. It is the MoverConfig
    // interface on the configuration that marks the kind as one that can move.
    WheelsConfig() : MadeBy([] { return std::make_unique<TestBarrelOffset>(); }) {}
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        // Names MadeBy as base and MoverConfig as interface, the same two that the class inherits
        // from.
        static const TypeInfo& info =
            TypeInfo::Describe<WheelsConfig>("TrackingTestWheels").Base<MadeBy>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A sight range that stays fixed and is never paused, which lets a test choose how far the
// attacker can see.
class Sight final : public Object, public RevealRangeSource {
public:
    explicit Sight(int32_t range) : range_(range) {}
    bool IsRevealPaused() const override { return false; }
    WorldLength RevealRange() const override { return WorldLength(range_); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Sight>("TrackingTestSight").Interface<RevealRangeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t range_;
};

// Reports every mount as empty while Empty is set. With Host left null there is nowhere to
// resupply, and Asked tells how often a host was looked for.
class EmptyMagazine final : public Object, public AttackResupplySource {
public:
    bool NeedsResupply(const SimEntity&, const WeaponMount&) const override { return Empty; }
    SimEntity* ChooseResupplyHost(SimEntity&) override {
        ++Asked;
        return Host;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EmptyMagazine>("TrackingTestMagazine").Interface<AttackResupplySource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool Empty = true;
    int32_t Asked = 0;
    // Not owned: the test that sets it takes the entity from the world, which has to keep it
    // alive.
    SimEntity* Host = nullptr;
};

const Int3Position AttackerAt(1536, 1536, 0);
const Int3Position NearVictim(1536 + 2048, 1536, 0);
const Int3Position FarVictim(1536 + 4096, 1536, 0); // in cell (5, 1)

// The range is given in world units rather than cells, so that values such as 1500 are possible.
// The short reload of 5 makes a weapon that still has a target fire again within a few ticks.
std::shared_ptr<ComponentConfig> MountReaching(int32_t range, int32_t minimum = 0) {
    auto weapon = HittingWeapon(0);
    weapon->Range = WorldLength(range);
    weapon->MinRange = WorldLength(minimum);
    weapon->ReloadDelay = 5;
    return MountOf(weapon);
}

// Serves both as the base of the fixture and as a local object. Tests that go through cases build
// a new scene for each, so no target, request or hit carries over from the one before.
class TrackingScene {
public:
    TrackingScene() : config_(std::make_shared<TrackingAttackComponentConfig>()) {}

    // Settings on config_ should be made before this call, which hands it to the attacker kind and
    // starts the world. The entity pointers are null until the end of it.
    void Build(std::vector<std::shared_ptr<ComponentConfig>> parts, Int3Position victimAt = NearVictim,
               bool victimMoves = false) {
        parts.push_back(config_);
        parts.push_back(Made([] { return std::make_unique<RequestMover>(); }));
        AddArmedKind(w_, "attacker", AttackerAt, std::move(parts));
        std::vector<std::shared_ptr<ComponentConfig>> victimParts;
        if (victimMoves) victimParts.push_back(std::make_shared<WheelsConfig>());
        AddArmedKind(w_, "victim", victimAt, std::move(victimParts));
        w_.Start();
        w_.World().SetLocalParticipant(w_.viewer);
        attacker_ = w_.Described("attacker", w_.viewer);
        victim_ = w_.Described("victim", w_.enemy);
    }
    TrackingAttackComponent& Attack() const { return attacker_->Get<TrackingAttackComponent>(); }
    RequestMover& Mover() const { return attacker_->Get<RequestMover>(); }
    CommandTarget Victim() const { return CommandTarget::Entity(victim_->shared_from_this()); }
    // Gives the target to the component and returns the action that the entity then runs. The
    // check is not a fatal one because a fatal gtest assertion can only be used in a function that
    // returns void.
    std::shared_ptr<TrackingAttackAction> Start(CommandTarget target, bool forced = false) {
        Attack().AttackTarget(target, AttackSource::Command, false, true, forced, std::nullopt);
        auto action = std::dynamic_pointer_cast<TrackingAttackAction>(attacker_->CurrentAction());
        EXPECT_NE(action, nullptr);
        return action;
    }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) w_.World().Tick();
    }
    static bool Running(const std::shared_ptr<TrackingAttackAction>& action) {
        return action->State() != EntityActionState::Done;
    }
    // The viewer's image of the far victim, which is then hidden from it.
    std::shared_ptr<FrozenImage> RememberVictim() {
        // Only the address is used, as the key under which the vision source is added and later
        // removed.
        int eye = 0;
        // The cell is fixed, so this fits only a victim placed at FarVictim: 5632 and 1536 divided
        // by 1024 give (5, 1).
        const ProjectedMapCoord cells[] = {{5, 1}};
        // The viewer has to see the cell, with the change resolved, before the image is made. The
        // source is taken away again afterwards, since an image stands for something no longer in
        // view.
        w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{5, 1}});
        w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
        auto image = std::make_shared<FrozenImage>(victim_->shared_from_this(), nullptr, cells, *w_.viewer, false);
        w_.visibility->RemoveSource(&eye);
        // The image is filled in by hand: it has to be shown and to carry an owner and target
        // types before it can serve as a target.
        image->SetShown(true);
        image->SetOwner(victim_->Owner());
        image->SetTargetTypes(TargetTypeSet{"Ground"});
        w_.frozen->Add(image);
        // Hides the victim itself, which leaves the image as what the viewer has to go by.
        victim_->Get<Spot>().visible = false;
        return image;
    }
    // Targeting that accepts ground targets, at the stance.
    static std::vector<std::shared_ptr<ComponentConfig>> Targeting() {
        auto targeting = std::make_shared<AutoTargetConfig>();
        // Called here because the configuration is made in code and does not pass through a
        // loader.
        targeting->FinishLoading();
        auto priority = std::make_shared<TargetPriorityRuleConfig>();
        priority->ValidTargetTypes = TargetTypeSet{"Ground"};
        return {targeting, priority};
    }

    std::shared_ptr<TrackingAttackComponentConfig> config_;
    RulesWorld w_;
    SimEntity* attacker_ = nullptr;
    SimEntity* victim_ = nullptr;
};

class TrackingAttackTest : public ::testing::Test, public TrackingScene {};

TEST_F(TrackingAttackTest, TheComponentFiresFromItsOwnTickWhileTheActionHoldsTheTarget) {
    Build({MountReaching(3072)});
    std::shared_ptr<TrackingAttackAction> action = Start(Victim());
    // The component has the target even before the first tick, so it need not wait for the action
    // to run.
    EXPECT_EQ(Attack().CommandedTarget(), Victim()); // preset for the immediate attack
    Ticks(2);
    EXPECT_TRUE(Running(action));
    EXPECT_TRUE(action->TargetPreset());
    // The preset is used up once the action has run and no longer points at it.
    EXPECT_EQ(Attack().PresetAction(), nullptr);
    EXPECT_FALSE(Taken(victim_).empty());
    EXPECT_TRUE(Attack().IsAttacking());
    // The victim is 2048 away and the range is 3072, so no approach is needed.
    EXPECT_TRUE(Mover().Requests.empty());

    // Once the victim dies the action ends and releases the target.
    victim_->Get<RecordingHealth>().HitPoints = 0;
    Ticks(3);
    EXPECT_FALSE(Running(action));
    EXPECT_EQ(Attack().CommandedTarget().Kind(), TargetKind::None);
    // The mark that the fallback came from a release is set although the victim is already dead.
    EXPECT_TRUE(Attack().FallbackFromRelease());
}

TEST_F(TrackingAttackTest, AStoppedEntityKeepsNeitherTarget) {
    Build({MountReaching(3072)});
    std::shared_ptr<TrackingAttackAction> action = Start(Victim());
    Ticks(2);
    // Sets a forced fallback besides the commanded target, so the stop has both to clear.
    Attack().SetFallbackTarget(Victim(), true);
    Attack().ResolveCommand(
        *attacker_, CommandRecord::CreateWithTarget("Stop", attacker_->shared_from_this(), CommandTarget::None, false));
    EXPECT_EQ(Attack().CommandedTarget().Kind(), TargetKind::None);
    EXPECT_EQ(Attack().FallbackTarget().Kind(), TargetKind::None);
    const size_t hits = Taken(victim_).size();
    // Eight ticks outlast the reload of 5, so a target that survived the stop would be hit again
    // and raise the count.
    Ticks(8);
    EXPECT_FALSE(Running(action));
    EXPECT_EQ(Taken(victim_).size(), hits);
    // Starts out with a valid target to show that a failed call also overwrites the argument with
    // None.
    CommandTarget target = Victim();
    EXPECT_FALSE(Attack().TryGetTarget(target));
    EXPECT_EQ(target.Kind(), TargetKind::None);
}

TEST_F(TrackingAttackTest, ReleasingKeepsTheTargetAsFallbackOnlyWhenConfigured) {
    for (const bool keep : {true, false}) {
        TrackingScene scene;
        scene.config_->KeepReleasedTarget = keep;
        scene.Build({MountReaching(3072)});
        // Set directly, without an action, and forced, so that the release has a force mark to
        // pass on.
        scene.Attack().SetCommandedTarget(scene.Victim(), true);
        scene.Attack().ReleaseTarget();
        CommandTarget target;
        EXPECT_EQ(scene.Attack().TryGetTarget(target), keep) << keep;
        EXPECT_EQ(scene.Attack().FallbackFromRelease(), keep) << keep;
        EXPECT_EQ(scene.Attack().CommandedTarget().Kind(), TargetKind::None) << keep;
        if (keep) {
            EXPECT_EQ(target, scene.Victim());
            EXPECT_TRUE(scene.Attack().FallbackForce());
            // A new attack on the released forced target stays forced.
            auto action = std::dynamic_pointer_cast<TrackingAttackAction>(scene.Attack().GetAttackAction(
                *scene.attacker_, AttackSource::Automatic, scene.Victim(), true, false, std::nullopt));
            EXPECT_TRUE(action->Forced());
        }
        // The fallback keeps firing after the release (hits land a tick later).
        scene.Ticks(2);
        // With the setting off nothing is left to shoot at after the release, so the victim must
        // remain unhurt.
        EXPECT_EQ(Taken(scene.victim_).empty(), !keep) << keep;
    }
}

// An entity that targets itself could hold a reference to itself and never be freed. The weak
// pointer sits outside the inner block so that it can be asked after the scene has gone.
TEST(TrackingAttackEnd, AnEntityOrderedToAttackItselfGoesWithItsWorldOrItsDestruction) {
    for (const bool destroyed : {false, true}) {
        std::weak_ptr<SimEntity> watch;
        {
            TrackingScene scene;
            scene.Build({MountReaching(3072)});
            SimEntity& attacker = *scene.attacker_;
            watch = attacker.shared_from_this();
            attacker.DeliverCommand(CommandRecord::CreateWithTarget(
                "ForceAttack", attacker.shared_from_this(), CommandTarget::Entity(attacker.shared_from_this()), false));
            scene.Ticks(2);
            ASSERT_EQ(scene.Attack().CommandedTarget(), CommandTarget::Entity(attacker.shared_from_this()));
            if (destroyed) {
                attacker.Destroy();
                scene.Ticks(1);
                // The scene keeps entities alive in this list. Once its reference is dropped, only
                // a leftover one, such as the entity's own target, could keep the attacker. The
                // local reference must not be used after this.
                std::erase_if(scene.w_.kept, [&](const auto& e) { return e.get() == &attacker; });
                EXPECT_TRUE(watch.expired()) << "destroyed, while the world runs on";
            }
        }
        // When the attacker was not destroyed, it is the end of the scene and its world that has
        // to free it.
        EXPECT_TRUE(watch.expired()) << destroyed;
    }
}

TEST_F(TrackingAttackTest, AMovingTargetIsApproachedWithTheMargin) {
    struct Case {
        int32_t range;
        int32_t margin;
        bool moves;
        int32_t effective;
    };
    // A moving target takes the margin off the weapon's range: 6144 - 1024 = 5120. For 1500 that
    // leaves 476, which is raised to 1024. A target that cannot move, or a margin of 0, leaves the
    // full 6144.
    const std::vector<Case> cases = {
        {6144, 1024, true, 5120},
        {1500, 1024, true, 1024}, // the lower bound 1024 wins over the upper 476
        {6144, 1024, false, 6144},
        {6144, 0, true, 6144},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TrackingScene scene;
        scene.config_->MovingTargetMargin = WorldLength(cases[i].margin);
        scene.Build({MountReaching(cases[i].range)}, FarVictim, cases[i].moves);
        std::shared_ptr<TrackingAttackAction> action = scene.Start(scene.Victim());
        scene.Ticks(1);
        EXPECT_EQ(action->EffectiveRange().Length, cases[i].effective) << "case " << i;
        // Out of range the move asks for exactly that band.
        const bool outOfRange = cases[i].effective < 4096;
        // The victim is 4096 away, so only the effective range of 1024 leads to a request; 5120
        // and 6144 already reach it. The assertion also guards the read of the first entry below.
        ASSERT_EQ(scene.Mover().Requests.size(), outOfRange ? 1U : 0U) << "case " << i;
        if (outOfRange) {
            EXPECT_EQ(scene.Mover().Requests[0].Maximum, cases[i].effective) << "case " << i;
        }
    }
}

TEST_F(TrackingAttackTest, AHiddenImageIsApproachedWithinSightUnlessForced) {
    struct Case {
        std::optional<int32_t> sight;
        bool forced;
        int32_t maximum;
    };
    // An image is approached to within sight, so that the attacker can find out what is there:
    // 1500 applies although the weapon reaches 3072. Without a sight part the action's default is
    // used, and a forced attack ignores the 3000 of sight.
    const std::vector<Case> cases = {
        {std::nullopt, false, TrackingAttackAction::DefaultSightRange},
        {1500, false, 1500},
        {3000, true, 3072}, // forced: the weapon's range
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TrackingScene scene;
        std::vector<std::shared_ptr<ComponentConfig>> parts = {MountReaching(3072)};
        // The lambda copies the number because it runs in a later Build, when the variable of this
        // condition is gone.
        if (const std::optional<int32_t> sight = cases[i].sight)
            parts.push_back(Made([range = *sight] { return std::make_unique<Sight>(range); }));
        scene.Build(std::move(parts), FarVictim);
        // The image must exist and the victim be hidden before the attack starts, or there would
        // be nothing remembered to approach.
        std::shared_ptr<FrozenImage> image = scene.RememberVictim();
        std::shared_ptr<TrackingAttackAction> action = scene.Start(CommandTarget::Frozen(image), cases[i].forced);
        scene.Ticks(1);
        ASSERT_EQ(scene.Mover().Requests.size(), 1U) << "case " << i;
        EXPECT_EQ(scene.Mover().Requests[0].Kind, TargetKind::FrozenImage) << "case " << i;
        EXPECT_EQ(scene.Mover().Requests[0].Maximum, cases[i].maximum) << "case " << i;
        // The move has ended without getting any nearer, yet the action goes on and does not give
        // up on the image.
        EXPECT_TRUE(Running(action)) << "case " << i;
    }
}

TEST_F(TrackingAttackTest, AnIdleEntityScansForAFallbackOnlyFromLevelTwo) {
    for (const int32_t level : {1, 2}) {
        TrackingScene scene;
        scene.Build([&] {
            std::vector<std::shared_ptr<ComponentConfig>> parts = Targeting();
            parts.push_back(MountReaching(3072));
            return parts;
        }());
        scene.attacker_->Get<AutoTargetComponent>().SetStance(level);
        // No command is given. Forty ticks leave time for a scan and a shot, so a fallback or a
        // hit can only come from the component looking for a target by itself.
        scene.Ticks(40);
        EXPECT_EQ(scene.Attack().FallbackTarget().Kind() == TargetKind::None, level == 1) << level;
        EXPECT_EQ(Taken(scene.victim_).empty(), level == 1) << level;
    }
}

TEST_F(TrackingAttackTest, AFallingLevelDropsAFallbackThePrioritiesRefuse) {
    struct Case {
        int32_t oldLevel, newLevel;
        bool forced;
        bool keeps;
    };
    const std::vector<Case> cases = {
        {3, 1, false, false}, // below 2 no priority accepts anything
        {3, 2, false, true},  // still accepted
        {1, 3, false, true},  // a rising level changes nothing
        {3, 1, true, true},   // forced targets stay
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TrackingScene scene;
        // With scanning off, the fallback set by hand is the only one there can be, and none is
        // picked up in its place after a drop.
        scene.config_->ScanWhenIdle = false;
        std::vector<std::shared_ptr<ComponentConfig>> parts = Targeting();
        parts.push_back(MountReaching(3072));
        scene.Build(std::move(parts));
        AutoTargetComponent& targeting = scene.attacker_->Get<AutoTargetComponent>();
        // The old level is put in place before there is a fallback to lose. The later ChangeStance
        // is the step being tested, and its effect is read at once, without a tick.
        targeting.SetStance(cases[i].oldLevel);
        scene.Attack().SetFallbackTarget(scene.Victim(), cases[i].forced);
        targeting.ChangeStance(*scene.attacker_, cases[i].newLevel);
        // Going from 3 to 1 drops an unforced target but keeps a forced one, while 3 to 2 keeps it
        // because the priorities still accept it at 2.
        EXPECT_EQ(scene.Attack().FallbackTarget().Kind() != TargetKind::None, cases[i].keeps) << "case " << i;
    }
}

TEST_F(TrackingAttackTest, EmptyWeaponsHandOverToResupply) {
    for (const bool ends : {true, false}) {
        TrackingScene scene;
        scene.config_->ResupplyEndsAttack = ends;
        scene.Build({MountReaching(3072), Made([] { return std::make_unique<EmptyMagazine>(); })}, FarVictim);
        std::shared_ptr<TrackingAttackAction> action = scene.Start(scene.Victim());
        // A second action is queued behind the attack to show how far the end reaches: with
        // ResupplyEndsAttack set, the follower is done as well, not just the attack.
        auto follower = std::make_shared<EndlessWaitAction>();
        scene.attacker_->QueueAction(true, follower);
        scene.Ticks(1);
        // A host is looked for once in the tick, also when the search finds none.
        EXPECT_EQ(scene.attacker_->Get<EmptyMagazine>().Asked, 1) << ends;
        EXPECT_FALSE(action->HandedOver()) << ends; // no host to go to
        EXPECT_EQ(Running(action), !ends) << ends;
        EXPECT_EQ(follower->State() != EntityActionState::Done, !ends) << ends;
        // The victim is out of range at 4096 against 3072, so an approach would be due. None is
        // requested, as empty weapons are dealt with before any movement.
        EXPECT_TRUE(scene.Mover().Requests.empty()) << ends;
    }
}

TEST_F(TrackingAttackTest, AFoundHostTakesTheEntityForResupply) {
    config_->ResupplyEndsAttack = false;
    Build({MountReaching(3072), Made([] { return std::make_unique<EmptyMagazine>(); })}, FarVictim);
    // Any entity will do as host, so a second one of the victim kind is made, this time owned by
    // the viewer like the attacker. It has to be set before the tick in which the action asks for
    // it.
    attacker_->Get<EmptyMagazine>().Host = w_.Described("victim", w_.viewer);
    std::shared_ptr<TrackingAttackAction> action = Start(Victim());
    Ticks(1);
    EXPECT_TRUE(action->HandedOver());
    EXPECT_FALSE(action->OffersDocking()); // a ground unit drives up to its host
    // The attack waits behind the resupply instead of ending, since ResupplyEndsAttack is off.
    EXPECT_TRUE(Running(action));
    EXPECT_TRUE(Mover().Requests.empty());
}

} // namespace TrackingAttackTests
} // namespace Veltor::Common
