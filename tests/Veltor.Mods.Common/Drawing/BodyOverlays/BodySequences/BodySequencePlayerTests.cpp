/*
 * Exercises four components that play sequences on a shared body animation, and the rules that
 * check the idle player's config. PlayerWorld wires the configs together, and Make starts the
 * world and creates the one entity. The tests then call the players directly and read the shown
 * sequence name and frame counter from the body. Two clocks run separately: TickSprites advances
 * the animation, while Idle().Tick advances the idle countdown. Configs are changed before Make,
 * and the component accessors work only after it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransition.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoop.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShot.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdle.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BodySequencePlayerTests {

// "unit": the body animation "body" looping "idle", then the four players:
// the loop plays "lights", the transition "make" then holds "lights", the
// one-shot plays "shoot" (2 frames), the idle player "yawn" (3 frames). The
// two conditional players are switched off by the flag "off".
struct PlayerWorld {
    PlayerWorld() {
        loop->SequenceName = "lights";
        transition->TransitionSequence = "make";
        transition->HoldSequence = "lights";
        oneShot->SequenceName = "shoot";
        idle->Sequences = {"yawn"};
        // With no flag granted "!off" holds, so both players start enabled. The default is
        // evaluated after the condition is assigned, since it is worked out from it.
        for (ConditionalComponentConfig* c : {static_cast<ConditionalComponentConfig*>(loop.get()),
                                              static_cast<ConditionalComponentConfig*>(idle.get())}) {
            c->Condition = std::make_shared<FlagExpression>("!off");
            c->EvaluateDefaultCondition();
        }
        w.parts = {body, loop, transition, oneShot, idle};
    }
    SimEntity& Make() {
        // The world is started with whatever parts hold at this point, so tests replace or edit
        // them beforehand.
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    BodyAnimation& Body() { return unit->Get<BodyAnimation>(); }
    NotifiedLoop& Loop() { return unit->Get<NotifiedLoop>(); }
    BodyTransition& Transition() { return unit->Get<BodyTransition>(); }
    NotifiedOneShot& OneShot() { return unit->Get<NotifiedOneShot>(); }
    RandomBodyIdle& Idle() { return unit->Get<RandomBodyIdle>(); }
    std::string Shown() { return Body().CurrentSequenceName(); }
    MtRandom& Shared() { return w.World().SharedRandom(); }

    std::shared_ptr<BodyAnimationConfig> body = std::make_shared<BodyAnimationConfig>();
    std::shared_ptr<NotifiedLoopConfig> loop = std::make_shared<NotifiedLoopConfig>();
    std::shared_ptr<BodyTransitionConfig> transition = std::make_shared<BodyTransitionConfig>();
    std::shared_ptr<NotifiedOneShotConfig> oneShot = std::make_shared<NotifiedOneShotConfig>();
    std::shared_ptr<RandomBodyIdleConfig> idle = std::make_shared<RandomBodyIdleConfig>();
    ::Veltor::Testing::SpriteOverlayWorld w;
    // Empty until Make succeeds, and the accessors above dereference it without a check.
    std::shared_ptr<SimEntity> unit;
};

TEST(BodySequencePlayers, TheLoopRunsFromTheOpeningToTheClosingNoticeAndStopsWhenDisabled) {
    PlayerWorld p;
    SimEntity& e = p.Make();
    // Closing a pair that was never opened must leave the default loop alone.
    p.Loop().OnPairClosed(e);
    EXPECT_EQ(p.Shown(), "idle") << "a stop without a start";
    p.Loop().OnPairOpened(e);
    EXPECT_EQ(p.Shown(), "lights");
    p.Loop().OnPairClosed(e);
    EXPECT_EQ(p.Shown(), "idle");
    p.Loop().Start(e);
    // No tick follows the grant, so the return to idle has to come from the flag change itself.
    const int32_t token = e.GrantFlag("off");
    EXPECT_EQ(p.Shown(), "idle") << "disabling returns the body at once";
    p.Loop().Start(e);
    EXPECT_EQ(p.Shown(), "idle") << "a disabled loop ignores the start";
    e.RevokeFlag(token);
    p.Loop().Start(e);
    EXPECT_EQ(p.Shown(), "lights");
}

TEST(BodySequencePlayers, ForwardHoldsTheHoldLoopAndBackwardLeavesTheBodyToItsDefaultEachCallingBackOnce) {
    PlayerWorld p;
    SimEntity& e = p.Make();
    int forward = 0;
    p.Transition().PlayForward(e, [&] { ++forward; });
    EXPECT_EQ(p.Shown(), "make");
    // Three ticks carry "make" through its end, which runs the callback and starts the hold loop.
    // The six further ticks below would reveal a second callback or a hold that played just once.
    p.w.TickSprites(e, 3);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(p.Shown(), "lights");
    p.w.TickSprites(e, 6);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(p.Shown(), "lights") << "the hold loops";

    int backward = 0;
    p.Transition().PlayBackward(e, [&] { ++backward; });
    EXPECT_EQ(p.Shown(), "make");
    EXPECT_TRUE(p.Body().Body().IsPlayingBackwards());
    int ticks = 0;
    // Stops on the very tick that calls back, so the next checks see the body at that moment. The
    // limit of 10 keeps a callback that never comes from hanging the test; the count check then
    // fails instead.
    while (backward == 0 && ticks < 10) {
        p.w.TickSprites(e);
        ++ticks;
    }
    EXPECT_EQ(backward, 1) << "called back as the backwards sequence ends";
    EXPECT_EQ(p.Shown(), "idle") << "nothing looped by the transition itself";
    p.w.TickSprites(e, 6);
    EXPECT_EQ(backward, 1);
    EXPECT_EQ(p.Shown(), "idle");

    // An empty callback must still let the transition reach its hold loop.
    p.Transition().PlayForward(e, nullptr);
    EXPECT_NO_THROW(p.w.TickSprites(e, 4)) << "no callback is allowed";
    EXPECT_EQ(p.Shown(), "lights");
}

TEST(BodySequencePlayers, AOneShotIsNotRestartedWhilePlayingAndPlaysAgainOnceTheBodyIsBack) {
    PlayerWorld p;
    SimEntity& e = p.Make();
    p.OneShot().Began(e, nullptr);
    EXPECT_EQ(p.Shown(), "shoot");
    p.w.TickSprites(e);
    // One tick leaves the counter above 0 with the sequence still running. A restart would set it
    // back to 0, so an unchanged counter proves that the second Began was ignored.
    const int32_t frame = p.Body().Body().FrameCounter();
    EXPECT_GT(frame, 0);
    p.OneShot().Began(e, nullptr);
    EXPECT_EQ(p.Body().Body().FrameCounter(), frame) << "not restarted";
    p.OneShot().Step(e, nullptr);
    p.OneShot().Ended(e, nullptr);
    EXPECT_EQ(p.Shown(), "shoot") << "steps and ends mean nothing";
    p.w.TickSprites(e, 2);
    // The replay below means something only if the first play is over, hence the assertion.
    ASSERT_EQ(p.Shown(), "idle");
    p.OneShot().Began(e, nullptr);
    EXPECT_EQ(p.Shown(), "shoot");
    EXPECT_EQ(p.Body().Body().FrameCounter(), 0);
}

TEST(BodySequencePlayers, AOneShotPlaysTheDamageVariantAndNothingForASequenceTheImageLacks) {
    struct Case {
        const char* Sequence;
        int32_t DamageState;
        const char* Shown;
    };
    // At damage state 8 "move" becomes "heavy-move", while "shoot" is shown under its plain name.
    // An unknown sequence leaves the default loop, itself in the variant for the damage state.
    const Case cases[] = {
        {"shoot", 8, "shoot"}, {"move", 8, "heavy-move"}, {"missing", 1, "idle"}, {"missing", 8, "heavy-idle"}};
    for (const Case& c : cases) {
        PlayerWorld p;
        p.oneShot->SequenceName = c.Sequence;
        SimEntity& e = p.Make();
        p.w.Spot(e).damageState = c.DamageState;
        // Writing the field notifies nobody, so the body is told by hand. Without this the last
        // case would still show "idle" rather than "heavy-idle".
        p.Body().OnDamageStateChanged(e);
        p.OneShot().OnNotified(e);
        EXPECT_EQ(p.Shown(), c.Shown) << c.Sequence << " " << c.DamageState;
    }
}

TEST(BodySequencePlayers, TheDefaultIdlePlaysEvery750TicksWithoutDrawing) {
    PlayerWorld p;
    SimEntity& e = p.Make();
    const int32_t draws = p.Shared().TotalCount();
    EXPECT_EQ(p.Idle().TicksUntilNext(), 750);
    for (int play = 0; play < 2; ++play) {
        // Makes 749 ticks, one short of the interval. In the second round "yawn" is still shown
        // meanwhile, because these ticks do not advance the sprites: the countdown runs from the
        // start of a play, not from its end.
        for (int i = 1; i < 750; ++i) p.Idle().Tick(e);
        // Lets the "yawn" of the previous round run out, so that the next one can be told apart
        // from it.
        p.w.TickSprites(e, 3);
        EXPECT_EQ(p.Shown(), "idle");
        p.Idle().Tick(e);
        EXPECT_EQ(p.Shown(), "yawn") << "on tick 750";
        EXPECT_EQ(p.Idle().TicksUntilNext(), 750);
    }
    EXPECT_EQ(p.Shared().TotalCount(), draws) << "a one-value interval draws nothing";
}

TEST(BodySequencePlayers, ARangedIdleDrawsAGapFromTheSharedGeneratorAfterEachPlay) {
    PlayerWorld p;
    p.idle->Interval = {100, 200};
    SimEntity& e = p.Make();
    // The first gap is already set when the entity is made, so three plays give four gaps to
    // check.
    std::vector<int32_t> gaps{p.Idle().TicksUntilNext()};
    for (int play = 0; play < 3; ++play) {
        const int32_t draws = p.Shared().TotalCount();
        int32_t ticks = 0;
        while (p.Shown() != "yawn") {
            p.Idle().Tick(e);
            ++ticks;
            // Ends the test if no play comes, as the surrounding loop would otherwise never
            // finish.
            ASSERT_LE(ticks, 200);
        }
        EXPECT_EQ(ticks, gaps.back());
        EXPECT_EQ(p.Shared().TotalCount(), draws + 1) << "one draw per play";
        gaps.push_back(p.Idle().TicksUntilNext());
        // Finishes "yawn" before the next round. Otherwise the loop above would see it at once and
        // count 0 ticks.
        p.w.TickSprites(e, 3);
    }
    for (int32_t gap : gaps) {
        EXPECT_GE(gap, 100);
        // The upper bound is exclusive: an interval of 100 to 200 yields gaps from 100 to 199.
        EXPECT_LT(gap, 200);
    }
}

TEST(BodySequencePlayers, ADisabledIdleKeepsItsCountdownAndReturnsTheBodyAtOnce) {
    PlayerWorld p;
    p.idle->Interval = {5};
    SimEntity& e = p.Make();
    for (int i = 0; i < 3; ++i) p.Idle().Tick(e);
    // The loop was started directly on the body, not by the idle player, yet disabling the player
    // still returns the body to its default.
    p.Body().PlayLooping(e, "move");
    const int32_t token = e.GrantFlag("off");
    EXPECT_EQ(p.Shown(), "idle");
    for (int i = 0; i < 10; ++i) p.Idle().Tick(e);
    // Three of five ticks were used before disabling, so 2 remain, and ten disabled ticks take
    // nothing off. Once enabled, the first tick leaves 1 and the second plays.
    EXPECT_EQ(p.Idle().TicksUntilNext(), 2) << "stands still while disabled";
    e.RevokeFlag(token);
    p.Idle().Tick(e);
    EXPECT_EQ(p.Shown(), "idle");
    p.Idle().Tick(e);
    EXPECT_EQ(p.Shown(), "yawn") << "resumes where it stopped";
}

TEST(BodySequencePlayers, TheIdleRulesNeedASequenceAndAnIntervalOfAtMostTwoRisingValues) {
    struct Case {
        const char* What;
        std::vector<std::string> Sequences;
        std::vector<int32_t> Interval;
        bool Refused;
    };
    // Equal bounds pass, a falling pair does not, and an empty interval is accepted while an empty
    // sequence list is refused.
    const Case cases[] = {{"defaults", {"special"}, {750}, false},
                          {"no interval", {"special"}, {}, false},
                          {"a range", {"special"}, {100, 200}, false},
                          {"an empty range", {"special"}, {100, 100}, false},
                          {"no sequence", {}, {750}, true},
                          {"three values", {"special"}, {1, 2, 3}, true},
                          {"a falling range", {"special"}, {200, 100}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto idle = std::make_shared<RandomBodyIdleConfig>();
        idle->Sequences = c.Sequences;
        idle->Interval = c.Interval;
        // Both bodies are present in every case, so the outcome depends on the idle config alone.
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>(),
                                                              std::make_shared<BodyAnimationConfig>(), idle};
        if (c.Refused)
            EXPECT_THROW(Testing::RulesWithWeapons({}, std::move(configs)), ContentError);
        else
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, std::move(configs)));
    }
}

TEST(BodySequencePlayers, APlayerWithoutItsBodyCannotBeMade) {
    PlayerWorld p;
    // Here a body exists but under another name; the second world has no body at all. Both fail in
    // Make with an ArgumentError, unlike the ContentError for bad idle values.
    p.oneShot->BodyName = "turret";
    EXPECT_THROW(p.Make(), ArgumentError);
    PlayerWorld q;
    q.w.parts = {q.transition};
    EXPECT_THROW(q.Make(), ArgumentError);
}

} // namespace BodySequencePlayerTests
} // namespace Veltor::Common
