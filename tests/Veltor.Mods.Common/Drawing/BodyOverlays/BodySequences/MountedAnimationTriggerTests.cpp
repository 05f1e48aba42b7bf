/*
 * Checks two components that change what a turret animation shows: one keeps a sequence up while
 * an attack component aims, the other plays a sequence once after a weapon's notice, with an
 * optional countdown. The fixture puts both on the same turret and lets one flag switch both off.
 * Events come in through the world's Aim and Fire helpers or through direct calls of the notices,
 * and the result is read from the sequence shown. The world itself is not ticked here, so a
 * countdown moves only when a test ticks the attack trigger.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequence.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequence.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/MountedAnimationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MountedAnimationTriggerTests {

using Veltor::Testing::MountedAnimationWorld;

// The turret world with the aim trigger showing "shoot" and the attack
// trigger playing "make" (3 frames) for the weapon "primary"; both are
// switched off by the flag "off".
struct TriggerWorld {
    TriggerWorld() {
        aim->AimSequence = "shoot";
        attack->Sequence = "make";
        for (ConditionalComponentConfig* c : {static_cast<ConditionalComponentConfig*>(aim.get()),
                                              static_cast<ConditionalComponentConfig*>(attack.get())}) {
            // The default has to be evaluated after the expression is set. Without any flags
            // "!off" is true, so both triggers start enabled.
            c->Condition = std::make_shared<FlagExpression>("!off");
            c->EvaluateDefaultCondition();
        }
    }
    SimEntity& Make() { return m.Make({aim, attack}); }
    MountedAimSequence& Aim() { return m.unit->Get<MountedAimSequence>(); }
    MountedAttackSequence& Attack() { return m.unit->Get<MountedAttackSequence>(); }
    // Asks the mounted animation for the name it reports, whereas Showing compares the sequence
    // its sprite animation is really on.
    std::string Shown() { return m.Animation().ShownSequence(); }
    bool Showing(const char* name) {
        SpriteAnimation& a = m.Animation().Animation();
        return a.CurrentSequence() == a.GetSequence(name);
    }

    std::shared_ptr<MountedAimSequenceConfig> aim = std::make_shared<MountedAimSequenceConfig>();
    std::shared_ptr<MountedAttackSequenceConfig> attack = std::make_shared<MountedAttackSequenceConfig>();
    MountedAnimationWorld m;
};

TEST(MountedAnimationTriggers, TheAimSequenceStaysWhileAnyAttackComponentAims) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    EXPECT_EQ(t.Aim().Attacks().size(), 2u);
    // Moves "turret" to frame 1 first. If the switch to "shoot" restarted the animation, the
    // counter would read 0 below instead of 1.
    t.m.w.TickSprites(e);
    t.m.Aim(0, true);
    EXPECT_TRUE(t.Showing("shoot"));
    EXPECT_EQ(t.m.Animation().Animation().FrameCounter(), 1) << "switched in place";
    // The aims overlap on purpose: the second attack starts before the first stops, so the trigger
    // must track each of them and not just the latest change.
    t.m.Aim(1, true);
    t.m.Aim(0, false);
    EXPECT_TRUE(t.Showing("shoot")) << "the other one still aims";
    t.m.Aim(1, false);
    EXPECT_TRUE(t.Showing("turret"));
    (void)e;
}

TEST(MountedAnimationTriggers, DisablingTheAimTriggerRestoresTheOwnSequenceAtOnce) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    t.m.Aim(0, true);
    ASSERT_TRUE(t.Showing("shoot"));
    const int32_t token = e.GrantFlag("off");
    EXPECT_TRUE(t.Showing("turret"));
    t.m.Aim(1, true);
    EXPECT_TRUE(t.Showing("turret")) << "a disabled trigger ignores the attacks";
    // Attack 0 has been aiming all along and attack 1 began while the trigger was off, so enabling
    // must go by the present state of the attacks without waiting for a new start.
    e.RevokeFlag(token);
    EXPECT_TRUE(t.Showing("shoot")) << "enabled again while aiming";
}

// Delays below 1 play inside the notice itself. A delay of 5 sets the countdown to 5: ticks one to
// four leave "turret" up and the fifth starts "make".
TEST(MountedAnimationTriggers, TheAttackSequencePlaysAfterItsDelayOrWithinTheNotice) {
    for (int32_t delay : {0, -3, 5}) {
        SCOPED_TRACE(delay);
        TriggerWorld t;
        t.attack->Delay = delay;
        t.attack->TriggerOn = 1;
        SimEntity& e = t.Make();
        t.m.Fire(t.m.Weapon(0));
        if (delay < 1) {
            EXPECT_EQ(t.Shown(), "make") << "within the notice";
            continue;
        }
        EXPECT_EQ(t.Attack().Countdown(), delay);
        for (int tick = 1; tick < delay; ++tick) {
            t.Attack().Tick(e);
            EXPECT_EQ(t.Shown(), "turret") << tick;
        }
        t.Attack().Tick(e);
        EXPECT_EQ(t.Shown(), "make") << "on the fifth tick";
        t.m.w.TickSprites(e, 3);
        EXPECT_EQ(t.Shown(), "turret") << "back to the own sequence";
        // Twenty ticks are far more than the delay, so a countdown that restarted by itself would
        // show "make" again.
        for (int tick = 0; tick < 20; ++tick) t.Attack().Tick(e);
        EXPECT_EQ(t.Shown(), "turret") << "only a trigger brings the countdown back";
    }
}

TEST(MountedAnimationTriggers, OnlyTheNamedWeaponsChosenNoticeTriggers) {
    struct Case {
        const char* What;
        std::size_t Weapon;
        bool Prepare;
        int32_t TriggerOn;
        bool Plays;
    };
    // Weapon 0 is in the group "primary" and weapon 1 in "secondary". A TriggerOn of 0 answers the
    // preparing notice and 1 the firing one, while 2 matches neither, so nothing plays.
    const Case cases[] = {{"preparing, as configured", 0, true, 0, true},
                          {"firing, as configured", 0, false, 1, true},
                          {"the other notice", 0, false, 0, false},
                          {"the other notice again", 0, true, 1, false},
                          {"another weapon", 1, true, 0, false},
                          {"another trigger value", 0, true, 2, false},
                          {"another trigger value, firing", 0, false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TriggerWorld t;
        t.attack->TriggerOn = c.TriggerOn;
        SimEntity& e = t.Make();
        WeaponMount& weapon = t.m.Weapon(c.Weapon);
        const CommandTarget target = CommandTarget::Position(Int3Position(4096, 1536, 0));
        if (c.Prepare)
            t.Attack().OnPrepareAttack(e, target, weapon, weapon.Barrels()[0]);
        else
            t.Attack().OnAttack(e, target, weapon, weapon.Barrels()[0]);
        EXPECT_EQ(t.Shown(), c.Plays ? "make" : "turret");
    }
}

// The countdown and the playing are separate: from 3 it goes through 2, 1 and 0 to -1, and
// reaching 0, where a named sequence would start, changes nothing on the turret.
TEST(MountedAnimationTriggers, AnEmptySequenceNeverPlaysButTheCountdownRuns) {
    TriggerWorld t;
    t.attack->Sequence.clear();
    t.attack->Delay = 3;
    SimEntity& e = t.Make();
    t.m.Fire(t.m.Weapon(0));
    EXPECT_EQ(t.Attack().Countdown(), 3);
    for (int32_t left : {2, 1, 0, -1}) {
        t.Attack().Tick(e);
        EXPECT_EQ(t.Attack().Countdown(), left);
        EXPECT_EQ(t.Shown(), "turret");
    }
    e.GrantFlag("off");
    t.Attack().Tick(e);
    EXPECT_EQ(t.Attack().Countdown(), -1) << "stands still while disabled";
    t.m.Fire(t.m.Weapon(0));
    EXPECT_EQ(t.Attack().Countdown(), -1) << "and ignores the notices";
}

// The mounted animation sits on the default mount, which "primary" matches and "other" does not.
// The mismatch is reported while the rules are built, before any entity exists.
TEST(MountedAnimationTriggers, TheAimRulesNeedAMountedAnimationOnTheMount) {
    for (const char* name : {"primary", "other"}) {
        SCOPED_TRACE(name);
        auto aim = std::make_shared<MountedAimSequenceConfig>();
        aim->MountName = name;
        // Built anew in each pass, because the list is moved into the rules.
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>(),
                                                              std::make_shared<RotatingMountConfig>(),
                                                              std::make_shared<MountedAnimationConfig>(), aim};
        // The name is a C string; without the conversion the comparison would be between pointers.
        if (std::string(name) == "primary")
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, std::move(configs)));
        else
            EXPECT_THROW(Testing::RulesWithWeapons({}, std::move(configs)), ContentError);
    }
}

} // namespace MountedAnimationTriggerTests
} // namespace Veltor::Common
