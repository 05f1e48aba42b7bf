/*
 * Checks an overlay whose position travels one step a tick between a start state and an end state
 * and picks the sequence and frame to draw. TowardsStart and TowardsEnd set the direction, Tick
 * moves the position, and with the default length of 20 it rests at -1 or 21. The transition's
 * frame is worked out from the position, while the loops at the ends run on sprite ticks.
 * TransitionWorld shares its config with the world, so tests edit it before Make. Further tests
 * cover the rules check, the preview and loading from text.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TransitionOverlayTests {

// The overlay of "tank": the transition "build" (8 frames), the end loop
// "built" and the start loop "idle" (with a heavy variant), 20 steps long;
// switched off by the flag "off".
struct TransitionWorld {
    TransitionWorld() {
        overlay->TransitionSequence = "build";
        overlay->EndSequence = "built";
        overlay->StartSequence = "idle";
        // Negated, so the overlay is enabled with no flags and a test switches it off by granting
        // one.
        overlay->Condition = std::make_shared<FlagExpression>("!off");
        overlay->EvaluateDefaultConditions();
        w.parts = {overlay};
    }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    TransitionOverlay& Overlay() { return unit->Get<TransitionOverlay>(); }
    bool Drawn() { return Overlay().Placed().IsVisible(); }
    // Ticks until the overlay rests; how many it took.
    int TravelToRest() {
        int ticks = 0;
        // Call TowardsStart or TowardsEnd first. At least one tick is made, and the tick that
        // reaches the rest is counted. The cap of 1000 ends the loop if the overlay never rests,
        // so the test fails on the count instead of hanging.
        do {
            Overlay().Tick(*unit);
            ++ticks;
        } while (Overlay().Direction() != 0 && ticks < 1000);
        return ticks;
    }

    std::shared_ptr<TransitionOverlayConfig> overlay = std::make_shared<TransitionOverlayConfig>();
    ::Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(TransitionOverlay, TravelsOneStepATickAndRestsOnePastEitherEnd) {
    TransitionWorld t;
    SimEntity& e = t.Make();
    TransitionOverlay& o = t.Overlay();
    // The initial position equals the length, one step short of the end state at 21, yet the end
    // loop is already shown.
    EXPECT_EQ(o.Position(), 20);
    EXPECT_EQ(o.ShownSequence(), "built") << "the end loop first";

    o.TowardsEnd();
    EXPECT_EQ(t.TravelToRest(), 1) << "from the initial position one tick reaches the end state";
    EXPECT_EQ(o.Position(), 21);

    o.TowardsStart();
    // TowardsStart only leaves a request; the sequence changes in the following Tick, which also
    // clears it.
    EXPECT_TRUE(o.RestartTransition());
    o.Tick(e);
    EXPECT_EQ(o.Position(), 20);
    EXPECT_EQ(o.ShownSequence(), "build") << "started at the next tick";
    EXPECT_FALSE(o.RestartTransition());
    // The divisor is the length plus one: 160 / 21 rounds down to 7, the last of the 8 frames.
    EXPECT_EQ(o.Animation().FrameCounter(), 7) << "8 * 20 / 21";
    // The one added is the tick made above: from 21 down to -1 is 22 steps.
    EXPECT_EQ(t.TravelToRest() + 1, 22) << "Length + 2 ticks from the end state";
    EXPECT_EQ(o.Position(), -1);
    EXPECT_EQ(o.ShownSequence(), "idle");

    // A second world, because the first has already left the initial position. From 20 down to -1
    // is 21 steps.
    TransitionWorld fresh;
    fresh.Make();
    fresh.Overlay().TowardsStart();
    EXPECT_EQ(fresh.TravelToRest(), 21) << "from the initial 20";
}

TEST(TransitionOverlay, AReversalKeepsThePositionAndTheFrameFollowsIt) {
    TransitionWorld t;
    SimEntity& e = t.Make();
    TransitionOverlay& o = t.Overlay();
    o.TowardsStart();
    // Ten steps down from 20 leave the position at 10, in the middle of the transition.
    for (int i = 0; i < 10; ++i) o.Tick(e);
    ASSERT_EQ(o.Position(), 10);
    o.TowardsEnd();
    EXPECT_EQ(o.Position(), 10) << "kept";
    EXPECT_EQ(o.Direction(), 1);
    // Frames for positions 11 to 16: 88 / 21 gives 4, 104 / 21 still 4, 112 / 21 gives 5 and 128 /
    // 21 gives 6.
    const int32_t frames[] = {4, 4, 4, 5, 5, 6};
    for (int32_t frame : frames) {
        o.Tick(e);
        // A sprite tick must not advance the transition by itself; its frame depends on the
        // position alone.
        t.w.TickSprites(e);
        EXPECT_EQ(o.Animation().FrameCounter(), frame) << "8 * " << o.Position() << " / 21";
    }
}

TEST(TransitionOverlay, AnEndWithoutItsSequenceIsNotDrawnAndTheTransitionOnlyWhileTravelling) {
    struct Case {
        // End and Start say whether that loop keeps its sequence; the last three fields say
        // whether the overlay is drawn in each state.
        const char* What;
        bool End, Start;
        bool AtStart, Travelling, AtEnd;
    };
    const Case cases[] = {{"all three", true, true, true, true, true},
                          {"only the transition", false, false, false, true, false},
                          {"no end sequence", false, true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TransitionWorld t;
        if (!c.End) t.overlay->EndSequence.clear();
        if (!c.Start) t.overlay->StartSequence.clear();
        SimEntity& e = t.Make();
        TransitionOverlay& o = t.Overlay();
        // The initial position rests as an end state, so with neither loop set there is nothing to
        // draw before the first move.
        if (!c.End && !c.Start) {
            EXPECT_FALSE(t.Drawn()) << "resting at the initial position";
        }
        // Goes to the start and then all the way back, so both rests and both directions of travel
        // are seen in one run.
        o.TowardsStart();
        o.Tick(e);
        EXPECT_EQ(t.Drawn(), c.Travelling);
        t.TravelToRest();
        EXPECT_EQ(t.Drawn(), c.AtStart);
        o.TowardsEnd();
        o.Tick(e);
        EXPECT_EQ(t.Drawn(), c.Travelling);
        t.TravelToRest();
        EXPECT_EQ(o.Position(), 21);
        EXPECT_EQ(t.Drawn(), c.AtEnd);
        if (!c.End) {
            // At position 21 the formula gives 8 * 21 / 21 = 8, one more than the last index, so
            // the result is held at 7.
            EXPECT_EQ(o.FrameIndex(), 7) << "past the end: the last frame, not frame 8";
        }
    }
}

TEST(TransitionOverlay, ADamageChangeKeepsTheFrameAndADisabledOverlayStandsStillUnseen) {
    TransitionWorld t;
    SimEntity& e = t.Make();
    TransitionOverlay& o = t.Overlay();
    o.TowardsStart();
    t.TravelToRest();
    // Moves the idle loop off frame 0, so that a restart on the damage change would show.
    t.w.TickSprites(e, 2);
    DamageEvent event;
    event.NewState = DamageState::Battered;
    o.OnDamageStateChanged(e, event);
    // The battered state selects the variant with the "heavy-" prefix.
    EXPECT_EQ(o.ShownSequence(), "heavy-idle");
    EXPECT_EQ(o.Animation().FrameCounter(), 2);

    // Asked for before the overlay is disabled, so there is a journey pending that the ticks could
    // make.
    o.TowardsEnd();
    e.GrantFlag("off");
    EXPECT_FALSE(t.Drawn());
    for (int i = 0; i < 5; ++i) o.Tick(e);
    // Five steps from -1 would have reached 4 had the overlay been enabled.
    EXPECT_EQ(o.Position(), -1) << "no travel while disabled";
}

TEST(TransitionOverlay, TheRulesNeedASequenceAndALengthOtherThanMinusOne) {
    struct Case {
        const char* What;
        const char* Transition;
        const char* End;
        const char* Start;
        // The frame formula divides by Length + 1, so -1 would give a divisor of 0, while 0 gives
        // 1 and is accepted.
        int32_t Length;
        bool Refused;
    };
    const Case cases[] = {{"all", "build", "built", "idle", 20, false},
                          {"only a start", "", "", "idle", 20, false},
                          {"no sequence", "", "", "", 20, true},
                          {"length -1", "build", "", "", -1, true},
                          {"length 0", "build", "", "", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto overlay = std::make_shared<TransitionOverlayConfig>();
        overlay->TransitionSequence = c.Transition;
        overlay->EndSequence = c.End;
        overlay->StartSequence = c.Start;
        overlay->Length = c.Length;
        // Built afresh for each case, since the list is moved into the rules.
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>(), overlay};
        if (c.Refused)
            EXPECT_THROW(Testing::RulesWithWeapons({}, std::move(configs)), ContentError);
        else
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, std::move(configs)));
    }
}

TEST(TransitionOverlay, ALengthOfMinusOneBuiltWithoutTheRulesFailsAsADivisionByZero) {
    TransitionWorld t;
    t.overlay->Length = -1;
    // This world builds the entity without the rules check of the test above, so creation succeeds
    // and the bad length is met only when a frame is asked for.
    t.Make();
    EXPECT_THROW(t.Overlay().FrameIndex(), DivideByZeroError);
}

TEST(TransitionOverlay, PreviewsTheFirstSetSequenceAtTheTurnedOffset) {
    TransitionWorld t;
    // With the end loop gone the start loop is next in line, ahead of the transition, which is
    // still set.
    t.overlay->EndSequence.clear();
    t.overlay->Offset = Int3Offset(256, 0, 64);
    t.overlay->AnimationFlag = true;
    t.overlay->Palette = "glow";
    // Makes the palette name end in the owner's name: "glow" and "Multi1" give "glowMulti1".
    t.overlay->PaletteIsPlayerPalette = true;
    t.w.Start();
    auto kind = t.w.PreviewKind();
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>("Multi1"));
    // The health value is what leads to the "heavy-" variant expected below.
    inits.Add(std::make_shared<HealthInit>(30, false));
    EntityPreviewValues values(*kind, t.w.Renderer(), inits);
    std::vector<std::string> looked;
    values.SetPaletteLookup([&looked](std::string_view name) {
        looked.emplace_back(name);
        return std::shared_ptr<PaletteReference>();
    });
    TurnAngle facing(256);
    // Holds a reference to facing, which therefore has to outlive the preview sprites that use the
    // function.
    auto facingFunction = std::make_shared<const PreviewSpriteSource::FacingFunction>([&facing] { return facing; });
    std::vector<PreviewSprite> sprites;
    for (const PreviewSprite& s : t.overlay->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(looked, std::vector<std::string>{"glowMulti1"});
    SpriteAnimation& animation = *sprites[0].Animation;
    EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("heavy-idle")) << "the start loop, varied";
    EXPECT_TRUE(animation.DrawItemFlag());
    // The offset is turned by the facing first and only then converted from local to world axes.
    const Int3Offset turned = t.w.frame->LocalToWorld(Int3Offset(256, 0, 64).Rotate(IntRotation::FromYaw(facing)));
    EXPECT_EQ((*sprites[0].Offset)(), turned);
    EXPECT_EQ((*sprites[0].Depth)(), 1 - (turned.Y + turned.Z));

    // Nothing grants "lit", so the default evaluation leaves the overlay disabled.
    t.overlay->Condition = std::make_shared<FlagExpression>("lit");
    t.overlay->EvaluateDefaultConditions();
    int count = 0;
    for (const PreviewSprite& s : t.overlay->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr)) {
        (void)s;
        ++count;
    }
    EXPECT_EQ(count, 0) << "disabled with no flags";
}

TEST(TransitionOverlay, LoadsFromRulesText) {
    TransitionOverlayConfig config;
    // The defaults are checked first; the text then sets other values for both, so a field that
    // was not loaded would show.
    EXPECT_EQ(config.Length, 20);
    EXPECT_EQ(config.InitialPosition, 20);
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"Image: hatch", "TransitionSequence: open", "EndSequence: loop",
                                            "StartSequence: close", "Offset: 0,0,64", "AnimationFlag: true",
                                            "Length: 12", "InitialPosition: 0"}));
    EXPECT_EQ(config.Image, "hatch");
    EXPECT_EQ(config.TransitionSequence, "open");
    EXPECT_EQ(config.EndSequence, "loop");
    EXPECT_EQ(config.StartSequence, "close");
    EXPECT_EQ(config.Offset, Int3Offset(0, 0, 64));
    EXPECT_TRUE(config.AnimationFlag);
    EXPECT_EQ(config.Length, 12);
    EXPECT_EQ(config.InitialPosition, 0);
}

} // namespace TransitionOverlayTests
} // namespace Veltor::Common
