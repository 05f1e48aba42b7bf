/*
 * Checks the damage that a contaminated cell deals to an entity standing on it. Each test ticks
 * the walker's damage directly and reads the recorded hits, so the layer beneath does not decay
 * meanwhile unless the world is ticked as well. A hit is the number of whole level steps times the
 * damage per step, after which a countdown delays the next one. The remaining tests cover the
 * limits of that product, entities out of the world, the checks made when rules load, and the
 * countdown's part in the synchronisation hash.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamage.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor::Yarv2 {
namespace ContaminationDamageTests {

using Testing::ContaminationWorld;

// One default layer, but for its cap.
ContaminationWorld::Layers LayerCappedAt(int32_t maxLevel) {
    auto layer = std::make_shared<CellContaminationLayerConfig>();
    layer->MaxLevel = maxLevel;
    return {layer};
}

struct DamageWorld {
    explicit DamageWorld(int32_t maxLevel = 500) : t(LayerCappedAt(maxLevel)) {
        rules.EvaluateDefaultCondition();
        walker = t.Walker(PackedCell(5, 5), rules);
    }
    // Ticks the walker's damage; the hits it took since the last call.
    std::vector<int32_t> Ticks(int32_t count) {
        // Leaving the layer unticked keeps the level fixed. Were it ticked too, a level of 100
        // would fall to 94 after 15 ticks and no longer make a whole step at the next hit.
        for (int32_t i = 0; i < count; ++i) ContaminationWorld::DamageOf(walker).Tick(*walker);
        std::vector<int32_t> amounts;
        for (auto [attacker, amount] : ContaminationWorld::HitsOf(walker).hits) {
            // The damage is credited to the world's own entity, since no unit is the attacker.
            EXPECT_EQ(attacker, t.World().WorldEntity());
            amounts.push_back(amount);
        }
        // Without this, the next call would report these hits a second time.
        ContaminationWorld::HitsOf(walker).hits.clear();
        return amounts;
    }

    // Tests change these rules after the walker exists and expect the change to count, so the
    // walker's damage reads this very object. It is declared before the world so that it is
    // destroyed after it.
    ContaminationDamageConfig rules;
    ContaminationWorld t;
    SimEntity* walker = nullptr;
};

TEST(ContaminationDamage, WholeStepsOfTheLevelDealDamageEverySixteenTicks) {
    // Steps are rounded down: 299 / 100 = 2 steps of 500 make 1000. A level of 700 is read through
    // the layer's cap of 500 and so deals 5 x 500 = 2500. Level 99 still produces a hit, one of 0,
    // and starts the wait like any other.
    const std::pair<int32_t, int32_t> cases[] = {{99, 0},     {100, 500},  {199, 500},
                                                 {200, 1000}, {299, 1000}, {700, 2500}};
    for (auto [level, damage] : cases) {
        SCOPED_TRACE(level);
        DamageWorld d;
        d.t.Layer().AddLevel(PackedCell(5, 5), level, 1000);
        EXPECT_EQ(d.Ticks(1), std::vector<int32_t>{damage}) << "the first tick already deals";
        EXPECT_EQ(d.Ticks(15), std::vector<int32_t>{});
        EXPECT_EQ(d.Ticks(1), std::vector<int32_t>{damage});
    }
}

TEST(ContaminationDamage, ADamageBeyondTheInt32RangeIsHeldAtItsLimitsAndNeverWrapsIntoAHeal) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        int32_t perStep, step, level, damage;
    };
    // The product needs 64 bits before it is limited: 5000000 x 500 = 2500000000 is past the int32
    // maximum and would wrap to a negative amount, which heals. The last row gives 2000000000 /
    // 1000000 = 2000 steps of 1000, which is 2000000 and must not be cut.
    const Case cases[] = {
        {"in range", 500, 100, 700, 3500},
        {"the largest that fits", 1, 1, Max, Max},
        {"five million steps of 500", 500, 1, 5000000, Max},
        {"every level a step of the largest", Max, 1, Max, Max},
        {"a heal past the range", -500, 1, 5000000, Min},
        {"a large step stays exact", 1000, 1000000, 2000000000, 2000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer's cap is lifted to the maximum as well, otherwise LevelAt would cut the levels
        // to 500 and no case could reach the limits.
        DamageWorld d(Max);
        d.rules.DamagePerStep = c.perStep;
        d.rules.LevelStep = c.step;
        d.t.Layer().AddLevel(PackedCell(5, 5), c.level, Max);
        ASSERT_EQ(d.t.Layer().LevelAt(PackedCell(5, 5)), c.level);
        EXPECT_EQ(d.Ticks(1), std::vector<int32_t>{c.damage});
    }
}

TEST(ContaminationDamage, CleanGroundIsReadAgainEveryTick) {
    DamageWorld d;
    EXPECT_TRUE(d.Ticks(40).empty());
    // On a clean cell the countdown is not started again, so the walker is ready to be hit as soon
    // as contamination arrives. Only a hit sets it to 16, and the sixteenth tick after that hit
    // deals the next.
    EXPECT_LT(ContaminationWorld::DamageOf(d.walker).Countdown(), 1);
    d.t.Layer().AddLevel(PackedCell(5, 5), 100, 500);
    EXPECT_EQ(d.Ticks(1), std::vector<int32_t>{500}) << "the first tick on contaminated ground deals";
    EXPECT_EQ(ContaminationWorld::DamageOf(d.walker).Countdown(), 16);
}

TEST(ContaminationDamage, NothingOutOfTheWorldOrWhileDisabled) {
    DamageWorld d;
    d.t.Layer().AddLevel(PackedCell(5, 5), 300, 500);
    d.t.World().RemoveEntity(*d.walker);
    // Ticks out of the world must not use up the wait either: the first tick after the walker
    // returns deals the full 3 x 500 = 1500.
    EXPECT_TRUE(d.Ticks(3).empty());
    d.t.World().AddEntity(*d.walker);
    EXPECT_EQ(d.Ticks(1), std::vector<int32_t>{1500});
}

TEST(ContaminationDamage, TheRulesNeedAWholeLevelStepAndExactlyOneLayerOfItsName) {
    struct Case {
        const char* name;
        int32_t levelStep;
        std::vector<std::string> layers;
        bool loads;
    };
    // Layers with other names may stand beside the wanted one, but the wanted name must occur
    // exactly once: with none there is no level to read, and with two the choice would be
    // ambiguous.
    const Case cases[] = {
        {"valid", 100, {"contamination", "spores"}, true},
        {"a step of 0 divides", 0, {"contamination"}, false},
        {"a negative step heals", -100, {"contamination"}, false},
        {"no layer of the name", 100, {"spores"}, false},
        {"two layers of the name", 100, {"contamination", "contamination"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<ComponentConfig>> world;
        for (const std::string& name : c.layers) {
            auto layer = std::make_shared<CellContaminationLayerConfig>();
            layer->Name = name;
            world.push_back(layer);
        }
        auto rules = ::Veltor::Testing::LintRules({{"world", world}});
        ContaminationDamageConfig config;
        config.LevelStep = c.levelStep;
        const RuleSetHookOwner owner{"trooper"};
        if (c.loads) {
            EXPECT_NO_THROW(config.RuleSetLoaded(*rules, owner));
            continue;
        }
        try {
            config.RuleSetLoaded(*rules, owner);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The message must name the owner whose rules are wrong, here the trooper, and not
            // only the world that holds the layers.
            EXPECT_NE(std::string(e.what()).find("'trooper'"), std::string::npos) << e.what();
        }
    }
}

TEST(ContaminationDamage, TheCountdownEntersTheSynchronisationHash) {
    DamageWorld first, second;
    first.t.World().Tick();
    second.t.World().Tick();
    ASSERT_EQ(first.t.World().SyncHash(), second.t.World().SyncHash());
    // There is no contamination here, so this tick deals no hit and moves only the countdown. The
    // hashes are compared without another world tick, which means SyncHash reflects the state at
    // the moment of the call.
    first.Ticks(1);
    EXPECT_NE(first.t.World().SyncHash(), second.t.World().SyncHash()) << "the hash misses the countdown";
}

} // namespace ContaminationDamageTests
} // namespace Veltor::Yarv2
