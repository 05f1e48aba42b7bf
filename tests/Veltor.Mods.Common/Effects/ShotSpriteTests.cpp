/*
 * Tests the sprites drawn for a shot and the smoke it leaves behind. The fixture builds a sequence
 * cache from YAML text held in memory and plays one animation from it. Draw hands that animation
 * to ShotSpriteRenderables at a fixed position, and the tests read the resulting draw items back.
 * Smoke runs over time instead: a call to SmokeTrail's Tick decides whether to puff, and the
 * world's own tick then runs the queued task that picks a sequence and adds the effect.
 */
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Effects/SmokeTrail.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace ShotSpriteTests {

// A shown world and the one-frame sequence "fly" of the image "shell".
class ShotSpriteTest : public ::testing::Test {
protected:
    ShotSpriteTest() {
        // The content is filled in before the cache is built on it, and the cache exists before
        // the animation that takes it by reference.
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("sequences.yaml", "shell:\n    fly:\n        Length: 1\n"
                                             "smoke:\n    a:\n        Length: 2\n    b:\n        Length: 2\n");
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        animation = std::make_unique<SpriteAnimation>(*World().Map(), *sequences, "shell");
        animation->Play("fly");
    }
    SimulationWorld& World() { return shown.renderer->World(); }
    RenderableList Draw(const SpriteAnimation* a, const ShadowTint* shadow) {
        return ShotSpriteRenderables(a, World(), *shown.renderer, At, "", shadow);
    }
    static const SpriteDrawItem& Item(const RenderablePtr& r) {
        // The cast is to a reference, so a renderable of another kind throws std::bad_cast and
        // fails the test instead of being misread.
        return dynamic_cast<const SpriteDrawItemRenderable&>(*r).Item();
    }

    const Int3Position At{2048, 2048, 700};
    Veltor::Testing::PresentationFixture shown;
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::CountedLoader loader;
    // Declared before the animation, so it is destroyed after the animation that was built on it.
    std::unique_ptr<SequenceCache> sequences;
    std::unique_ptr<SpriteAnimation> animation;
    VisibilityLayerConfig visibilityConfig;
};

TEST_F(ShotSpriteTest, TheShadowComesFirstOnTheTerrainBelow) {
    // No animation gives an empty list, not an error.
    EXPECT_TRUE(Draw(nullptr, nullptr).empty());
    RenderableList plain = Draw(animation.get(), nullptr);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(Item(plain[0]).Position(), At);

    ShadowTint shadow = ShadowTint::Of(ArgbColor(0x8C000000u));
    RenderableList shaded = Draw(animation.get(), &shadow);
    ASSERT_EQ(shaded.size(), 2u);
    const SpriteDrawItem& below = Item(shaded[0]);
    int32_t height = World().Map()->HeightAboveTerrain(At);
    // The shadow keeps the shot's x and y and drops by the height above the terrain. Over ground
    // at height 0 that is 700, which puts it at z 0.
    EXPECT_EQ(below.Position(), At - Int3Offset(0, 0, height));
    EXPECT_FLOAT_EQ(below.Alpha(), shadow.Alpha);
    // Masked, so other flags may be set beside this one.
    EXPECT_EQ(below.TintFlags() & SpriteDrawItem::NegateAlpha, SpriteDrawItem::NegateAlpha);
    EXPECT_EQ(below.Tint(), Float3Vector(0, 0, 0));
    EXPECT_EQ(Item(shaded[1]).Position(), At);
    // Asking for a shadow must leave the shot's own item as it was: the shadow's flags must not
    // leak into it.
    EXPECT_EQ(Item(shaded[1]).TintFlags(), Item(plain[0]).TintFlags());
}

TEST_F(ShotSpriteTest, NothingIsDrawnUnderFog) {
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    setup.OwnMask = 1;
    auto owned = std::make_unique<ParticipantObject>(World(), setup);
    // Raw pointers to the participant and its layer are taken before each is moved away, because
    // the unique_ptr is null afterwards.
    ParticipantObject* viewer = owned.get();
    std::vector<std::unique_ptr<ParticipantObject>> all;
    all.push_back(std::move(owned));
    World().SetParticipants(std::move(all), viewer);
    auto layer = visibilityConfig.Create(*World().Map());
    VisibilityLayer* visibility = layer.get();
    std::vector<std::unique_ptr<Object>> components;
    components.push_back(std::move(layer));
    viewer->BuildParticipantEntity(std::move(components));
    // The lookup answers 1 for "fog" and the given fallback for any other option, so fog is
    // switched on and the rest keep their defaults. Nothing has been explored, so the shot's cell
    // is hidden.
    visibility->OnWorldLoaded(*viewer->ParticipantEntity(),
                              [](std::string_view id, int32_t fallback) { return id == "fog" ? 1 : fallback; });
    World().SetViewingParticipant(viewer);
    ShadowTint shadow;
    // Both the sprite and its shadow must be gone, though a shadow was asked for.
    EXPECT_TRUE(Draw(animation.get(), &shadow).empty());
}

TEST_F(ShotSpriteTest, SmokePuffsAfterTheDelayAndThenEveryInterval) {
    SmokeTrailSettings settings;
    settings.Image = "smoke";
    settings.Sequences = {"a", "b"};
    // With a delay of 1 the first call counts down and the second one puffs.
    SmokeTrail trail(settings, *sequences, 1);
    std::vector<int> puffTicks;
    for (int tick = 1; tick <= 6; ++tick) {
        // The count is read before the trail ticks. It must be unchanged right after, and exactly
        // one higher once the world has ticked after a puff. An extra or missing draw would shift
        // the later results of the shared random sequence.
        int32_t drawn = World().SharedRandom().TotalCount();
        bool puffed = trail.Tick(World(), nullptr, Int3Position(3000, 3000, 0), TurnAngle(128), tick != 5);
        EXPECT_EQ(World().SharedRandom().TotalCount(), drawn); // the sequence is drawn in the task
        if (puffed) puffTicks.push_back(tick);
        World().Tick();
        if (puffed) {
            EXPECT_EQ(World().SharedRandom().TotalCount(), drawn + 1);
        }
    }
    // Tick 5 may not puff: the countdown waits below 0 for the next tick.
    EXPECT_EQ(puffTicks, (std::vector<int>{2, 6}));
    ASSERT_FALSE(World().Effects().empty());
    // The last puff was queued on tick 6 and added by the loop's final world tick, so it is at the
    // back of the list.
    auto* puff = dynamic_cast<const PositionedSpriteEffect*>(World().Effects().back().get());
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->Position(), Int3Position(3000, 3000, 0));

    // Default settings never come to a puff here, even with no delay and with puffing allowed.
    SmokeTrail none(SmokeTrailSettings{}, *sequences, 0);
    EXPECT_FALSE(none.Tick(World(), nullptr, Int3Position(), TurnAngle(), true));
}

} // namespace ShotSpriteTests
} // namespace Veltor::Common
