/*
 * Gives one entity two bodies, a sequence runner that holds a flag, an overlay and a listener that
 * counts sequence ends, then checks how runs start, finish and report. Settings are changed on the
 * shared configuration objects first; Make then builds the world and the entity, and the fixture's
 * accessors read the result. Time moves in two ways: TickSprites advances the sprite animations
 * alone, while World().Tick() runs a whole frame including the work put off to its end. Keeping
 * the two apart lets a test look between the end of a sequence and the release of the flag.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/SequenceEndListener.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FlaggedSequenceRunnerTests {

// Counts the calls instead of remembering that one came, so a test can tell one notification from
// two when both bodies end together.
class EndCounter final : public Object, public SequenceEndListener {
public:
    void SequenceEnded(SimEntity&) override { ++ends; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EndCounter>("RunnerTestEndCounter").Interface<SequenceEndListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int ends = 0;
};

// Never reports itself finished, so it stays the current action once the entity reaches it and a
// test can compare CurrentAction() with it.
class Waiting final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

// Leaves every setting but the name at its default; the name is what the runner's BodyNames and
// the fixture's BodyNamed are matched against.
std::shared_ptr<BodyAnimationConfig> Body(const char* name) {
    auto body = std::make_shared<BodyAnimationConfig>();
    body->BodyName = name;
    return body;
}

// "thing": the bodies "body" and "turret", the runner of "make" on both
// holding "building", an overlay that plays "make" too and a sequence-end
// listener.
struct RunnerWorld {
    // The members declared below are already initialised when this body runs. The parts share
    // ownership of the same configuration objects, so a test can still change them through the
    // fixture until it calls Make.
    RunnerWorld() {
        runner->FlagName = "building";
        runner->BodyNames = {"body", "turret"};
        overlay->Sequence = "make";
        w.parts = {body, turret, runner, overlay,
                   std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<EndCounter>())};
    }
    // Start builds the rules and sequences, so every setting has to be in place before this call.
    // The inits reach the entity at its creation, which is when the runner decides about its start
    // run.
    std::shared_ptr<SimEntity> Make(const TypeIndexedSet& inits = TypeIndexedSet{}) {
        w.Start();
        unit = w.Unit(inits);
        return unit;
    }
    FlaggedSequenceRunner& Runner() { return unit->Get<FlaggedSequenceRunner>(); }
    // Throws for an unknown name, so a misspelt body fails the test instead of quietly checking
    // another one.
    BodyAnimation& BodyNamed(const std::string& name) {
        for (BodyAnimation& body : unit->All<BodyAnimation>())
            if (body.AnimationConfig().BodyName == name) return body;
        throw std::logic_error("no such body");
    }
    // Looks only at which sequence is current, not at its frame or direction: a "make" that plays
    // backwards or is held on one frame still counts as showing.
    bool Showing(const std::string& body, const char* sequence) {
        SpriteAnimation& a = BodyNamed(body).Body();
        return a.CurrentSequence() == a.GetSequence(sequence);
    }
    // A flag without an entry and a flag at level 0 both count as not raised.
    bool Flagged() {
        const int* level = unit->FlagLevels().Find("building");
        return level != nullptr && *level > 0;
    }
    int Ends() { return unit->Get<EndCounter>().ends; }

    std::shared_ptr<BodyAnimationConfig> body = Body("body");
    std::shared_ptr<BodyAnimationConfig> turret = Body("turret");
    std::shared_ptr<FlaggedSequenceRunnerConfig> runner = std::make_shared<FlaggedSequenceRunnerConfig>();
    std::shared_ptr<FlaggedSequenceOverlayConfig> overlay = std::make_shared<FlaggedSequenceOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

// "make" has 3 frames, so three sprite ticks play it out and put the body back on "idle" without
// ending the frame. The token is therefore still held, and the following world tick gives it back.
TEST(FlaggedSequenceRunnerTests, TheStartRunHoldsTheFlagUntilTheEndOfTheFrameInWhichTheSequenceEnded) {
    RunnerWorld r;
    r.Make();
    FlaggedSequenceRunner& runner = r.Runner();
    EXPECT_TRUE(r.Flagged());
    EXPECT_TRUE(r.Showing("body", "make"));
    EXPECT_TRUE(r.Showing("turret", "idle")) << "a flagged run plays on the first body only";
    // An assertion that stops the test, since the next lines index the list.
    ASSERT_EQ(runner.Overlays().size(), 1u);
    EXPECT_TRUE(runner.Overlays()[0]->Playing());
    EXPECT_TRUE(runner.Overlays()[0]->Overlay().IsVisible());

    r.w.TickSprites(*r.unit, 3);
    EXPECT_TRUE(r.Showing("body", "idle")) << "the sequence has ended";
    EXPECT_TRUE(r.Flagged()) << "the flag stays until the frame ends";
    EXPECT_FALSE(runner.Overlays()[0]->Overlay().IsVisible()) << "the overlay hides once it has played";
    r.w.World().Tick();
    EXPECT_FALSE(r.Flagged());
    EXPECT_EQ(runner.FlagToken(), NoFlagToken);
}

// "sparks" is not among the sequences of the image "tank". The overlay has to stay hidden in the
// start run and in a backward one, and neither run may wait for it.
TEST(FlaggedSequenceRunnerTests, AnOverlaySequenceTheImageLacksNeverShowsAndTheRunGoesOn) {
    RunnerWorld r;
    r.overlay->Sequence = "sparks";
    r.Make();
    FlaggedSequenceOverlay& overlay = *r.Runner().Overlays()[0];
    EXPECT_FALSE(overlay.Playing());
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    EXPECT_TRUE(r.Showing("body", "make"));
    // This run begins while the start run still holds the flag, and it has no callback. The flag
    // must be down after a single end of frame, so the interrupted run may not leave a token
    // behind.
    r.Runner().PlayBackward(*r.unit, nullptr);
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    r.w.TickSprites(*r.unit, 3);
    r.w.World().Tick();
    EXPECT_FALSE(r.Flagged());
}

// Later tests pass the same init to begin with an idle body and a lowered flag, so that they see
// only the run they start themselves.
TEST(FlaggedSequenceRunnerTests, AnEntityMadeWithoutItsBuildUpDoesNotPlayAtStart) {
    RunnerWorld r;
    TypeIndexedSet inits;
    inits.Add(std::make_shared<NoBuildUpInit>());
    r.Make(inits);
    EXPECT_TRUE(r.Runner().SkipStart());
    EXPECT_FALSE(r.Flagged());
    EXPECT_TRUE(r.Showing("body", "idle"));
    EXPECT_FALSE(r.Runner().Overlays()[0]->Overlay().IsVisible());
}

// "wheels" matches neither body, so no animation exists whose end could release the flag or call
// back.
TEST(FlaggedSequenceRunnerTests, WithoutANamedBodyARunHoldsTheFlagForeverAndNeverEnds) {
    RunnerWorld r;
    r.runner->BodyNames = {"wheels"};
    r.Make();
    int done = 0;
    r.Runner().PlayBackward(*r.unit, [&done] { ++done; });
    // Ten frames are well past the 3 that "make" lasts, so an end would have shown by now.
    for (int i = 0; i < 10; ++i) r.w.World().Tick();
    EXPECT_TRUE(r.Flagged());
    EXPECT_EQ(done, 0);
}

// With an empty flag name the runner takes no token, yet the callback must still come exactly
// once. Whole world ticks drive the animation here: three play the 3 frames, and the third also
// covers the end of its frame.
TEST(FlaggedSequenceRunnerTests, AForwardRunWithoutAFlagOnlyCallsBackAtTheEnd) {
    RunnerWorld r;
    r.runner->FlagName.clear();
    TypeIndexedSet inits;
    inits.Add(std::make_shared<NoBuildUpInit>());
    r.Make(inits);
    int done = 0;
    r.Runner().PlayForward(*r.unit, [&done] { ++done; });
    EXPECT_EQ(r.Runner().FlagToken(), NoFlagToken);
    for (int i = 0; i < 3; ++i) r.w.World().Tick();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(r.unit->FlagLevels().Empty());
}

TEST(FlaggedSequenceRunnerTests, PlayingBackwardsBeforeAnActionHoldsTheFirstFrameRaisesTheFlagAndQueuesIt) {
    RunnerWorld r;
    TypeIndexedSet inits;
    inits.Add(std::make_shared<NoBuildUpInit>());
    r.Make(inits);
    auto action = std::make_shared<Waiting>();
    // Starts the backward run at once and leaves the action waiting behind it; the three ticks
    // below play the run out before the action is checked.
    r.Runner().StartFor(*r.unit, action);
    EXPECT_TRUE(r.Flagged());
    EXPECT_TRUE(r.BodyNamed("body").Body().IsPlayingBackwards());
    EXPECT_TRUE(r.Runner().Overlays()[0]->Overlay().IsVisible());
    for (int i = 0; i < 3; ++i) r.w.World().Tick();
    EXPECT_EQ(r.unit->CurrentAction(), action);
    EXPECT_TRUE(r.Showing("body", "make"));
    EXPECT_TRUE(r.Flagged()) << "the second token is not given back";
    // Five more ticks are longer than another pass of "make". Still finding frame 0 shows that the
    // body is held there and neither loops nor returns to "idle".
    for (int i = 0; i < 5; ++i) r.w.World().Tick();
    EXPECT_TRUE(r.Showing("body", "make"));
    EXPECT_EQ(r.BodyNamed("body").Body().CurrentFrame(), 0);
}

// Unlike the flagged runs, these play on "turret" as well and leave the flag alone. An immediate
// run is over before the call returns, so its case has nothing left to tick.
TEST(FlaggedSequenceRunnerTests, NotifyingRunsPlayOnEveryEnabledBodyAndTellTheListenersOnce) {
    struct Case {
        const char* What;
        bool Backward;
        bool Immediately;
    };
    const Case cases[] = {{"forward", false, false}, {"backward", true, false}, {"at once", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RunnerWorld r;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<NoBuildUpInit>());
        r.Make(inits);
        FlaggedSequenceRunner& runner = r.Runner();
        c.Backward ? runner.PlayBackwardAndNotify(*r.unit, c.Immediately)
                   : runner.PlayForwardAndNotify(*r.unit, c.Immediately);
        EXPECT_FALSE(r.Flagged()) << "the flag is not touched";
        if (c.Immediately) {
            EXPECT_EQ(r.Ends(), 1) << "told in the same tick";
            EXPECT_TRUE(r.Showing("body", "idle"));
            EXPECT_TRUE(r.Showing("turret", "idle"));
            continue;
        }
        EXPECT_TRUE(r.Showing("body", "make"));
        EXPECT_TRUE(r.Showing("turret", "make"));
        EXPECT_EQ(r.BodyNamed("turret").Body().IsPlayingBackwards(), c.Backward);
        EXPECT_EQ(r.Ends(), 0);
        // One pass ticks both bodies, so both ends fall into the third tick and must be merged
        // into one notification.
        r.w.TickSprites(*r.unit, 3);
        EXPECT_EQ(r.Ends(), 1) << "both bodies ended; the listeners hear it once";
        // Five ticks carry the 4 frames of "idle" past their wrap, which must not count as another
        // end.
        r.w.TickSprites(*r.unit, 5);
        EXPECT_EQ(r.Ends(), 1);
    }
}

// An empty name still yields an overlay object, so index 0 is valid here; only its animation stays
// unused.
TEST(FlaggedSequenceRunnerTests, AnOverlayWithoutASequenceIsMadeAndNeverShown) {
    RunnerWorld r;
    r.overlay->Sequence.clear();
    r.Make();
    const FlaggedSequenceOverlay& overlay = *r.Runner().Overlays()[0];
    EXPECT_FALSE(overlay.Playing());
    r.Runner().PlayBackward(*r.unit, nullptr);
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    EXPECT_TRUE(r.Showing("body", "make")) << "the bodies still play";
}

TEST(FlaggedSequenceRunnerTests, TheRulesTextFillsTheSettings) {
    FlaggedSequenceRunnerConfig defaults;
    EXPECT_EQ(defaults.Sequence, "make");
    EXPECT_TRUE(defaults.FlagName.empty());
    EXPECT_EQ(defaults.BodyNames, (std::vector<std::string>{"body"}));

    // The list from the text replaces the default: the result is "a" and "b", without the "body"
    // that a new configuration starts with.
    FlaggedSequenceRunnerConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, TextNode(SharedText(), ParseTextString("Sequence: build\nFlagName: up\nBodyNames: a, b\n",
                                                       SharedText("test"), true)));
    EXPECT_EQ(config.Sequence, "build");
    EXPECT_EQ(config.FlagName, "up");
    EXPECT_EQ(config.BodyNames, (std::vector<std::string>{"a", "b"}));
}

} // namespace FlaggedSequenceRunnerTests
} // namespace Veltor::Common
