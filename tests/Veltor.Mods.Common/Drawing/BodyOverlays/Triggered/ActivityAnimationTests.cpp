/*
 * Checks how two components answer the notices of an activity: one plays a sequence on the body
 * itself, the other shows a separate overlay sprite. Make() builds the unit from the configs, the
 * tests deliver Began, Step and Ended by hand, and TickSprites advances the animations between
 * them. The results are read from the body's current sequence name and from the overlay's
 * visibility and frame counter.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivity.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace ActivityAnimationTests {

// "unit": the body "body" looping "idle", the body player playing "shoot"
// (2 frames) and the overlay playing "fill" (5 frames); both are switched
// off by the flag "off".
struct ActivityWorld {
    ActivityWorld() {
        onBody->Sequence = "shoot";
        overlay->Sequence = "fill";
        // The casts give the two different config pointers one common type, which the braced list
        // needs. With "!off" both components start enabled, and granting "off" disables them;
        // evaluating the default makes the config agree with the new expression before the unit is
        // built.
        for (ConditionalComponentConfig* c : {static_cast<ConditionalComponentConfig*>(onBody.get()),
                                              static_cast<ConditionalComponentConfig*>(overlay.get())}) {
            c->Condition = std::make_shared<FlagExpression>("!off");
            c->EvaluateDefaultCondition();
        }
        w.parts = {body, onBody, overlay};
    }
    // The accessors below dereference unit, so they may be used only after this call. Config
    // changes have to be made before it.
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    BodyAnimation& Body() { return unit->Get<BodyAnimation>(); }
    BodySequenceOnActivity& OnBody() { return unit->Get<BodySequenceOnActivity>(); }
    ActivityOverlay& Overlay() { return unit->Get<ActivityOverlay>(); }
    std::string Shown() { return Body().CurrentSequenceName(); }
    // Every activity component of the entity, as the activity's carrier
    // tells them.
    void Step(SimEntity& e) {
        // Goes through the interface and so reaches the body player and the overlay alike. A test
        // that wants the body player alone calls OnStep or OnEnded on it.
        for (ActivityNotification& n : e.All<ActivityNotification>()) n.Step(e, nullptr);
    }
    void End(SimEntity& e) {
        for (ActivityNotification& n : e.All<ActivityNotification>()) n.Ended(e, nullptr);
    }

    std::shared_ptr<BodyAnimationConfig> body = std::make_shared<BodyAnimationConfig>();
    std::shared_ptr<BodySequenceOnActivityConfig> onBody = std::make_shared<BodySequenceOnActivityConfig>();
    std::shared_ptr<ActivityOverlayConfig> overlay = std::make_shared<ActivityOverlayConfig>();
    ::Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(ActivityAnimations, EachStepPlaysTheBodySequenceOnceAndTheEndReturnsTheBody) {
    ActivityWorld a;
    SimEntity& e = a.Make();
    for (ActivityNotification& n : e.All<ActivityNotification>()) n.Began(e, nullptr);
    EXPECT_EQ(a.Shown(), "idle") << "the beginning plays nothing";
    a.Step(e);
    EXPECT_EQ(a.Shown(), "shoot");
    a.w.TickSprites(e, 2);
    EXPECT_EQ(a.Shown(), "idle") << "back after the one-shot";
    // One tick leaves the two-frame "shoot" unfinished, so the return to "idle" below can come
    // only from the end notice.
    a.Step(e);
    a.w.TickSprites(e);
    a.End(e);
    EXPECT_EQ(a.Shown(), "idle") << "the end returns the body at once";
}

TEST(ActivityAnimations, ADisabledBodyPlayerIgnoresStepsButStillReturnsTheBodyAtTheEnd) {
    ActivityWorld a;
    SimEntity& e = a.Make();
    e.GrantFlag("off");
    // "move" is neither the body's default nor the player's sequence, so an ignored step and a
    // return to "idle" can be told apart.
    a.Body().PlayLooping(e, "move");
    a.OnBody().OnStep(e);
    EXPECT_EQ(a.Shown(), "move");
    a.OnBody().OnEnded(e);
    EXPECT_EQ(a.Shown(), "idle");
}

TEST(ActivityAnimations, TheOverlayShowsFromEachStepToTheEndOfItsSequenceAndStepsRestartIt) {
    ActivityWorld a;
    SimEntity& e = a.Make();
    const OffsetAnimation& placed = a.Overlay().Placed();
    EXPECT_FALSE(placed.IsVisible()) << "the first pass at creation is not shown";
    // Six ticks outlast the five-frame pass that starts at creation, which shows that it stays
    // hidden throughout and at its end.
    a.w.TickSprites(e, 6);
    EXPECT_FALSE(placed.IsVisible());

    a.Step(e);
    EXPECT_TRUE(placed.IsVisible());
    // Each round stops at frame 3 of 5 and restarts. The four rounds make 12 ticks, more than two
    // full passes, so without the restarts the overlay would have been hidden on the way.
    for (int step = 0; step < 4; ++step) {
        a.w.TickSprites(e, 3);
        EXPECT_EQ(a.Overlay().Animation().FrameCounter(), 3);
        a.Step(e);
        EXPECT_EQ(a.Overlay().Animation().FrameCounter(), 0) << "restarted";
        EXPECT_TRUE(placed.IsVisible()) << "faster steps keep it shown";
    }
    // The loop's last step left the counter at 0: four ticks reach frame 4, the last one, and the
    // fifth ends the sequence.
    a.w.TickSprites(e, 4);
    EXPECT_TRUE(placed.IsVisible()) << "on its last frame";
    a.w.TickSprites(e);
    EXPECT_FALSE(placed.IsVisible()) << "hidden when the sequence ends";
}

TEST(ActivityAnimations, TheEndHidesTheOverlayAtOnceWhileItsSequenceRunsOnUnseen) {
    ActivityWorld a;
    SimEntity& e = a.Make();
    a.Step(e);
    a.w.TickSprites(e);
    a.End(e);
    EXPECT_FALSE(a.Overlay().Placed().IsVisible());
    a.w.TickSprites(e);
    // One tick before the end notice and one after it give 2, so the notice changes visibility
    // without stopping or rewinding the animation.
    EXPECT_EQ(a.Overlay().Animation().FrameCounter(), 2) << "runs on";
    EXPECT_FALSE(a.Overlay().Visible());

    a.Step(e);
    EXPECT_TRUE(a.Overlay().Placed().IsVisible());
    e.GrantFlag("off");
    EXPECT_FALSE(a.Overlay().Placed().IsVisible()) << "hidden while disabled";
}

TEST(ActivityAnimations, TheOverlaySitsAtItsOffsetTurnedWithTheEntityAndNeedsAFrameToTurnOne) {
    ActivityWorld a;
    a.overlay->Offset = Int3Offset(256, 0, 64);
    SimEntity& e = a.Make();
    // The facing is set after the unit was built, so the offset must be worked out when the
    // function is called, not stored at creation.
    a.w.Facer(e).facing = TurnAngle(256);
    const ModelFrameConfig& frame = *a.w.frame;
    // Follows the order quantise, rotate, convert to world axes. Rotating by the unquantised yaw
    // could give a different place.
    const Int3Offset expected = frame.LocalToWorld(
        Int3Offset(256, 0, 64).Rotate(frame.QuantizeRotation(IntRotation::FromYaw(TurnAngle(256)), 8)));
    EXPECT_EQ(a.Overlay().Placed().Offset()(e.CenterPosition()), expected);

    ActivityWorld unframed;
    unframed.overlay->Offset = Int3Offset(256, 0, 64);
    unframed.w.withFrame = false;
    // The error comes while the unit is being built, not at the first draw.
    EXPECT_THROW(unframed.Make(), ArgumentError);
}

} // namespace ActivityAnimationTests
} // namespace Veltor::Common
