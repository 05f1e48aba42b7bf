/*
 * Checks three parts that act over time or on leaving: PeriodicCashGrant, SelfRepair and
 * TerrainOverride. GrantWorld and RepairWorld each place one unit carrying the part and tick that
 * part directly, returning the 1-based ticks on which cash or hit points changed. The parts read
 * configuration objects owned by the fixture, so a test can alter a setting after the unit exists.
 * Floating texts appear once the world itself has ticked, so those tests end with a world tick.
 * The terrain test uses the bare world and follows overlapping overrides of one cell.
 */
#include "Veltor.Mods.Common/Combat/Damage/SelfRepair.h"
#include "Veltor.Mods.Common/Economy/PeriodicCashGrant.h"
#include "Veltor.Mods.Common/Movement/Layers/TerrainOverride.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/CashGrantModifier.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace PeriodicIncomeTests {

// A modifier placed on the same unit as the grant. At 50 percent a grant of 15 becomes 7.5, which
// is cut to 7.
class HalfPay final : public Object, public CashGrantModifier {
public:
    int32_t GrantPercentage() const override { return 50; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HalfPay>("CashGrantTestHalfPay").Interface<CashGrantModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The ally owns an account and a unit with a grant.
struct GrantWorld {
    // The condition is a flag expression that must hold for the grant to run; null leaves the
    // grant unconditional. It has to be set before EvaluateDefaultConditions() and before the unit
    // is made.
    explicit GrantWorld(const char* condition = nullptr, bool halfPay = false) {
        if (condition != nullptr) config.Condition = std::make_shared<FlagExpression>(condition);
        config.EvaluateDefaultConditions();
        w.Start();
        // This unit serves as the entity the account is constructed with; the grant sits on a
        // second unit.
        SimEntity* holder = w.Unit(w.ally, Int3Position(1024, 1024, 0));
        std::vector<std::unique_ptr<Object>> own;
        auto made = std::make_unique<ResourceAccount>(&accountConfig, *holder);
        account = made.get();
        own.push_back(std::move(made));
        w.ally->BuildParticipantEntity(std::move(own));
        std::vector<std::unique_ptr<Object>> parts;
        if (halfPay) parts.push_back(std::make_unique<HalfPay>());
        parts.push_back(std::make_unique<PeriodicCashGrant>(&config));
        unit = w.Unit(w.ally, Int3Position(2560, 2560, 0), std::move(parts));
        // The ally's account is already in place at this point, so the grant can find it; the
        // first test checks that Account() is this very object.
        unit->Get<PeriodicCashGrant>().Created(*unit);
    }
    PeriodicCashGrant& Grant() { return unit->Get<PeriodicCashGrant>(); }
    // Ticks the grant alone, not the world, and detects a payment by a change in cash. A payment
    // into stored resources would therefore not be listed.
    std::vector<int32_t> GrantTicks(int32_t count, const std::function<void(int32_t)>& before = {}) {
        std::vector<int32_t> ticks;
        for (int32_t t = 1; t <= count; ++t) {
            // The hook runs before the cash is read, so cash it changes itself is not mistaken for
            // a payment.
            if (before) before(t);
            const int32_t cash = account->Cash();
            Grant().Tick(*unit);
            if (account->Cash() != cash) ticks.push_back(t);
        }
        return ticks;
    }
    // Other kinds of effect are skipped by the cast, so the size of the result is the number of
    // floating texts.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& effect : w.World().Effects())
            if (const auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) texts.push_back(text->Text());
        return texts;
    }

    RulesWorld w;
    PeriodicCashGrantConfig config;
    ResourceAccountConfig accountConfig;
    // Neither pointer owns its object: the account belongs to the ally's participant entity, the
    // unit to the world.
    ResourceAccount* account = nullptr;
    SimEntity* unit = nullptr;
};

// The payments come at 1, 1 + 51 = 52 and 52 + 51 = 103, which makes 3 * 15 = 45 in cash.
TEST(PeriodicCashGrantTests, TheGrantPaysOnItsFirstTickThenEvery51AndShowsIt) {
    GrantWorld g;
    EXPECT_EQ(g.Grant().Account(), g.account);
    const int32_t start = g.account->Cash();
    EXPECT_EQ(g.GrantTicks(103), (std::vector<int32_t>{1, 52, 103}));
    EXPECT_EQ(g.account->Cash() - start, 45);
    EXPECT_TRUE(g.Texts().empty()) << "the text comes at the end of the frame";
    // The payment on tick 103 has just restarted the countdown, so this world tick shows the three
    // waiting texts without adding a fourth.
    g.w.World().Tick();
    EXPECT_EQ(g.Texts(), std::vector<std::string>(3, FormatSignedAmount(15)));

    GrantWorld half(nullptr, true);
    const int32_t halfStart = half.account->Cash();
    half.GrantTicks(1);
    EXPECT_EQ(half.account->Cash() - halfStart, 7);
}

// A grant that is enabled from the start pays on its first tick, but one that was disabled has its
// countdown held at 50 and must wait the whole interval after being enabled.
TEST(PeriodicCashGrantTests, DisabledTheCountdownHoldsAtTheInterval) {
    GrantWorld g("on");
    EXPECT_EQ(g.GrantTicks(5), std::vector<int32_t>{});
    EXPECT_EQ(g.Grant().Countdown(), 50);
    // The flag arrives just before tick 1, so the countdown of 50 runs out and the payment falls
    // on tick 51. The next would be tick 102, beyond the 60 counted here.
    EXPECT_EQ(g.GrantTicks(60,
                           [&](int32_t t) {
                               if (t == 1) g.unit->GrantFlag("on");
                           }),
              std::vector<int32_t>{51});
}

// Apply() returns the signed amount that really moved, which may be less than what was asked. In
// the store 90 + 15 stops at 100, so 10 is returned; a debit of 80 against 30 cash and 20
// resources returns -50.
TEST(PeriodicCashGrantTests, ApplyKeepsToWhatTheAccountCanStoreOrGive) {
    struct Case {
        const char* Name;
        bool ToStore;
        int32_t Cash;
        int32_t Resources;
        int32_t Capacity;
        int32_t Amount;
        int32_t Applied;
        int32_t CashAfter;
        int32_t ResourcesAfter;
    };
    const Case cases[] = {
        {"cash", false, 10, 0, 0, 15, 15, 25, 0},
        {"into the store", true, 0, 90, 100, 15, 10, 0, 100},
        {"a full store", true, 0, 100, 100, 15, 0, 0, 100},
        {"a debit beyond what is held", false, 30, 20, 100, -80, -50, 0, 0},
        {"a debit takes stored resources first", false, 30, 20, 100, -10, -10, 30, 10},
    };
    for (const Case& c : cases) {
        GrantWorld g;
        g.config.ToStoredResources = c.ToStore;
        g.Grant().SetCountdown(1000); // the world's tick below must not pay
        g.account->SetCash(c.Cash);
        g.account->SetCapacity(c.Capacity);
        g.account->SetResources(c.Resources);
        // Earned() is a running total, so it is compared by difference: an amount put into the
        // store counts as earned just as far as it fitted.
        const int32_t earned = g.account->Earned();
        EXPECT_EQ(g.Grant().Apply(*g.unit, c.Amount), c.Applied) << c.Name;
        EXPECT_EQ(g.account->Cash(), c.CashAfter) << c.Name;
        EXPECT_EQ(g.account->Resources(), c.ResourcesAfter) << c.Name;
        if (c.ToStore) {
            EXPECT_EQ(g.account->Earned() - earned, c.Applied) << c.Name;
        }
        // An amount of 0 must not produce a text, as the full store shows.
        g.w.World().Tick();
        EXPECT_EQ(g.Texts().size(), c.Applied != 0 ? 1u : 0u) << c.Name;
    }
}

// A unit with 200 hit points at most and a SelfRepair part. Both configurations are members that
// the parts point to, so tests set them before the first tick.
struct RepairWorld {
    RepairWorld() {
        health.HitPoints = 200;
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&health, nullptr));
        parts.push_back(std::make_unique<SelfRepair>(&config));
        unit = w.Unit(w.viewer, Int3Position(2560, 2560, 0), std::move(parts));
    }
    Health& HitPoints() { return unit->Get<Health>(); }
    // The ticks (1-based) out of count on which hit points came back.
    std::vector<int32_t> RepairTicks(int32_t count) {
        std::vector<int32_t> ticks;
        for (int32_t t = 1; t <= count; ++t) {
            const int32_t before = HitPoints().HitPoints();
            unit->Get<SelfRepair>().Tick(*unit);
            if (HitPoints().HitPoints() > before) ticks.push_back(t);
        }
        return ticks;
    }

    RulesWorld w;
    HealthConfig health;
    SelfRepairConfig config;
    SimEntity* unit = nullptr;
};

// The threshold is checked anew for each step. From 99 one step of 5 leads to 104 and repairs end,
// while from 80 the steps on ticks 1, 6 and 11 reach 95 and would go on.
TEST(SelfRepairTests, RepairsRunBelowTheThresholdOnly) {
    struct Case {
        int32_t HitPoints;
        int32_t CostPercent;
        std::vector<int32_t> Ticks;
        int32_t After;
    };
    // Maximum 200, threshold 50 %: 100 is at it.
    const Case cases[] = {{100, 0, {}, 100}, {99, 0, {1}, 104}, {80, 0, {1, 6, 11}, 95}, {40, 10, {1, 6, 11}, 115}};
    for (const Case& c : cases) {
        RepairWorld r;
        // The percentage adds to the healing: with 10 percent of 200 each step brings 5 + 20 = 25,
        // so 40 goes to 65, 90 and 115.
        r.config.RepairCostPercent = c.CostPercent;
        r.HitPoints().SetHitPoints(c.HitPoints);
        EXPECT_EQ(r.RepairTicks(12), c.Ticks) << c.HitPoints;
        EXPECT_EQ(r.HitPoints().HitPoints(), c.After) << c.HitPoints;
    }
}

TEST(SelfRepairTests, OnlyRealDamageRestartsTheDelay) {
    RepairWorld r;
    r.config.DamageDelay = 3;
    r.HitPoints().SetHitPoints(50);
    // A damage event of 0 is handed straight to the part and must leave the delay untouched,
    // whereas the later hit of 1 travels through the entity's own ApplyDamage().
    DamageEvent event;
    event.Damage = DamageRecord({}, 0);
    r.unit->Get<SelfRepair>().OnDamaged(*r.unit, event);
    EXPECT_EQ(r.unit->Get<SelfRepair>().DamageDelayLeft(), 0);
    r.unit->ApplyDamage(r.unit, DamageRecord({}, 1));
    EXPECT_EQ(r.unit->Get<SelfRepair>().DamageDelayLeft(), 3);
    // Three ticks pass in the delay, the fourth repairs, and the usual interval of 5 leads to the
    // ninth.
    EXPECT_EQ(r.RepairTicks(9), (std::vector<int32_t>{4, 9}));
}

// Each override remembers the cell it wrote to and the value it found there. Leaving in reverse
// order thus unwinds the cell from 2 to 2 and then to 1.
TEST(TerrainOverrideTests, LeavingRestoresTheEarlierOverrideOfTheCellItWroteTo) {
    RulesWorld w;
    w.Start();
    // The position in this list is the index stored in the map: Grass 0, Rock 1, Road 2.
    for (const char* name : {"Grass", "Rock", "Road"}) {
        TerrainTypeRecord record;
        record.Type = name;
        w.content->TileSet().terrainTypes.push_back(record);
    }
    GridMap& map = *w.World().Map();
    const PackedCell cell(2, 2);
    map.CustomTerrain().Set(cell, 1);
    TerrainOverrideConfig road;
    road.TerrainType = "Road";
    // The position 2560 is 2 * 1024 + 512, the centre of cell (2, 2). The part writes its override
    // as the unit enters the world.
    auto unitOn = [&] {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TerrainOverride>(&road));
        return w.Unit(w.viewer, Int3Position(2560, 2560, 0), std::move(parts));
    };
    SimEntity* first = unitOn();
    EXPECT_EQ(map.CustomTerrain()[cell], 2);
    EXPECT_EQ(map.TerrainTypeIndexOfCell(cell), 2);
    SimEntity* second = unitOn();
    // The second unit found the first one's Road, not the original Rock, and so it saves 2.
    EXPECT_EQ(second->Get<TerrainOverride>().SavedType(), 2);

    // The first moves on before it leaves: its own cell gets its value back.
    first->Get<Spot>().at = Int3Position(3584, 3584, 0);
    w.World().RemoveEntity(*second);
    EXPECT_EQ(map.CustomTerrain()[cell], 2);
    w.World().RemoveEntity(*first);
    EXPECT_EQ(map.CustomTerrain()[cell], 1);
    EXPECT_EQ(map.CustomTerrain()[PackedCell(3, 3)], 255);

    // A type the tile set does not list leaves the cell alone.
    road.TerrainType = "Lava";
    SimEntity* third = unitOn();
    EXPECT_EQ(map.CustomTerrain()[cell], 1);
    EXPECT_FALSE(third->Get<TerrainOverride>().OverriddenCell());
}

} // namespace PeriodicIncomeTests
} // namespace Veltor::Common::Testing
