/*
 * Moves an entity carrying a trail emitter step by step and compares the number of effects per
 * tick with a written pattern. The fixture's Run does the moving and counting, while single tests
 * also set the position, the facing or the emitter's config between runs. The config is shared
 * with the live component, so a change made between runs counts from the next tick. A last test
 * checks the rule that sprite sequences must be available, without any world.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

#include "../RuleSetOf.h"
#include "TrailEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace TrailEmitterTests {

using TrailEffectTesting::TrailEffectWorld;

struct TrailEmitterTest : ::testing::Test {
    TrailEmitterTest() {
        trail->Image = "fx";
        trail->Sequences = {"puff"};
    }
    // Built on first use, after the fixture's constructor has filled in the config.
    TrailEffectWorld& World() {
        if (!world)
            world = std::make_unique<TrailEffectWorld>(
                std::vector<TrailEffectWorld::Factory>{[this](EntityInitContext& c) { return trail->Create(c); }});
        return *world;
    }
    // One tick per step: a step moves the entity 100 east when true.
    std::vector<std::size_t> Run(const std::vector<bool>& moves) {
        std::vector<std::size_t> spawned;
        for (bool move : moves) {
            if (move) World().Spot().at.X += 100;
            spawned.push_back(World().TickAndCount());
        }
        return spawned;
    }
    TrailEmitter& Trail() { return World().Mover().Get<TrailEmitter>(); }

    std::shared_ptr<TrailEmitterConfig> trail = std::make_shared<TrailEmitterConfig>();
    std::unique_ptr<TrailEffectWorld> world;
};

TEST_F(TrailEmitterTest, WithTheDefaultsEveryMovingTickSpawnsAndStandingSpawnsNothing) {
    // Needed because the first step does not move: without it that step would tick a world that
    // has no mover yet.
    World().Mover();
    EXPECT_EQ(Run({false, true, true, true, false, false, true}), (std::vector<std::size_t>{0, 1, 1, 1, 0, 0, 1}));
}

TEST_F(TrailEmitterTest, TheIntervalsCountMovingTicksAndAStopRestartsFromTheStartDelay) {
    // With a delay of 2 and an interval of 3 the effects come on ticks 2, 5 and 8. Ticks 9 and 10
    // stand still and bring the start delay back, so of the two moves after them the second one
    // spawns.
    trail->MovingInterval = 3;
    trail->StartDelay = 2;
    World().Mover();
    // The tick after the last move still finds the entity away from where
    // it was last checked: it counts as moving.
    EXPECT_EQ(Run({true, true, true, true, true, true, true, false, false, false, true, true}),
              (std::vector<std::size_t>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1}));

    // The same emitter goes on from its last spawn. It first waits out the moving interval of 3
    // and spawns on the third standing tick, then waits the idle interval of 2 and spawns on the
    // fifth.
    trail->SpawnWhileIdle = true;
    trail->IdleInterval = 2;
    trail->StartDelay = -1;
    EXPECT_EQ(Run({false, false, false, false, false}), (std::vector<std::size_t>{0, 0, 1, 0, 1}))
        << "a negative start delay keeps the moving interval, then the idle one counts";
}

// The index steps on before it is used, so the first effect would take offset 1 and not 0. Four
// ticks without an allowed terrain give 1, 2, 0 and 1.
TEST_F(TrailEmitterTest, OffsetsAreUsedInTurnAlsoWhereTheTerrainAllowsNoEffect) {
    trail->Offsets = {Int3Offset(0, 0, 0), Int3Offset(100, 0, 0), Int3Offset(200, 0, 0)};
    trail->PlaceMode = TrailEmitterConfig::AtOffsetPlacement;
    trail->TerrainTypes = {"Nowhere"};
    World().Mover();
    std::vector<int32_t> indexes;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Run({true}), (std::vector<std::size_t>{0})) << "no cell of the map has that terrain";
        indexes.push_back(Trail().OffsetIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2, 0, 1}));

    // An empty list allows every terrain, so effects appear again.
    trail->TerrainTypes.clear();
    std::vector<int32_t> shifts;
    for (int i = 0; i < 3; ++i) {
        World().Spot().at.X += 100;
        World().shown.World().Tick();
        ASSERT_EQ(World().Fresh().size(), 1u);
        // Measured from the entity's position after its move, so the difference is the offset
        // alone.
        shifts.push_back(World().Fresh()[0]->Position().X - World().Spot().at.X);
    }
    EXPECT_EQ(shifts, (std::vector<int32_t>{200, 0, 100})) << "the turn goes on from where the skipped ticks left it";
}

// A cell is 1024 wide, so 2100 lies in the cell from 2048 to 3072 with its centre at 2560. The
// moves to 2200 and 2300 stay in that cell, and its stored facing must not follow the entity.
TEST_F(TrailEmitterTest, EffectsOnOneCellKeepTheFacingOfTheFirst) {
    World().Spot().at = Int3Position(2100, 2100, 0);
    World().Mover();
    Run({false, true});
    EXPECT_EQ(Trail().LastCellFacing(), TurnAngle(0));
    World().Facing().facing = TurnAngle(256);
    EXPECT_EQ(Run({true}), (std::vector<std::size_t>{1}));
    EXPECT_EQ(World().Fresh()[0]->Position(), Int3Position(2560, 2560, 0)) << "at the cell's centre";
    EXPECT_EQ(Trail().LastCellFacing(), TurnAngle(0)) << "the same cell";
    // Goes from 2300 to 3324, which is in the next cell; the false step below then ticks without
    // another move.
    World().Spot().at.X += 1024;
    EXPECT_EQ(Run({false}), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Trail().LastCellFacing(), TurnAngle(256)) << "a new cell takes the entity's facing";
}

// Sequences on the entity's own kind are enough, and so are sequences on the world. With neither,
// loading fails.
TEST(TrailEmitterConfig, TheRulesNeedSpriteSequencesOnTheKindOrTheWorld) {
    auto sequences = std::make_shared<MapSpriteSequencesConfig>();
    const auto bare = Testing::RuleSetOf({});
    const auto withWorld = Testing::RuleSetOf({{"world", {sequences}}});
    const auto kind = EntityDescriptor::FromConfigs("tank", {sequences});
    const auto plain = EntityDescriptor::FromConfigs("jeep", {});
    TrailEmitterConfig config;
    config.Image = "tracks";
    EXPECT_NO_THROW(config.RuleSetLoaded(*bare, RuleSetHookOwner{"tank", kind.get(), nullptr}));
    EXPECT_NO_THROW(config.RuleSetLoaded(*withWorld, RuleSetHookOwner{"jeep", plain.get(), nullptr}));
    // Caught by hand because the message is checked too: it has to name the image.
    try {
        config.RuleSetLoaded(*bare, RuleSetHookOwner{"jeep", plain.get(), nullptr});
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tracks"), std::string::npos) << e.what();
    }
}

} // namespace TrailEmitterTests
} // namespace Veltor::Common
