/*
 * Builds deferred tasks that spawn a spread effect or a positioned animation, and checks what they
 * leave in the world. Nothing appears when a task is built. Each one is queued as a frame-end
 * task, and the next world tick runs it. The fixture holds the world, one entity and default
 * settings that the tests adjust before building a task. Since building and running are separate
 * steps, a test can also destroy the entity between them.
 */
#include "Veltor.Mods.Common/Effects/AnimationSpawnTask.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"
#include "Veltor.Mods.Common/Effects/SpreadSpawnTask.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include "../Helpers/RulesWorld.h"
#include "ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace SpawnTaskTests {

class SpawnTaskTest : public ::testing::Test {
protected:
    // The entity is made from the world inside shown, so shown has to stay declared before it. A
    // speed of zero keeps the spread effect where it starts.
    SpawnTaskTest()
        : shown([](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("thing", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(4096, 2048, 0))});
          }),
          entity(shown.World().CreateEntity(true, "thing", TypeIndexedSet{})) {
        spread.Image = "fx";
        spread.Sequences = {"loop"};
        spread.LifetimeRange = {20};
        spread.SpeedRange = {WorldLength(0)};
        animation.Image = "fx";
    }

    // Returns every effect in the world, not just the new ones, so a test that counts them must
    // start from an empty world. The world owns the effects, and the pointers dangle once they are
    // removed.
    std::vector<const WorldEffect*> EffectsAfterFrame(std::function<void(SimulationWorld&)> task) {
        shown.World().AddFrameEndTask(std::move(task));
        shown.World().Tick();
        std::vector<const WorldEffect*> effects;
        for (const std::unique_ptr<WorldEffect>& e : shown.World().Effects()) effects.push_back(e.get());
        return effects;
    }

    Veltor::Testing::ShownEffectWorld shown;
    std::shared_ptr<SimEntity> entity;
    SpreadSpawnSettings spread;
    AnimationSpawnSettings animation;
};

TEST_F(SpawnTaskTest, SpreadStartsAtTheEntitysCentrePlusTheOffsetWithTheGivenFacing) {
    // The entity stands at (4096, 2048, 0), so the offset gives 4096 + 100 = 4196, 2048 - 200 =
    // 1848 and 0 + 300 = 300.
    std::vector<const WorldEffect*> effects = EffectsAfterFrame(
        SpawnSpreadTask(*entity, spread, Int3Offset(100, -200, 300), TurnAngle(256), shown.sequences.get()));
    ASSERT_EQ(effects.size(), 1u);
    const auto* made = dynamic_cast<const SpreadEffect*>(effects[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Position(), Int3Position(4196, 1848, 300));
    EXPECT_EQ(made->Angle(), 256);
}

TEST_F(SpawnTaskTest, NothingSpawnsWithoutShownSequencesOrOnceTheEntityIsGone) {
    EXPECT_TRUE(EffectsAfterFrame(SpawnSpreadTask(*entity, spread, {}, TurnAngle::Zero, nullptr)).empty());
    EXPECT_TRUE(EffectsAfterFrame(SpawnAnimationTask(animation, {}, TurnAngle::Zero, shown.sequences.get())).empty())
        << "no sequence names";

    // The task is built while the entity still lives, then run after its destruction, one tick and
    // the release of the fixture's reference.
    auto task = SpawnSpreadTask(*entity, spread, {}, TurnAngle::Zero, shown.sequences.get());
    entity->Destroy();
    shown.World().Tick();
    entity.reset();
    EXPECT_TRUE(EffectsAfterFrame(std::move(task)).empty());
}

TEST_F(SpawnTaskTest, AnAnimationPlaysAtItsPlaceOneOfTheNamedSequences) {
    // "once" has 3 frames, "long" 6: the length tells which one plays.
    struct Case {
        std::vector<std::string> Names;
        std::vector<int32_t> Lengths;
    };
    for (const Case& c : {Case{{"once"}, {3}}, Case{{"once", "long"}, {3, 6}}}) {
        animation.Sequences = c.Names;
        std::vector<int32_t> seen;
        // Twelve seeds are tried, and with two names both lengths must turn up among them.
        for (int i = 0; i < 12; ++i) {
            MtRandom random(i);
            std::vector<const WorldEffect*> effects = EffectsAfterFrame(SpawnAnimationTask(
                animation, Int3Position(1024, 3072, 0), TurnAngle(128), shown.sequences.get(), &random));
            ASSERT_EQ(effects.size(), 1u);
            const auto* made = dynamic_cast<const PositionedSpriteEffect*>(effects[0]);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Position(), Int3Position(1024, 3072, 0));
            shown.World().Tick();
            ASSERT_TRUE(made->Started()) << "no delay";
            const int32_t length = made->Animation().CurrentSequence()->Length();
            // Each length is recorded once. The effect is then removed so that the next seed again
            // finds exactly one in the world.
            if (std::find(seen.begin(), seen.end(), length) == seen.end()) seen.push_back(length);
            (void)shown.World().RemoveEffect(made);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.Lengths) << c.Names.size() << " names";
    }
}

} // namespace SpawnTaskTests
} // namespace Veltor::Common
