/*
 * Checks two components that answer a damage record with a percentage: a stance taken up when hit,
 * and a scale set by the terrain under the unit. For the stance, a small world hands hits and
 * ticks straight to the component, so the tests count its length exactly and the world's own clock
 * plays no part. The terrain test builds a fresh world for each case and asks for the percentage
 * directly. In neither does a unit lose hit points.
 */
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercent.h"
#include "Veltor.Mods.Common/Combat/Reactions/CoverStance.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace CoverStanceTests {

// Holds a stance configuration with two trigger kinds and the unit that uses it. Tests may still
// change the configuration between construction and Unit, which builds the component from it.
struct CoverWorld {
    explicit CoverWorld(const char* pause = nullptr) {
        config->TriggerKinds = DamageKindSet({"a", "b"});
        config->StanceDamagePercents.Add("a", 50);
        config->StanceDamagePercents.Add("b", 50);
        // Sets the flag expression that pauses the stance while it holds. Without an argument the
        // stance cannot be paused this way.
        if (pause != nullptr) config->SecondFlagExpression = std::make_shared<FlagExpression>(pause);
        config->EvaluateDefaultConditions();
        w.Start();
    }
    // Has to be called before Stance, Hit or Ticks, as these go through the stored unit, which is
    // null until then.
    SimEntity* Unit() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, "")); // every mount needs one
        parts.push_back(std::make_unique<CoverStance>(config.get()));
        unit = w.Unit(w.viewer, Int3Position(2560, 2560, 0), std::move(parts));
        return unit;
    }
    CoverStance& Stance() { return unit->Get<CoverStance>(); }
    // Builds an event with nothing but its damage and calls the component itself. The unit has no
    // hit points, so the amount matters only to the stance.
    void Hit(std::initializer_list<std::string_view> kinds, int32_t amount = 10) {
        DamageEvent event;
        event.Damage = DamageRecord(DamageKindSet(kinds), amount);
        Stance().OnDamaged(*unit, event);
    }
    void Ticks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) Stance().Tick(*unit);
    }

    RulesWorld w;
    std::shared_ptr<CoverStanceConfig> config = std::make_shared<CoverStanceConfig>();
    ModelFrameConfig frame;
    SimEntity* unit = nullptr;
};

TEST(CoverStanceTests, AHitDuringTheStanceRestartsItsLength) {
    CoverWorld c;
    c.Unit();
    c.Hit({"c"});
    EXPECT_FALSE(c.Stance().InStance()) << "not a trigger kind";
    c.Hit({"a"}, 0);
    EXPECT_FALSE(c.Stance().InStance()) << "no damage";
    c.Hit({"a"});
    EXPECT_TRUE(c.Stance().InStance());
    EXPECT_EQ(c.Stance().ExtraOffset(), Int3Offset(500, 0, 0));
    EXPECT_EQ(c.Stance().SpeedPercentage(), 50);
    c.Ticks(60);
    c.Hit({"b"});
    // The stance lasts 100 ticks. After 60 of them the second hit sets it back to 100, so 99 more
    // leave one; without the restart it would have ended after 40.
    c.Ticks(99);
    EXPECT_TRUE(c.Stance().InStance());
    c.Ticks(1);
    EXPECT_FALSE(c.Stance().InStance());
    EXPECT_EQ(c.Stance().ExtraOffset(), Int3Offset());
    EXPECT_EQ(c.Stance().SpeedPercentage(), 100);
}

TEST(CoverStanceTests, TheStanceScalesDamageOfItsListedKinds) {
    struct Case {
        std::vector<std::string> Kinds;
        bool InStance;
        int32_t Percent;
    };
    const Case cases[] = {
        {{"a", "b"}, true, 25}, {{"a"}, true, 50}, {{"c"}, true, 100}, {{}, true, 100}, {{"a", "b"}, false, 100},
    };
    // Percentages of all matching kinds multiply: 50 percent of 50 percent is 25. A kind without
    // an entry, a record without kinds and a unit out of its stance leave the damage at 100.
    for (const Case& k : cases) {
        CoverWorld c;
        c.Unit();
        // Puts the unit into the stance without a hit, so the kinds in the record affect the
        // percentage alone.
        c.Stance().SetStance(k.InStance);
        EXPECT_EQ(c.Stance().DamagePercent(nullptr, DamageRecord(DamageKindSet(k.Kinds), 10)), k.Percent)
            << k.Kinds.size() << " " << k.InStance;
    }
}

TEST(CoverStanceTests, APausedStanceHoldsItsTicksAndIgnoresHits) {
    CoverWorld c("hold");
    c.Unit();
    c.Hit({"a"});
    c.Ticks(10);
    const int32_t token = c.unit->GrantFlag("hold");
    // Twice the full length of the stance passes, yet the 90 ticks left after the first 10 stay as
    // they were.
    c.Ticks(200);
    EXPECT_TRUE(c.Stance().InStance());
    EXPECT_EQ(c.Stance().Remaining(), 90);
    c.unit->RevokeFlag(token);
    // Exactly the held ticks run out once the flag is revoked, so the pause neither shortens nor
    // restarts the stance.
    c.Ticks(90);
    EXPECT_FALSE(c.Stance().InStance());
    c.unit->GrantFlag("hold");
    c.Hit({"a"});
    EXPECT_FALSE(c.Stance().InStance());
}

TEST(CoverStanceTests, AStanceWithoutTriggersMustBePermanent) {
    CoverStanceConfig ending;
    // A length of 0 with nothing to trigger the stance is refused.
    ending.StanceTicks = 0;
    EXPECT_THROW(ending.CheckTriggers(), ContentError);

    CoverWorld c;
    c.config->TriggerKinds = DamageKindSet();
    // A length of -1 marks a permanent stance: the unit is in it from creation, with no hit, and
    // ticks do not end it. The trigger kinds set by the constructor are cleared first, so that the
    // check sees none.
    c.config->StanceTicks = -1;
    c.config->CheckTriggers();
    c.Unit();
    EXPECT_TRUE(c.Stance().InStance());
    c.Ticks(500);
    EXPECT_TRUE(c.Stance().InStance());
}

TEST(TerrainDamagePercentTests, TheTerrainUnderTheEntityScalesItsDamage) {
    struct Case {
        const char* Name;
        Int3Position At;
        int32_t Amount;
        bool AllyAttacker;
        bool ModifyAllyHealing;
        int32_t Percent;
    };
    // Columns 4 and up are rock; grass is listed, rock is not.
    const Case cases[] = {
        {"grass", Int3Position(2560, 2560, 0), 10, false, false, 40},
        {"rock: not listed", Int3Position(4608, 2560, 0), 10, false, false, 100},
        {"an ally's heal", Int3Position(2560, 2560, 0), -10, true, false, 100},
        {"an ally's heal, modified", Int3Position(2560, 2560, 0), -10, true, true, 40},
        {"an enemy's heal", Int3Position(2560, 2560, 0), -10, false, false, 40},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        // Must be set before the world starts. The cases stand at X 2560, in column 2 on grass, or
        // at X 4608, in column 4 on rock.
        w.cells.tileOf = [](int32_t u, int32_t) { return TerrainTileRef(u >= 4 ? 2 : 1, 0); };
        w.Start();
        TerrainDamagePercentConfig config;
        config.TerrainPercents.Add("Grass", 40);
        config.ModifyAllyHealing = c.ModifyAllyHealing;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TerrainDamagePercent>(&config));
        SimEntity* unit = w.Unit(w.viewer, c.At, std::move(parts));
        unit->Get<TerrainDamagePercent>().Created(*unit);
        // The unit belongs to the viewer, so the attacker's owner decides whether a negative
        // amount, a heal, counts as an ally's.
        SimEntity* attacker = w.Unit(c.AllyAttacker ? w.ally : w.enemy, Int3Position(1536, 1536, 0));
        EXPECT_EQ(unit->Get<TerrainDamagePercent>().DamagePercent(attacker, DamageRecord({}, c.Amount)), c.Percent)
            << c.Name;
        // Nobody's heal is not an ally's.
        if (c.Amount < 0 && !c.ModifyAllyHealing) {
            // With no attacker the exemption for allies does not apply, and the heal is scaled to
            // 40 by the grass like an enemy's.
            EXPECT_EQ(unit->Get<TerrainDamagePercent>().DamagePercent(nullptr, DamageRecord({}, c.Amount)), 40)
                << c.Name;
        }
    }
}

} // namespace CoverStanceTests
} // namespace Veltor::Common::Testing
