/*
 * Checks the components that drive a body's sequence from events: a one-shot, a pair of delivery
 * notices, an attack with an optional delay, and aiming. Most tests build a unit through
 * DriverWorld with a body looping idle, call the driver's notification methods directly, and read
 * the body's current sequence as the result. TickSprites runs the animation; the attack tests step
 * the countdown by calling the driver's Tick by hand. The last test covers the checks that the
 * configurations make when rules load.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequence.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include "Veltor.Mods.Common/Helpers/StandIns.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BodySequenceDriverTests {

// A resolved mount of the group that fires nothing.
std::shared_ptr<WeaponMountConfig> Mount(const std::string& group) {
    auto config = std::make_shared<WeaponMountConfig>();
    config->GroupName = group;
    config->WeaponName = "gun";
    RuleSet::WeaponTable table;
    table.Add("gun", std::make_shared<WeaponDefinition>());
    // A mount configuration names its weapon by text, so the name has to be resolved against a
    // table holding it before a mount is built.
    config->ResolveWeapon(table, nullptr);
    config->EvaluateDefaultConditions();
    return config;
}

// "unit": the body "body" looping "idle", then the parts of the test.
struct DriverWorld {
    // Inserts the body ahead of the test's parts and starts the world before creating the unit.
    // Body and Shown dereference unit, so Make must run first; a part that refuses to be built
    // makes the exception leave from here.
    SimEntity& Make(std::vector<std::shared_ptr<ComponentConfig>> parts) {
        parts.insert(parts.begin(), body);
        w.parts = std::move(parts);
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    BodyAnimation& Body() const { return unit->Get<BodyAnimation>(); }
    std::string Shown() const { return Body().CurrentSequenceName(); }
    // Until the one-shot that is playing has ended.
    void RunOut(int ticks = 4) { w.TickSprites(*unit, ticks); }

    std::shared_ptr<BodyAnimationConfig> body = std::make_shared<BodyAnimationConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(BodyOneShotSequence, ANotificationWhileItPlaysChangesNothingAndOneAfterItPlaysAgain) {
    DriverWorld d;
    auto config = std::make_shared<BodyOneShotSequenceConfig>();
    config->Sequence = "yawn";
    SimEntity& e = d.Make({config});
    BodyOneShotSequence& shot = e.Get<BodyOneShotSequence>();
    shot.StructurePlaced(e);
    EXPECT_TRUE(shot.Playing());
    EXPECT_EQ(d.Shown(), "yawn");
    d.w.TickSprites(e);
    // One tick in, the position is noted: a second notification that restarted the sequence would
    // start the frames over.
    const int32_t frame = d.Body().Body().CurrentFrame();
    shot.StructurePlaced(e);
    EXPECT_EQ(d.Body().Body().CurrentFrame(), frame) << "not restarted";
    d.RunOut();
    EXPECT_FALSE(shot.Playing());
    EXPECT_EQ(d.Shown(), "idle");
    shot.StructurePlaced(e);
    EXPECT_EQ(d.Shown(), "yawn");
}

TEST(BodyNotifiedSequence, PlaysWhileEnabledAndAlwaysReturnsToTheDefault) {
    DriverWorld d;
    auto config = std::make_shared<BodyNotifiedSequenceConfig>();
    config->Sequence = "shoot";
    config->Condition = std::make_shared<FlagExpression>("!off");
    // Settles the condition for the case of no flags: !off holds, so the component starts enabled.
    config->EvaluateDefaultCondition();
    SimEntity& e = d.Make({config});
    BodyNotifiedSequence& notified = e.Get<BodyNotifiedSequence>();
    notified.DeliveryComing(e);
    EXPECT_EQ(d.Shown(), "shoot");
    notified.DeliveryArrived(e);
    EXPECT_EQ(d.Shown(), "idle");

    const int32_t off = e.GrantFlag("off");
    ASSERT_TRUE(notified.IsDisabled());
    notified.DeliveryComing(e);
    EXPECT_EQ(d.Shown(), "idle");
    // Puts the body on another sequence first, since it already shows idle and a return to idle
    // would go unnoticed. The arrival resets the body even while the component is disabled.
    d.Body().PlayLooping(e, "yawn");
    notified.DeliveryArrived(e);
    EXPECT_EQ(d.Shown(), "idle");
    e.RevokeFlag(off);
}

TEST(BodyNotifiedSequence, NeedsItsNamedBody) {
    DriverWorld d;
    auto config = std::make_shared<BodyNotifiedSequenceConfig>();
    config->BodyName = "turret";
    // The only body here is called body, so the lookup of turret fails while the unit is created.
    EXPECT_THROW(d.Make({config}), ArgumentError);
}

struct AttackCase {
    int32_t Delay;
    int32_t TriggerOn;
    bool Prepare;
    // Ticks after the trigger until "shoot" shows; -1: never.
    int32_t StartsAfter;
};

TEST(BodyAttackSequence, TheFirstMountOfTheGroupStartsTheSequenceOnItsNoticeAfterTheDelay) {
    // TriggerOn 0 answers to the preparing notice and 1 to the attack itself; the other notice is
    // ignored. Delay 0 plays within the call, so the result is 0 ticks, and Delay 3 plays in the
    // third Tick.
    const AttackCase cases[] = {
        {0, 0, true, 0}, {0, 1, false, 0}, {0, 1, true, -1}, {0, 0, false, -1}, {3, 0, true, 3}, {1, 1, false, 1},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Delay << " " << c.TriggerOn << " " << c.Prepare);
        DriverWorld d;
        auto config = std::make_shared<BodyAttackSequenceConfig>();
        config->Sequence = "shoot";
        config->Delay = c.Delay;
        config->TriggerOn = c.TriggerOn;
        SimEntity& e = d.Make({config, Mount("primary")});
        BodyAttackSequence& seq = e.Get<BodyAttackSequence>();
        WeaponMount& mount = e.Get<WeaponMount>();
        ASSERT_EQ(seq.Weapon(), &mount);
        const BarrelPose barrel;
        if (c.Prepare)
            seq.PreparingAttack(e, CommandTarget(), mount, barrel);
        else
            seq.Attacking(e, CommandTarget(), mount, barrel);
        int32_t shownAt = d.Shown() == "shoot" ? 0 : -1;
        // Five ticks outlast the longest delay of 3, so -1 at the end means the trigger was
        // ignored, not that it was still waiting.
        for (int32_t tick = 1; tick <= 5 && shownAt < 0; ++tick) {
            seq.Tick(e);
            if (d.Shown() == "shoot") shownAt = tick;
        }
        EXPECT_EQ(shownAt, c.StartsAfter);
    }
}

TEST(BodyAttackSequence, ANewTriggerRestartsTheWaitAndOtherMountsOrNoSequenceStartNothing) {
    DriverWorld d;
    auto config = std::make_shared<BodyAttackSequenceConfig>();
    config->Sequence = "shoot";
    config->Delay = 3;
    // The driver keeps its default group and takes the first mount of it: index 1, after the
    // secondary one. The second primary mount is there to be ignored.
    SimEntity& e = d.Make({config, Mount("secondary"), Mount("primary"), Mount("primary")});
    BodyAttackSequence& seq = e.Get<BodyAttackSequence>();
    std::vector<WeaponMount*> mounts;
    for (WeaponMount& m : e.All<WeaponMount>()) mounts.push_back(&m);
    ASSERT_EQ(seq.Weapon(), mounts[1]);
    const BarrelPose barrel;
    seq.PreparingAttack(e, CommandTarget(), *mounts[1], barrel);
    seq.Tick(e);
    seq.Tick(e);
    // Two ticks have used up part of the 3. The new trigger sets the countdown to 3 again, so two
    // more ticks are not enough and the third plays the sequence.
    seq.PreparingAttack(e, CommandTarget(), *mounts[1], barrel);
    EXPECT_EQ(seq.Countdown(), 3);
    seq.Tick(e);
    seq.Tick(e);
    EXPECT_EQ(d.Shown(), "idle");
    seq.Tick(e);
    EXPECT_EQ(d.Shown(), "shoot");
    d.RunOut();

    for (WeaponMount* other : {mounts[0], mounts[2]}) seq.PreparingAttack(e, CommandTarget(), *other, barrel);
    for (int i = 0; i < 5; ++i) seq.Tick(e);
    EXPECT_EQ(d.Shown(), "idle") << "the countdown went past zero and stays there";

    DriverWorld silent;
    // No Sequence is set here, so a trigger from the right mount has nothing to play.
    auto none = std::make_shared<BodyAttackSequenceConfig>();
    SimEntity& quiet = silent.Make({none, Mount("primary")});
    quiet.Get<BodyAttackSequence>().PreparingAttack(quiet, CommandTarget(), quiet.Get<WeaponMount>(), barrel);
    EXPECT_EQ(silent.Shown(), "idle");
}

TEST(BodyAimSequence, ShowsTheAimSequenceWhileAnyAttackAimsAndFollowsItsCondition) {
    DriverWorld d;
    auto aim = std::make_shared<BodyAimSequenceConfig>();
    aim->AimSequence = "lights";
    aim->Condition = std::make_shared<FlagExpression>("!off");
    aim->EvaluateDefaultCondition();
    auto attack = std::make_shared<StationaryAttackComponentConfig>();
    attack->EvaluateDefaultConditions();
    SimEntity& e = d.Make({aim, attack, attack});
    BodyAimSequence& driver = e.Get<BodyAimSequence>();
    ASSERT_EQ(driver.Attacks().size(), 2u);
    AttackComponent& first = *driver.Attacks()[0];
    AttackComponent& second = *driver.Attacks()[1];

    d.w.TickSprites(e, 3);
    const int32_t frame = d.Body().Body().CurrentFrame();
    // The attacking state is changed before the notice, here and below, because the driver looks
    // at the attacks' states: stopping the first keeps lights as long as the second is set.
    first.SetIsAttacking(true);
    driver.AttackStarted(e, first);
    EXPECT_EQ(d.Shown(), "lights");
    EXPECT_EQ(d.Body().Body().CurrentFrame(), frame) << "the frame position is kept";
    second.SetIsAttacking(true);
    driver.AttackStarted(e, second);
    first.SetIsAttacking(false);
    driver.AttackStopped(e, first);
    EXPECT_EQ(d.Shown(), "lights") << "the second still aims";

    // Disabling the driver drops the aim sequence though the second attack is still aiming, and
    // enabling it again restores it without a new AttackStarted.
    const int32_t off = e.GrantFlag("off");
    EXPECT_EQ(d.Shown(), "idle");
    e.RevokeFlag(off);
    EXPECT_EQ(d.Shown(), "lights");
    second.SetIsAttacking(false);
    driver.AttackStopped(e, second);
    EXPECT_EQ(d.Shown(), "idle");
}

TEST(BodySequenceDrivers, TheAimCheckWantsABodyOfItsNameAndTheAttackCheckExactlyOne) {
    struct Case {
        int32_t Bodies;
        bool AimAccepts;
        bool AttackAccepts;
    };
    const Testing::AnyRuleSet none;
    // The count covers bodies with the default name; the plain sprite body and the one named
    // turret are in each kind and satisfy neither check. So with 0 both refuse, and with 2 the
    // attack check refuses while the aim check accepts.
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.Bodies);
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>()};
        for (int32_t i = 0; i < c.Bodies; ++i) configs.push_back(std::make_shared<BodyAnimationConfig>());
        auto other = std::make_shared<BodyAnimationConfig>();
        other->BodyName = "turret";
        configs.push_back(other);
        auto kind = EntityDescriptor::FromConfigs("Tank", std::move(configs));
        const RuleSetHookOwner owner{"Tank", kind.get()};
        BodyAimSequenceConfig aim;
        BodyAttackSequenceConfig attack;
        if (c.AimAccepts)
            EXPECT_NO_THROW(aim.RuleSetLoaded(*none, owner));
        else
            EXPECT_THROW(aim.RuleSetLoaded(*none, owner), ContentError);
        if (c.AttackAccepts)
            EXPECT_NO_THROW(attack.RuleSetLoaded(*none, owner));
        else
            EXPECT_THROW(attack.RuleSetLoaded(*none, owner), ContentError);
    }
}

} // namespace BodySequenceDriverTests
} // namespace Veltor::Common
