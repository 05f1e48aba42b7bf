/*
 * Checks what makes a unit panic, how long the panic lasts and where the unit may flee. PanicWorld
 * puts a GroundMover and a PanicResponse on one unit; the tests then call OnDamaged, OnAlarm,
 * Trigger, Tick and IdleTick directly and set the frame number by hand, without ticking the world.
 * The rolls come from the world's shared random generator, so the first test also counts the
 * draws.
 */
#include "Veltor.Mods.Common/Combat/Reactions/PanicResponse.h"

#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../../Movement/GroundTestWorld.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace PanicResponseTests {

// An open 8 x 8 field of grass with one panicking-capable ground unit.
struct PanicWorld {
    PanicWorld() : ground(8, [](int32_t, int32_t) { return true; }) {}
    SimEntity* Unit(PackedCell cell = PackedCell(4, 4)) {
        GroundMoverStart start;
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GroundMover>(ground.moverConfig, *ground.rules, ground.occupancy,
                                                      ground.pathFinder.get(), start));
        parts.push_back(std::make_unique<PanicResponse>(&config));
        auto e = ground.world->CreateEntity(false, "unit", std::move(parts));
        e->SetOwner(ground.owners[0]);
        ground.world->AddEntity(*e);
        ground.units.push_back(e);
        return e.get();
    }
    SimulationWorld& World() { return *ground.world; }

    // Declared before ground and so destroyed after it: the PanicResponse on a unit is built with
    // this address.
    PanicResponseConfig config;
    GroundTestWorld ground;
};

TEST(PanicResponseTests, DamageAndAlarmsStartAPanicOnTheirRolls) {
    struct Case {
        const char* Name;
        bool Alarm;
        int32_t Amount;
        int32_t Roll;
        bool Panics;
    };
    // An alarm panics on a roll of 19 but not on 20, while a hit of 1 point panics even on a roll
    // of 99.
    const Case cases[] = {
        {"any hit at the default chance", false, 1, 99, true},
        {"no damage: no roll", false, 0, 0, false},
        {"healing: no roll", false, -5, 0, false},
        {"alarm roll 19", true, 0, 19, true},
        {"alarm roll 20", true, 0, 20, false},
    };
    for (const Case& c : cases) {
        PanicWorld p;
        SimEntity* unit = p.Unit();
        PanicResponse& panic = unit->Get<PanicResponse>();
        MtRandom& shared = p.World().SharedRandom();
        SkipToRoll(shared, c.Roll);
        // Read after the skip, so the difference below holds just the draws made by the reaction
        // itself.
        const int32_t before = shared.TotalCount();
        if (c.Alarm) {
            panic.OnAlarm(*unit);
        } else {
            DamageEvent event;
            event.Damage = DamageRecord({}, c.Amount);
            panic.OnDamaged(*unit, event);
        }
        EXPECT_EQ(panic.IsPanicking(), c.Panics) << c.Name;
        // One draw is due for an alarm or a positive amount and none for 0 or -5; an extra draw
        // would shift later results from the shared generator.
        EXPECT_EQ(shared.TotalCount() - before, c.Alarm || c.Amount > 0 ? 1 : 0) << c.Name;
        EXPECT_EQ(panic.SpeedPercentage(), c.Panics ? 200 : 100) << c.Name;
        EXPECT_EQ(panic.IsVariantActive(), c.Panics) << c.Name;
    }
}

TEST(PanicResponseTests, ALaterTriggerExtendsThePanic) {
    PanicWorld p;
    SimEntity* unit = p.Unit();
    PanicResponse& panic = unit->Get<PanicResponse>();
    p.World().SetFrameNumber(1000);
    panic.Trigger(*unit);
    p.World().SetFrameNumber(1100);
    panic.Trigger(*unit);
    // The second trigger moves the end to 1100 + 250 = 1350, so 1349 is the last panicking frame;
    // counted from the first trigger it would have ended at 1250.
    p.World().SetFrameNumber(1349);
    panic.Tick(*unit);
    EXPECT_TRUE(panic.IsPanicking());
    p.World().SetFrameNumber(1350);
    panic.Tick(*unit);
    EXPECT_FALSE(panic.IsPanicking());

    // A trigger in the very first frame still counts as a panic.
    p.World().SetFrameNumber(0);
    panic.Trigger(*unit);
    EXPECT_EQ(panic.PanicStart(), 1);
    EXPECT_TRUE(panic.IsPanicking());
}

TEST(PanicResponseTests, AnIdlePanickingEntityFleesOnlyToItsTerrain) {
    struct Case {
        std::set<std::string> FleeTerrain;
        bool Moves;
    };
    // An empty set puts no limit on the terrain; with Rock alone no cell of the grass field
    // qualifies and the unit stays idle.
    const Case cases[] = {{{}, true}, {{"Grass"}, true}, {{"Rock"}, false}};
    for (const Case& c : cases) {
        PanicWorld p;
        p.config.FleeTerrain = c.FleeTerrain;
        SimEntity* unit = p.Unit();
        PanicResponse& panic = unit->Get<PanicResponse>();
        panic.IdleTick(*unit);
        EXPECT_TRUE(unit->IsIdle()) << "calm, it stays";
        panic.Trigger(*unit);
        panic.IdleTick(*unit);
        EXPECT_EQ(!unit->IsIdle(), c.Moves) << c.FleeTerrain.size();
    }
}

} // namespace PanicResponseTests
} // namespace Veltor::Common::Testing
