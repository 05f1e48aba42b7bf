/*
 * Checks sprite effects that play one sequence and then remove themselves, both the kind placed in
 * the world and the delayed kind drawn in screen space. Each has to stay consistent in two places:
 * the world's effect list, which owns and ticks it, and the presenter's index, which finds it for
 * drawing. The tests tick the world step by step and compare both places, covering starts, normal
 * ends, removal from outside and effects that never entered the world. Removals queued during a
 * tick run at its end, so an effect is gone as soon as the tick returns. The last test repeats the
 * life of an effect with no presenter.
 */
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace OneShotEffectTests {

// An entity's place, moved by the test.
class MovableSpot final : public Object, public PositionSource {
public:
    // Declares the PositionSource interface for this component, the role in which an effect on the
    // entity can use it.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MovableSpot>("MovableSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Fixed at the default cell and unaffected by the field below; the tests move the entity
    // through its centre position.
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    Int3Position at{1536, 1536, 0};
};

// A shown world (16 x 16 cells), the sequences "boom" (three frames, one per
// tick) and "long" (six frames) of the image "fx", and the placed items of
// the presenter's index.
class OneShotEffectTest : public ::testing::Test {
protected:
    OneShotEffectTest()
        : shown(WorldKind::Match, 16, 16, [](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("spot", {Veltor::Testing::Makes<MovableSpot>()});
          }) {
        // Loader and files have to be set before the cache is built from them at the end of this
        // constructor.
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("sequences.yaml", "fx:\n"
                                             "    boom:\n        Length: 3\n"
                                             "    long:\n        Length: 6\n");
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
    }

    SimulationWorld& World() { return shown.renderer->World(); }

    // Asks for a box much larger than the map, so an entry left behind shows up wherever it was
    // placed.
    std::vector<const Object*> Placed() {
        std::vector<const Object*> items;
        for (const Object* item : shown.renderer->Index().PlacedItemsInBox({-100000, -100000}, {100000, 100000}))
            items.push_back(item);
        return items;
    }

    // Ownership passes to the world. The pointer returned may be dereferenced until the effect is
    // removed and merely compared after that.
    PositionedSpriteEffect* Add(std::unique_ptr<PositionedSpriteEffect> effect) {
        PositionedSpriteEffect* raw = effect.get();
        World().AddEffect(std::move(effect));
        return raw;
    }

    bool InWorld(const WorldEffect* effect) {
        for (const std::unique_ptr<WorldEffect>& e : World().Effects())
            if (e.get() == effect) return true;
        return false;
    }

    // The viewer sees nothing: every cell is fogged.
    void ViewThroughFog() {
        ParticipantSetup setup;
        setup.InternalName = "Multi0";
        setup.OwnMask = 1;
        auto owned = std::make_unique<ParticipantObject>(World(), setup);
        // Kept because ownership moves into the list below, while the viewer is still needed for
        // its entity and as the viewing participant.
        ParticipantObject* viewer = owned.get();
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::move(owned));
        World().SetParticipants(std::move(all), viewer);
        auto layer = visibilityConfig.Create(*World().Map());
        // Same pattern: the layer becomes a component of the viewer's entity, but is initialised
        // afterwards through this pointer.
        VisibilityLayer* visibility = layer.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(layer));
        viewer->BuildParticipantEntity(std::move(components));
        // The layer reads its options through this lookup. It answers 1 for "fog" and the given
        // fallback for everything else, so fog is on and the rest stays at its defaults.
        visibility->OnWorldLoaded(*viewer->ParticipantEntity(),
                                  [](std::string_view id, int32_t fallback) { return id == "fog" ? 1 : fallback; });
        // Comes last, once the viewer's entity and its visibility layer are ready to be asked.
        World().SetViewingParticipant(viewer);
    }

    Veltor::Testing::PresentationFixture shown;
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    VisibilityLayerConfig visibilityConfig;
};

TEST_F(OneShotEffectTest, StartsOnTheTickAfterItsDelayAndStepsFromTheNext) {
    struct Case {
        int32_t Delay;
        int32_t StartTick;
    };
    // The start falls on tick delay + 1, with a negative delay counted as zero: 0 gives 1, 2 gives
    // 3 and -4 gives 1. The effect is removed after each case, so the index counts begin at zero
    // again.
    for (Case c : {Case{0, 1}, Case{2, 3}, Case{-4, 1}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.Delay);
        PositionedSpriteEffect* effect = Add(
            PositionedSpriteEffect::AtPosition({2048, 2048, 0}, World(), *sequences, "fx", "long", "", true, c.Delay));
        // Runs one tick past the start to see both halves of the rule: frame 0 on the starting
        // tick and frame 1 on the next.
        for (int32_t tick = 1; tick <= c.StartTick + 1; ++tick) {
            World().Tick();
            bool started = tick >= c.StartTick;
            EXPECT_EQ(effect->Started(), started) << "tick " << tick;
            EXPECT_EQ(effect->Renderables(*shown.renderer).empty(), !started) << "tick " << tick;
            // While waiting, the effect belongs to the world but is not in the index.
            EXPECT_EQ(Placed().size(), started ? 1u : 0u) << "tick " << tick;
            if (started) {
                EXPECT_EQ(effect->Animation().CurrentFrame(), tick - c.StartTick) << "tick " << tick;
            }
        }
        (void)World().RemoveEffect(effect);
    }
}

// Three frames take four ticks: one to start, two to step and one to run off the end.
TEST_F(OneShotEffectTest, LeavesTheWorldAndTheIndexAtTheEndOfTheTickItsSequenceEnds) {
    PositionedSpriteEffect* effect =
        Add(PositionedSpriteEffect::AtPosition({2048, 2048, 0}, World(), *sequences, "fx", "boom", "", true, 0));
    World().Tick(); // starts: frame 0
    World().Tick(); // frame 1
    EXPECT_TRUE(InWorld(effect));
    EXPECT_FALSE(effect->RemovalQueued());
    World().Tick(); // frame 2, the last, is shown for a tick
    EXPECT_TRUE(InWorld(effect));
    World().Tick(); // the sequence ends: the removal runs at the end of this tick
    EXPECT_TRUE(World().Effects().empty());
    EXPECT_TRUE(Placed().empty());
    // A further tick makes sure that nothing queued still refers to the destroyed effect.
    World().Tick();
    EXPECT_TRUE(World().Effects().empty());
}

// Frame-end tasks run after the effects have ticked. The new effect therefore still has its full
// delay of 5 when the first tick returns, and counts down to 4 on the second.
TEST_F(OneShotEffectTest, AnEffectAddedByAFrameEndTaskFirstTicksOnTheNextTick) {
    PositionedSpriteEffect* effect = nullptr;
    World().AddFrameEndTask([&](SimulationWorld& world) {
        auto made = PositionedSpriteEffect::AtPosition({0, 0, 0}, world, *sequences, "fx", "long", "", true, 5);
        effect = made.get();
        world.AddEffect(std::move(made));
    });
    World().Tick();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Delay(), 5);
    World().Tick();
    EXPECT_EQ(effect->Delay(), 4);
}

// Removing an indexed effect from outside took it out of the world but left
// its index entry pointing at the deleted effect, which the next frame drew.
TEST_F(OneShotEffectTest, RemovedFromOutsideItLeavesTheIndexAndItsPendingRemovalDoesNothing) {
    // A second, longer effect stays in place, to show that the removal takes out one index entry
    // and not its neighbour.
    PositionedSpriteEffect* kept =
        Add(PositionedSpriteEffect::AtPosition({1024, 1024, 0}, World(), *sequences, "fx", "long", "", true, 0));
    PositionedSpriteEffect* effect =
        Add(PositionedSpriteEffect::AtPosition({2048, 2048, 0}, World(), *sequences, "fx", "boom", "", true, 0));
    // Brings the short effect to its last frame, so its sequence ends on the very next tick.
    for (int i = 0; i < 3; ++i) World().Tick();
    ASSERT_EQ(Placed().size(), 2u);
    // The sequence ends on this tick and queues the removal; a creator
    // removes the effect first, inside the same tick.
    World().AddFrameEndTask([&](SimulationWorld& world) {
        // The returned pointer owns the effect and destroys it when the task ends, so the removal
        // that the effect queued itself must cope with finding it gone.
        std::unique_ptr<WorldEffect> removed = world.RemoveEffect(effect);
        EXPECT_NE(removed, nullptr);
    });
    World().Tick();
    EXPECT_EQ(Placed(), (std::vector<const Object*>{kept}));
    ASSERT_EQ(World().Effects().size(), 1u);
    EXPECT_EQ(World().Effects()[0].get(), kept);
}

TEST_F(OneShotEffectTest, FollowsItsSourceFromTheTickAfterItsStart) {
    Int3Position at{1024, 1024, 0};
    // The position is given as a function that reads the local variable, so the test moves the
    // source by assigning to it.
    auto made = std::make_unique<PositionedSpriteEffect>([&] { return at; }, [] { return TurnAngle::Zero; }, World(),
                                                         *sequences, "fx", "long", "", true, 0);
    PositionedSpriteEffect* effect = Add(std::move(made));
    at = {3072, 3072, 0};
    World().Tick();
    EXPECT_EQ(effect->Position(), (Int3Position{1024, 1024, 0})) << "the start files the place taken when built";
    World().Tick();
    // Assigned after the tick, so it must not show yet: the effect reads its source while ticking,
    // not while drawing.
    at = {4096, 4096, 0};
    EXPECT_EQ(effect->Position(), (Int3Position{3072, 3072, 0}));
    for (const RenderablePtr& item : effect->Renderables(*shown.renderer))
        EXPECT_EQ(item->Position(), (Int3Position{3072, 3072, 0})) << "drawn where the source was at the last tick";
}

TEST_F(OneShotEffectTest, OnAnEntityItIsWhereTheEntityWasAtTheLastTick) {
    std::shared_ptr<SimEntity> entity = World().CreateEntity(true, "spot", TypeIndexedSet());
    auto* spot = entity->GetOrDefault<MovableSpot>();
    ASSERT_NE(spot, nullptr);
    PositionedSpriteEffect* effect =
        Add(PositionedSpriteEffect::OnEntity(entity, World(), *sequences, "fx", "long", "", true, 0));
    World().Tick();
    // The first tick has already started the effect, so this new place is picked up by the second
    // one.
    spot->at = {5120, 1024, 0};
    World().Tick();
    EXPECT_EQ(effect->Position(), (Int3Position{5120, 1024, 0}));
    // A null entity is refused when the effect is made, not when it first asks for a position.
    EXPECT_THROW(PositionedSpriteEffect::OnEntity(nullptr, World(), *sequences, "fx", "long", "", true, 0),
                 ArgumentNullError);
}

TEST_F(OneShotEffectTest, FogHidesItUnlessItIsVisibleThroughFog) {
    ViewThroughFog();
    // Confirms the precondition; without fog at this point the hidden effect would prove nothing.
    ASSERT_TRUE(World().NotVisibleAtPosition({2048, 2048, 0}));
    PositionedSpriteEffect* hidden =
        Add(PositionedSpriteEffect::AtPosition({2048, 2048, 0}, World(), *sequences, "fx", "long", "", false, 0));
    // Same place, sequence and delay as the other, differing just in the flag for visibility
    // through fog.
    PositionedSpriteEffect* seen =
        Add(PositionedSpriteEffect::AtPosition({2048, 2048, 0}, World(), *sequences, "fx", "long", "", true, 0));
    // Starts both effects, so the empty result below is due to the fog and not to an effect still
    // waiting.
    World().Tick();
    EXPECT_TRUE(hidden->Renderables(*shown.renderer).empty());
    EXPECT_FALSE(seen->Renderables(*shown.renderer).empty());
}

TEST_F(OneShotEffectTest, ADelayedEffectDrawsInScreenSpaceAboveFogAndRemovesItselfAtItsEnd) {
    ViewThroughFog();
    // The constructor itself files the effect, so it is in the index before the world knows it.
    auto made = std::make_unique<DelayedEffect>(Int3Position{2048, 2048, 0}, World(), *sequences, "fx", "boom", "");
    DelayedEffect* effect = made.get();
    EXPECT_EQ(Placed(), (std::vector<const Object*>{effect})) << "filed when built";
    World().AddEffect(std::move(made));
    // Having its own index entry, it must not appear among the unindexed effects as well.
    EXPECT_TRUE(World().UnindexedEffects().empty());

    // Nothing is drawn in the world layer; the sprite appears in the screen layer, which the fog
    // set up above does not hide.
    EXPECT_TRUE(effect->Renderables(*shown.renderer).empty());
    RenderableList screen = effect->ScreenRenderables(*shown.renderer);
    ASSERT_EQ(screen.size(), 1u);
    const auto* sprite = dynamic_cast<const ScreenSpriteRenderable*>(screen[0].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->ViewPosition(),
              shown.renderer->Viewport().WorldToScreenScaled(shown.renderer->ScreenPixelPosition({2048, 2048, 0})));
    EXPECT_EQ(sprite->Scale(), 1.0f);

    // Frame 0 counts from construction, so three frames end on the third tick, one earlier than
    // for the effect that spends a tick on starting.
    World().Tick(); // frame 1
    EXPECT_FALSE(World().Effects().empty());
    World().Tick(); // frame 2, the last
    EXPECT_FALSE(World().Effects().empty());
    World().Tick(); // the end
    EXPECT_TRUE(World().Effects().empty());
    EXPECT_TRUE(Placed().empty());
}

TEST_F(OneShotEffectTest, ADestroyedEffectThatNeverEnteredTheWorldLeavesTheIndex) {
    {
        // The effect goes out of scope without a world to remove it, so its destructor has to take
        // back the entry made by the constructor.
        DelayedEffect effect({2048, 2048, 0}, World(), *sequences, "fx", "long", "");
        EXPECT_EQ(Placed().size(), 1u);
    }
    EXPECT_TRUE(Placed().empty());
}

TEST_F(OneShotEffectTest, RefusesAWorldWithoutAMapAndAnEmptySource) {
    // Built without a map, which both kinds of effect need when they are constructed.
    SimulationWorld bare;
    EXPECT_THROW(PositionedSpriteEffect::AtPosition({}, bare, *sequences, "fx", "long", "", true, 0),
                 NullReferenceError);
    EXPECT_THROW(DelayedEffect({}, bare, *sequences, "fx", "long", ""), NullReferenceError);
    // The empty braces make an empty position function. It is refused at once, since it would
    // otherwise fail on first being called.
    EXPECT_THROW(PositionedSpriteEffect(
                     {}, [] { return TurnAngle::Zero; }, World(), *sequences, "fx", "long", "", true, 0),
                 ArgumentNullError);
}

TEST(IndexedEffectWithoutPresenterTest, RunsItsLifeWithoutAnIndex) {
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::CountedLoader loader;
    graphics.sequenceLoader = &loader;
    graphics.sequenceFiles = {"sequences.yaml"};
    graphics.files.Set("sequences.yaml", "fx:\n    boom:\n        Length: 3\n");
    // Declared before the world, so it is destroyed after it and outlives any effect still playing
    // one of its sequences.
    SequenceCache sequences(graphics.Files(), graphics, nullptr, nullptr);
    Veltor::Testing::DescriptorTable rules;
    rules.Add("world", {});
    Veltor::Testing::DescriptorMapContent content(rules.Lookup(), "TileSize: 60,30\n");
    // No presenter is attached to this world, so the effect has no index to enter or leave.
    SimulationWorld world(Veltor::Testing::LoadTestMap(content, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match);
    world.AddEffect(PositionedSpriteEffect::AtPosition({1024, 1024, 0}, world, sequences, "fx", "boom", "", true, 0));
    // The timing equals that of a presented world: still there after three ticks, gone on the
    // fourth.
    for (int i = 0; i < 3; ++i) world.Tick();
    EXPECT_EQ(world.Effects().size(), 1u);
    world.Tick();
    EXPECT_TRUE(world.Effects().empty());
}

} // namespace OneShotEffectTests
} // namespace Veltor::Common
