/*
 * Checks a marker effect that belongs to a participant and combines up to five animations, A to E.
 * The tests follow its delay, its lifetime and the bobbing height of one part by ticking it and
 * reading its state back. Others cover which animations get built from which names, how a progress
 * value selects a frame, and who sees the marker in what draw order. Two constructors are in use:
 * the fixture's helper takes the short one, and tests that need D or E call the long one directly.
 */
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"

#include "Veltor.Game/Support/Errors.h"

#include "ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace SpriteEffectTests {

class SpriteEffectTest : public ::testing::Test {
protected:
    // The participants are created through shown, so shown must stay declared first. Index 0 is
    // the viewer and index 1 starts out not allied with it.
    SpriteEffectTest() : players(shown.Participants({{"Multi0", 1}, {"Multi1", 2}})) {}

    // A marker of Multi0 (the viewer) with A "loop", B "once", C "once".
    SpriteEffect* Marker(int32_t duration, int32_t delay) {
        return shown.Add(std::make_unique<SpriteEffect>(*players[0], *shown.sequences, Int3Position{2048, 2048, 0},
                                                        duration, "", false, "fx", "loop", "once", "once", delay));
    }

    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
};

TEST_F(SpriteEffectTest, WaitsForItsDelayThenDrawsAndFromTheNextTickBobs) {
    SpriteEffect* marker = Marker(0, 3);
    // With a delay of 3, the first three ticks only count down: the bob and the frame of A stay
    // put. The marker can be drawn once the third has run, and animation starts with the fourth.
    for (int32_t tick = 1; tick <= 3; ++tick) {
        EXPECT_TRUE(marker->OverlayRenderables(shown.Renderer()).empty()) << "before tick " << tick;
        shown.World().Tick();
        EXPECT_EQ(marker->BobOffset(), 512) << "tick " << tick;
        EXPECT_EQ(marker->AnimationA()->CurrentFrame(), 0) << "tick " << tick;
    }
    EXPECT_EQ(marker->Delay(), 0);
    EXPECT_EQ(marker->OverlayRenderables(shown.Renderer()).size(), 3u) << "drawn once the third tick has run";
    shown.World().Tick();
    EXPECT_EQ(marker->AnimationA()->CurrentFrame(), 1);
    EXPECT_EQ(marker->BobOffset(), 512) << "the first bob turns at the top";
    shown.World().Tick();
    EXPECT_EQ(marker->BobOffset(), 462);
}

TEST_F(SpriteEffectTest, LivesOneTickMoreThanItsDurationOrForEver) {
    struct Case {
        int32_t Duration;
        int32_t GoneAfter; // 0: stays
    };
    // A positive duration n keeps the marker through tick n and drops it on tick n + 1, so 3 means
    // gone after the fourth. Zero and negative durations never expire.
    for (Case c : {Case{1, 2}, Case{3, 4}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.Duration);
        SpriteEffect* marker = Marker(c.Duration, 0);
        for (int32_t tick = 1; tick <= 20; ++tick) {
            shown.World().Tick();
            bool gone = c.GoneAfter != 0 && tick >= c.GoneAfter;
            ASSERT_EQ(shown.InWorld(marker), !gone) << "tick " << tick;
        }
        // Markers that never expire are taken out by hand, so they do not tick along with the next
        // case.
        if (shown.InWorld(marker)) (void)shown.World().RemoveEffect(marker);
    }
}

TEST_F(SpriteEffectTest, TheBobRunsBetweenBothEndsInStepsOfFifty) {
    SpriteEffect* marker = Marker(0, 0);
    std::vector<int32_t> offsets;
    for (int32_t tick = 0; tick < 24; ++tick) {
        shown.World().Tick();
        offsets.push_back(marker->BobOffset());
        ASSERT_GE(offsets.back(), 0);
        ASSERT_LE(offsets.back(), 512);
    }
    // The first step stays at 512 and only reverses the direction. Ten steps of 50 then lead down
    // to 12, where a further one would give -38 and is held at 0. Going up, 500 is followed by 512
    // instead of 550.
    EXPECT_EQ(offsets[0], 512) << "the first step turns at the top";
    EXPECT_EQ(offsets[1], 462);
    EXPECT_EQ(offsets[10], 12);
    EXPECT_EQ(offsets[11], 0);
    EXPECT_EQ(offsets[12], 50);
    EXPECT_EQ(offsets[21], 500);
    EXPECT_EQ(offsets[22], 512);
    EXPECT_EQ(offsets[23], 462);
}

TEST_F(SpriteEffectTest, EmptyNamesGiveNoAnimationAndNoSecondSequenceGivesNeitherDNorE) {
    SpriteEffect plain(*players[0], *shown.sequences, {}, 0, "", false, "fx", "", "", "", 0);
    EXPECT_EQ(plain.AnimationA(), nullptr);
    EXPECT_EQ(plain.AnimationB(), nullptr);
    EXPECT_EQ(plain.AnimationC(), nullptr);

    // The sequence name for D is optional here, and a missing value means that D is not built. E
    // depends on D, so the progress function alone does not bring it about.
    SpriteEffect noD(
        *players[0], *shown.sequences, {}, false, "", "fx", std::nullopt, "", "loop", "", "", "bar",
        [] { return 0.5f; }, 0, 0);
    EXPECT_NE(noD.AnimationA(), nullptr);
    EXPECT_EQ(noD.AnimationD(), nullptr);
    EXPECT_EQ(noD.AnimationE(), nullptr) << "no D, no E, even with a progress";

    // D has a name this time, but the progress function is empty, and that alone is enough to
    // leave out E.
    SpriteEffect noE(*players[0], *shown.sequences, {}, false, "", "fx", "once", "", "", "", "", "bar", {}, 0, 0);
    EXPECT_NE(noE.AnimationD(), nullptr);
    EXPECT_EQ(noE.AnimationE(), nullptr);

    // An empty D is still built: the image has no such sequence, which the
    // animation refuses.
    EXPECT_THROW(SpriteEffect(*players[0], *shown.sequences, {}, false, "", "fx", std::string(), "", "", "", "", "bar",
                              {}, 0, 0),
                 InvalidOperationError);
}

TEST_F(SpriteEffectTest, TheProgressPicksAFrameWithinTheSequence) {
    struct Case {
        int32_t Length;
        float Progress;
        int32_t Frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Progress scales the last frame index, not the length: with 5 frames, 0.99 gives 4 * 0.99 =
    // 3.96, cut to 3, and only full progress reaches 4. Values outside 0 to 1 are clamped, while
    // NaN or a length of 0 gives frame 0.
    for (Case c : {Case{5, 1.0f, 4}, Case{5, 1.5f, 4}, Case{5, -0.2f, 0}, Case{5, 0.99f, 3}, Case{5, 0.0f, 0},
                   Case{5, nan, 0}, Case{0, 0.5f, 0}, Case{0, nan, 0}, Case{1, 7.0f, 0}})
        EXPECT_EQ(SpriteEffect::ProgressFrame(c.Length, c.Progress), c.Frame)
            << "length " << c.Length << ", progress " << c.Progress;

    float progress = 0.0f;
    SpriteEffect marker(
        *players[0], *shown.sequences, {}, false, "", "fx", "once", "", "", "", "", "bar",
        [&progress] { return progress; }, 0, 0);
    // The function captures progress by reference, so this change after construction reaches the
    // marker when it next ticks.
    progress = 0.99f;
    marker.Tick(shown.World());
    EXPECT_EQ(marker.AnimationE()->CurrentFrame(), 3);
    EXPECT_EQ(marker.AnimationD()->CurrentFrame(), 0) << "D is never stepped";
}

TEST_F(SpriteEffectTest, OnlyTheOwnerAndItsAlliesSeeItInOrderACBThenDAndE) {
    const Int3Position at{2048, 2048, 0};
    // Reduces the overlay items to their positions and keeps the draw order, so one comparison
    // checks count, order and height together.
    auto positions = [&](SpriteEffect& marker) {
        std::vector<Int3Position> result;
        for (const RenderablePtr& item : marker.OverlayRenderables(shown.Renderer()))
            result.push_back(item->Position());
        return result;
    };
    SpriteEffect foreign(
        *players[1], *shown.sequences, at, false, "", "fx", "once", "", "loop", "once", "once", "bar",
        [] { return 1.0f; }, 0, 0);
    EXPECT_TRUE(positions(foreign).empty()) << "Multi1 is not allied with the viewer";
    // Mask 1 is the number Multi0 was created with, so this allies Multi1 with the viewer and
    // makes its marker visible.
    players[1]->SetAlliedMask(1);
    const Int3Position raised{2048, 2048, 512};
    // The raised third entry is B, which sits at the bob's starting height of 512 because the
    // marker has not ticked yet. The other four stay at the ground position.
    EXPECT_EQ(positions(foreign), (std::vector<Int3Position>{at, at, raised, at, at}));
    EXPECT_TRUE(foreign.Renderables(shown.Renderer()).empty()) << "nothing in the world layer";
}

} // namespace SpriteEffectTests
} // namespace Veltor::Common
