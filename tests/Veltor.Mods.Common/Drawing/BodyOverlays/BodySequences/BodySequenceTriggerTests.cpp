/*
 * Checks two triggers that loop a sequence on a body animation: one follows changes of movement
 * kinds, the other follows notifications that it latches and consumes on its own tick.
 * TriggerWorld gives both the same condition, and Make creates the entity they share. Tests feed
 * the triggers directly and judge them by the shown sequence, with the frame counter revealing
 * restarts. Configs must be set before Make, and a notification has no visible effect until the
 * trigger's Tick.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEvent.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotified.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace BodySequenceTriggerTests {

// "thing": a body animation "body" looping "idle", the movement trigger
// playing "move" and the notified trigger playing "active"; both triggers
// are switched off by the flag "off".
struct TriggerWorld {
    TriggerWorld() {
        for (ConditionalComponentConfig* c : {static_cast<ConditionalComponentConfig*>(onEvent.get()),
                                              static_cast<ConditionalComponentConfig*>(whileNotified.get())}) {
            // "!off" holds while no flag is granted, so both triggers start enabled, and granting
            // "off" disables them together.
            c->Condition = std::make_shared<FlagExpression>("!off");
            c->EvaluateDefaultCondition();
        }
        w.parts = {body, onEvent, whileNotified};
    }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    BodyAnimation& Body() { return unit->Get<BodyAnimation>(); }
    AnimationOnEvent& OnEvent() { return unit->Get<AnimationOnEvent>(); }
    AnimationWhileNotified& WhileNotified() { return unit->Get<AnimationWhileNotified>(); }
    std::string Shown() { return Body().CurrentSequenceName(); }

    std::shared_ptr<BodyAnimationConfig> body = std::make_shared<BodyAnimationConfig>();
    std::shared_ptr<AnimationOnEventConfig> onEvent = std::make_shared<AnimationOnEventConfig>();
    std::shared_ptr<AnimationWhileNotifiedConfig> whileNotified = std::make_shared<AnimationWhileNotifiedConfig>();
    ::Veltor::Testing::SpriteOverlayWorld w;
    // Set by Make; the accessors above must not be used earlier.
    std::shared_ptr<SimEntity> unit;
};

TEST(BodySequenceTriggerTests, MovementInAMaskedKindPlaysTheSequenceAndOtherKindsReturnToTheDefault) {
    struct Step {
        int32_t Bits;
        const char* Shown;
    };
    // The steps run on one entity, so each starts from what the previous one left. The default
    // mask admits bit 1: 3 contains it and keeps "move", while 2 does not and returns the body to
    // "idle". The last two steps show that the trigger can start and stop again.
    const Step steps[] = {{1, "move"}, {3, "move"}, {2, "idle"}, {0, "idle"}, {1, "move"}, {0, "idle"}};
    TriggerWorld t;
    SimEntity& e = t.Make();
    EXPECT_EQ(t.Shown(), "idle");
    for (const Step& s : steps) {
        t.OnEvent().MovementKindsChanged(e, s.Bits);
        EXPECT_EQ(t.Shown(), s.Shown) << s.Bits;
    }
}

TEST(BodySequenceTriggerTests, ASequenceOfAnotherComponentIsKeptWhenMovementStopsButReplacedWhenItStarts) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    t.Body().PlayLooping(e, "make");
    // The trigger stops its own sequence and no other: "make" is not the one it plays, so the end
    // of movement leaves it running.
    t.OnEvent().Handle(e, 0);
    EXPECT_EQ(t.Shown(), "make");
    t.OnEvent().Handle(e, 1);
    EXPECT_EQ(t.Shown(), "move");
    t.Body().PlayLooping(e, "move");
    // Read before the tick, so a restart by the next Handle would bring the counter back to this
    // value and fail the check.
    const int32_t frame = t.Body().Body().FrameCounter();
    t.w.TickSprites(e);
    t.OnEvent().Handle(e, 1);
    EXPECT_NE(t.Body().Body().FrameCounter(), frame) << "the running sequence is not restarted";
}

TEST(BodySequenceTriggerTests, ADamagedEntityStillReturnsFromItsMovingVariant) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    // The body is not notified here; the variant is picked when the trigger starts its sequence.
    t.w.Spot(e).damageState = 8;
    t.OnEvent().Handle(e, 1);
    EXPECT_EQ(t.Shown(), "heavy-move");
    t.OnEvent().Handle(e, 1);
    EXPECT_EQ(t.Shown(), "heavy-move");
    // The shown name is now "heavy-move" while the config says "move". The trigger must still
    // recognise it as its own, or the body would stay in the moving loop.
    t.OnEvent().Handle(e, 0);
    EXPECT_EQ(t.Shown(), "heavy-idle");
}

TEST(BodySequenceTriggerTests, SwitchingTheMovementTriggerOffReturnsTheBodyAtOnce) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    t.OnEvent().Handle(e, 1);
    ASSERT_EQ(t.Shown(), "move");
    // The flag is never revoked, so the Handle call below meets a disabled trigger.
    e.GrantFlag("off");
    EXPECT_TRUE(t.OnEvent().IsDisabled());
    EXPECT_EQ(t.Shown(), "idle");
    t.OnEvent().Handle(e, 1);
    EXPECT_EQ(t.Shown(), "idle") << "a disabled trigger plays nothing";
}

TEST(BodySequenceTriggerTests, TheKindMustHaveExactlyOneBodyOfTheName) {
    struct Case {
        const char* What;
        int Bodies;
        const char* Name;
        bool Refused;
    };
    // The config's default body name is "body", so two default bodies clash. No match and more
    // than one match are both refused while the rules are built, before any entity exists.
    const Case cases[] = {{"one", 1, "body", false},
                          {"none", 0, "body", true},
                          {"two", 2, "body", true},
                          {"another name", 1, "turret", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        for (int i = 0; i < c.Bodies; ++i) configs.push_back(std::make_shared<BodyAnimationConfig>());
        auto trigger = std::make_shared<AnimationOnEventConfig>();
        trigger->BodyName = c.Name;
        configs.push_back(trigger);
        if (c.Refused)
            EXPECT_THROW(Testing::RulesWithWeapons({}, std::move(configs)), ContentError);
        else
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, std::move(configs)));
    }
}

TEST(BodySequenceTriggerTests, NotificationsKeepTheSequenceForOneTickEach) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    AnimationWhileNotified& trigger = t.WhileNotified();
    // Notifying only latches; the following Tick starts the sequence and uses the latch up.
    trigger.NotifyFirst(e, nullptr, 2);
    trigger.Tick(e);
    EXPECT_EQ(t.Shown(), "active");
    t.w.TickSprites(e);
    // The sprite tick moves the animation on first, so a restart by the second notification would
    // show as a different counter. The trigger's own Tick does not advance frames.
    const int32_t frame = t.Body().Body().FrameCounter();
    trigger.NotifySecond(e, nullptr, 1);
    trigger.Tick(e);
    EXPECT_EQ(t.Shown(), "active");
    EXPECT_EQ(t.Body().Body().FrameCounter(), frame) << "one uninterrupted play";
    // Nothing was notified since the last Tick, so this one ends the play.
    trigger.Tick(e);
    EXPECT_EQ(t.Shown(), "idle") << "the first tick without a notification ends it";
    EXPECT_FALSE(trigger.Playing());
}

TEST(BodySequenceTriggerTests, TheKindMaskAdmitsNotificationsByTheirBits) {
    struct Case {
        int32_t Mask;
        int32_t Bits;
        bool Plays;
    };
    // A notification counts when mask and bits share a bit: mask 1 with bits 3 gives 1 and plays,
    // mask 2 with bits 1 gives 0 and does not.
    const Case cases[] = {{3, 1, true}, {3, 2, true}, {2, 1, false}, {2, 2, true}, {1, 2, false}, {1, 3, true}};
    for (const Case& c : cases) {
        TriggerWorld t;
        // Set before Make, like the other config values in these tests.
        t.whileNotified->KindMask = c.Mask;
        SimEntity& e = t.Make();
        t.WhileNotified().NotifySecond(e, nullptr, c.Bits);
        t.WhileNotified().Tick(e);
        EXPECT_EQ(t.WhileNotified().Playing(), c.Plays) << c.Mask << " " << c.Bits;
    }
}

TEST(BodySequenceTriggerTests, NotificationsWhileDisabledWaitForTheFirstEnabledTick) {
    TriggerWorld t;
    SimEntity& e = t.Make();
    AnimationWhileNotified& trigger = t.WhileNotified();
    trigger.NotifyFirst(e, nullptr, 2);
    trigger.Tick(e);
    ASSERT_TRUE(trigger.Playing());
    const int32_t token = e.GrantFlag("off");
    EXPECT_FALSE(trigger.Playing()) << "disabling stops the play";
    EXPECT_EQ(t.Shown(), "idle");
    // A notification is latched even while the trigger is disabled, and the disabled Tick leaves
    // the latch in place instead of consuming it.
    trigger.NotifyFirst(e, nullptr, 2);
    trigger.Tick(e);
    EXPECT_EQ(t.Shown(), "idle");
    EXPECT_TRUE(trigger.FirstKindSeen()) << "still latched";
    e.RevokeFlag(token);
    // No new notification is sent after the flag is revoked, so the play comes from the kept
    // latch, which this Tick then clears.
    trigger.Tick(e);
    EXPECT_EQ(t.Shown(), "active");
    EXPECT_FALSE(trigger.FirstKindSeen());
}

} // namespace BodySequenceTriggerTests
} // namespace Veltor::Common
