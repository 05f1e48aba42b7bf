/*
 * Tests an action in which a mender drives into a target, restores its health to the maximum and
 * then leaves, dies or disappears. The world sets up a damaged target and a mender two cells away,
 * and queues the action on the mender. The tests tick until a phase or the end is reached and
 * change the target in between. Hit points, the entry phase and the mender's fate then tell
 * whether the action completed, was refused at the door or was broken off.
 */
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/HostServices/RestoreTargetAction.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace RestoreTargetActionTests {

using Testing::GroundWorld;
using Testing::Sight;

// Lets the target be restored until a test sets disabled, which it can do while the mender is on
// its way.
class Gate final : public Object, public RestoreGate {
public:
    bool IsRestoreDisabled() const override { return disabled; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Gate>("RestoreTestGate").Interface<RestoreGate>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool disabled = false;
};

// A damaged target of the owner given (40 of 100 hit points, with a gate)
// and a mender of the viewer two cells away.
struct RestoreWorld : GroundWorld {
    // The owner is passed as a pointer to a member because the participants belong to the world
    // being constructed, so the caller has none to name yet.
    explicit RestoreWorld(ParticipantObject* GroundWorld::*targetOwner = &GroundWorld::viewer, bool withGate = true) {
        healthConfig.HitPoints = 100;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&healthConfig, nullptr));
        if (withGate) parts.push_back(std::make_unique<Gate>());
        target = Unit(this->*targetOwner, PackedCell(4, 3), std::move(parts));
        Health& health = target->Get<Health>();
        // Takes 60 of the 100 hit points, which leaves the 40 that later checks expect of an
        // untouched target.
        health.ApplyDamage(*target, nullptr, DamageRecord({}, 60), true);
        std::vector<std::unique_ptr<Object>> menderParts;
        menderParts.push_back(std::make_unique<Health>(&healthConfig, nullptr));
        mender = Unit(viewer, PackedCell(2, 3), std::move(menderParts));
    }
    // The caller keeps a pointer to the action, so its state and phase can still be read once the
    // mender's chain has let it go.
    std::shared_ptr<RestoreTargetAction> Restore(RestoreTargetSettings settings) {
        auto action = std::make_shared<RestoreTargetAction>(*mender, CommandTarget::Entity(target->shared_from_this()),
                                                            std::move(settings));
        mender->QueueAction(false, action);
        return action;
    }
    // A restore that kills the mender, ticked until the mender drives in.
    std::shared_ptr<RestoreTargetAction> RestoreUntilEntering() {
        // With this mode a completed restore costs the mender its life, so a living mender proves
        // that the restore did not happen.
        RestoreTargetSettings settings;
        settings.CompletionMode = RestoreTargetSettings::KillEntity;
        auto restore = Restore(settings);
        // Ends on the first tick at which the phase is no longer Approaching, or after 300 ticks,
        // so callers assert the phase they need.
        for (int32_t tick = 0; tick < 300 && restore->Phase() == ApproachTargetAction::EntryPhase::Approaching; ++tick)
            Tick();
        return restore;
    }
    // Gives up quietly at the limit, so a test that depends on the end has to check the state
    // itself.
    void RunUntilDone(const std::shared_ptr<EntityAction>& action, int32_t limit = 300) {
        for (int32_t tick = 0; tick < limit && action->State() != EntityActionState::Done; ++tick) Tick();
    }
    HealthConfig healthConfig;
    SimEntity* target = nullptr;
    SimEntity* mender = nullptr;
};

TEST(RestoreTargetAction, EntersTheTargetRestoresItToItsMaximumAndEndsAsConfigured) {
    struct Case {
        int32_t mode;
        bool menderInWorld, menderDead;
    };
    // Mode 0 keeps the mender in the world, mode 1 kills it, and mode 2 takes it out of the world
    // without killing it.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        RestoreWorld w;
        RestoreTargetSettings settings;
        settings.CompletionMode = c.mode;
        auto restore = w.Restore(settings);
        w.RunUntilDone(restore);
        EXPECT_EQ(w.target->Get<Health>().HitPoints(), 100) << c.mode;
        EXPECT_EQ(restore->EnteredTarget(), w.target);
        EXPECT_EQ(w.mender->InWorld() && !w.mender->Disposed(), c.menderInWorld) << c.mode;
        EXPECT_EQ(w.mender->IsDead(), c.menderDead) << c.mode;
        // A mender that stays leaves the target again; the others stop inside.
        if (c.mode == 0) {
            EXPECT_EQ(restore->State(), EntityActionState::Done);
            EXPECT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Left);
            // Back on the centre of its own cell, the mender has finished the drive out and isn't
            // left between two cells.
            EXPECT_EQ(w.mender->CenterPosition(), w.Map().CellCentre(w.mender->Location()));
        }
    }
}

// Each reason is set up before the mender sets off and must stop it at the door: the phase never
// passes Approaching.
TEST(RestoreTargetAction, ARefusedEntryCancelsTheActionAndLeavesTheTargetAsItWas) {
    enum class Why { FullHealth, NoGate, GateDisabled, ForbiddenRelation };
    for (const Why why : {Why::FullHealth, Why::NoGate, Why::GateDisabled, Why::ForbiddenRelation}) {
        RestoreWorld w(why == Why::ForbiddenRelation ? &GroundWorld::enemy : &GroundWorld::viewer, why != Why::NoGate);
        Health& health = w.target->Get<Health>();
        // Negative damage heals. Adding 100 to the 40 hit points is cut off at the maximum of 100.
        if (why == Why::FullHealth) health.ApplyDamage(*w.target, nullptr, DamageRecord({}, -100), true);
        if (why == Why::GateDisabled) w.target->Get<Gate>().disabled = true;
        // Read after the setup, since the case with full health has already changed the value.
        const int32_t before = health.HitPoints();
        RestoreTargetSettings settings;
        settings.CompletionMode = RestoreTargetSettings::KillEntity;
        // This mask leaves out the enemy relation, which matters in the last case; the other
        // targets belong to the viewer.
        settings.AllowedRelations = 4 | 2;
        auto restore = w.Restore(settings);
        w.RunUntilDone(restore);
        EXPECT_EQ(restore->State(), EntityActionState::Done) << static_cast<int>(why);
        EXPECT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Approaching) << static_cast<int>(why);
        EXPECT_EQ(health.HitPoints(), before) << static_cast<int>(why);
        EXPECT_FALSE(w.mender->IsDead()) << static_cast<int>(why);
    }
}

TEST(RestoreTargetAction, TheChecksInsideLeaveATargetThatChangedOnTheWayIn) {
    RestoreWorld w;
    auto restore = w.RestoreUntilEntering();
    ASSERT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Entering);
    // Mended by someone else while this one drives in.
    w.target->Get<Health>().ApplyDamage(*w.target, nullptr, DamageRecord({}, -100), true);
    // The health goes from 40 to 100 and then to 90. The target is damaged again, so the disabled
    // gate and not full health is what stops the restore.
    w.target->Get<Health>().ApplyDamage(*w.target, nullptr, DamageRecord({}, 10), true);
    w.target->Get<Gate>().disabled = true;
    w.RunUntilDone(restore);
    // A restore that went through would have left 100 here.
    EXPECT_EQ(w.target->Get<Health>().HitPoints(), 90);
    EXPECT_FALSE(w.mender->IsDead());
}

TEST(RestoreTargetAction, ATargetLostWhileEnteringCancelsItBeforeAnyHook) {
    RestoreWorld w;
    auto restore = w.RestoreUntilEntering();
    ASSERT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Entering);
    // Hides the target after entry has begun, when the approach checks are already behind the
    // mender.
    w.target->Get<Sight>().hidden = true;
    w.Tick();
    // One tick is enough to break it off; the action may still be winding down, so the test asks
    // only that it is no longer active.
    EXPECT_NE(restore->State(), EntityActionState::Active);
    w.RunUntilDone(restore);
    EXPECT_EQ(w.target->Get<Health>().HitPoints(), 40);
    EXPECT_FALSE(w.mender->IsDead());
}

TEST(RestoreTargetAction, ALostTargetWithNothingToFollowEndsTheApproach) {
    RestoreWorld w;
    auto restore = w.Restore({});
    // One tick gets the approach under way, so the target is lost during the drive and not before
    // the start.
    w.Tick();
    w.World().RemoveEntity(*w.target);
    w.RunUntilDone(restore);
    EXPECT_EQ(restore->State(), EntityActionState::Done);
    EXPECT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Approaching);
}

} // namespace RestoreTargetActionTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace RestoreTargetActionTests {

// Unlike a removed target, a hidden one leaves a last known place, and the mender still drives
// there before it gives up.
TEST(RestoreTargetAction, ATargetHiddenOnTheWayIsFollowedToWhereItWasLastSeen) {
    RestoreWorld w;
    auto restore = w.Restore({});
    w.Tick();
    w.target->Get<Sight>().hidden = true;
    w.RunUntilDone(restore);
    EXPECT_EQ(restore->State(), EntityActionState::Done);
    EXPECT_EQ(restore->Phase(), ApproachTargetAction::EntryPhase::Approaching);
    // The mender started at (2, 3) and the target stands at (4, 3), so it stops in the cell next
    // to the target without entering.
    EXPECT_EQ(w.mender->Location(), PackedCell(3, 3));
    EXPECT_EQ(w.target->Get<Health>().HitPoints(), 40);
}

} // namespace RestoreTargetActionTests
} // namespace Veltor::Common
