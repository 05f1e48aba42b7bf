/*
 * Covers two effects that do their work over a counted number of ticks and then leave the world.
 * One adds a vision source after a delay and withdraws it when its duration is over, for those
 * participants whose relation to the owner is in a mask. The other overwrites a finished trail
 * with its end position, one tick after another. The tests add an effect to a world, tick it and
 * record on which ticks the source or the effect is present.
 */
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Worlds/ViewerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace TimedTaskEffectTests {

TEST(BeamRenderParamsTest, RevealsFromTheTickItsDelayEndsUntilItsDurationHasPassed) {
    Veltor::Testing::ViewerWorld viewed;
    // A delay of 2 and a duration of 5 put the source in place on ticks 3 to 7. On tick 8 the
    // source is withdrawn and the effect removed.
    auto made = std::make_unique<TimedRevealEffect>(Int3Position{}, 0, VisionSourceKind::Reveal, *viewed.viewer,
                                                    static_cast<int32_t>(ParticipantRelation::Ally), 2, 5);
    TimedRevealEffect* beam = made.get();
    viewed.world.AddEffect(std::move(made));
    std::vector<int32_t> revealedOn;
    for (int32_t tick = 1; tick <= 9; ++tick) {
        viewed.world.Tick();
        if (viewed.visibility->HasSource(beam)) revealedOn.push_back(tick);
        if (tick == 8) {
            EXPECT_TRUE(viewed.world.Effects().empty()) << "removed at the end of the 8th tick";
        }
    }
    EXPECT_EQ(revealedOn, (std::vector<int32_t>{3, 4, 5, 6, 7}));
}

TEST(BeamRenderParamsTest, OnlyParticipantsWhoseRelationshipIsInTheMaskReceiveTheSource) {
    // The owner is the participant being checked, and it counts as its own ally. Masks 4 and 7
    // contain the ally bit, but 1 | 2 = 3 and 0 do not.
    struct Case {
        int32_t Mask;
        bool Receives;
    };
    // The owner stands toward itself as an ally.
    for (Case c : {Case{4, true}, Case{7, true}, Case{1 | 2, false}, Case{0, false}}) {
        // Each mask gets a new world, so a source left by one case cannot answer for the next.
        Veltor::Testing::ViewerWorld viewed;
        ASSERT_EQ(viewed.viewer->StanceToward(viewed.viewer), ParticipantRelation::Ally);
        auto made = std::make_unique<TimedRevealEffect>(Int3Position{}, 0, VisionSourceKind::Reveal, *viewed.viewer,
                                                        c.Mask, 0, 3);
        TimedRevealEffect* beam = made.get();
        viewed.world.AddEffect(std::move(made));
        viewed.world.Tick();
        EXPECT_EQ(viewed.visibility->HasSource(beam), c.Receives) << "mask " << c.Mask;
    }
}

TEST(BeamRenderParamsTest, RangeZeroAddsASourceWithoutCellsAndDurationZeroEndsAtOnce) {
    Veltor::Testing::ViewerWorld viewed;
    // This effect is never added to the world: the cells can be asked for directly, given a world
    // to look them up in.
    TimedRevealEffect none({2048, 2048, 0}, 0, VisionSourceKind::Reveal, *viewed.viewer, 4, 0, 0);
    EXPECT_TRUE(none.Cells(viewed.world).empty());
    viewed.world.AddEffect(
        std::make_unique<TimedRevealEffect>(Int3Position{}, 0, VisionSourceKind::Reveal, *viewed.viewer, 4, 0, 0));
    // With neither delay nor duration, the first tick already both starts and ends the effect.
    viewed.world.Tick();
    EXPECT_TRUE(viewed.world.Effects().empty());

    Veltor::Testing::PresentationFixture shown;
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    ParticipantObject owner(shown.renderer->World(), setup);
    TimedRevealEffect some({2048, 2048, 0}, 1536, VisionSourceKind::Reveal, owner, 4, 0, 0);
    // A range of 1536 has to give some cells, yet fewer than 256, so the source covers a limited
    // area.
    std::vector<MapCoord> cells = some.Cells(shown.renderer->World());
    EXPECT_FALSE(cells.empty());
    EXPECT_LT(cells.size(), 16u * 16u);
}

// A negative delay or duration is never reached: the cells would stay
// revealed and the effect would stay in the world for ever.
TEST(BeamRenderParamsTest, RefusesANegativeDelayOrDuration) {
    Veltor::Testing::ViewerWorld viewed;
    EXPECT_THROW(TimedRevealEffect({}, 0, VisionSourceKind::Reveal, *viewed.viewer, 4, -1, 5), ArgumentOutOfRangeError);
    EXPECT_THROW(TimedRevealEffect({}, 0, VisionSourceKind::Reveal, *viewed.viewer, 4, 0, -1), ArgumentOutOfRangeError);
    // Zero is the lowest value accepted for both, so the check must refuse only what lies below
    // it.
    EXPECT_NO_THROW(TimedRevealEffect({}, 0, VisionSourceKind::Reveal, *viewed.viewer, 4, 0, 0));
}

TEST(TrailFadeEffectTest, CollapsesTheTrailOntoItsEndAndLeavesAfterCapacityPlusOneTicks) {
    Veltor::Testing::PresentationFixture shown;
    SimulationWorld& world = shown.renderer->World();
    auto trail = std::make_shared<TrailDrawItem>(world, nullptr, ArgbColor(0xFFFFFFFFu), false, ArgbColor(0u), false, 4,
                                                 1, 8, 0, 0);
    // None of the eight points lies at x 5000, so the ring check at the end passes only if each of
    // them was overwritten.
    for (int32_t x = 0; x < 8; ++x) trail->Push({x * 100, 0, 0});
    auto made = std::make_unique<TrailFadeEffect>(Int3Position{5000, 0, 0}, trail);
    TrailFadeEffect* fade = made.get();
    world.AddEffect(std::move(made));
    for (int32_t tick = 1; tick <= 8; ++tick) {
        world.Tick();
        ASSERT_EQ(world.Effects().size(), 1u) << "tick " << tick;
    }
    // The effect draws the very trail object it was given. It is asked here, while still in the
    // world, because the pointer to it dangles after the next tick. The trail itself lives on
    // through the test's shared pointer.
    RenderableList drawn = fade->Renderables(*shown.renderer);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].get(), trail.get());
    world.Tick();
    EXPECT_TRUE(world.Effects().empty()) << "removal queued on the 9th tick";
    for (const Int3Position& p : trail->Ring()) EXPECT_EQ(p, (Int3Position{5000, 0, 0}));
    EXPECT_THROW(TrailFadeEffect({}, nullptr), ArgumentNullError);
}

} // namespace TimedTaskEffectTests
} // namespace Veltor::Common
