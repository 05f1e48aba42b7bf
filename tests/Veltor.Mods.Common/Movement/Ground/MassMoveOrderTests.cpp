// A mass move order whose first searches the path finder spreads over
// ticks: two worlds that receive the same order stay in step tick by tick,
// the units wait for their paths instead of standing for good, walk along
// the coarse route meanwhile, and every one of them gets going.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderServiceConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "../CellMapFixtures.h"
#include "../GroundTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace MassMoveOrderTests {

constexpr int32_t Size = 48;

// Units on a seeded map with a tenth of its cells rock, all ordered to the
// centre at once, as the move command orders them.
struct OrderedWorld {
    explicit OrderedWorld(int64_t budget) {
        auto rulesConfig = std::make_shared<TerrainMovementRulesConfig>();
        rulesConfig->Name = "wheeled";
        rulesConfig->TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        auto worldDescriptor =
            EntityDescriptor::FromConfigs("world", {std::make_shared<WorldCellMapConfig>(), rulesConfig,
                                                    std::make_shared<PathFinderServiceConfig>()});
        auto moverConfig = std::make_shared<GroundMoverConfig>();
        moverConfig->MovementClass = "wheeled";
        moverConfig->Speed = 128;
        moverConfig->TurnsWhileMoving = true;
        auto unitDescriptor = EntityDescriptor::FromConfigs("unit", {moverConfig});
        MtRandom terrain(99);
        std::vector<bool> open(Size * Size);
        for (std::size_t i = 0; i < open.size(); ++i) open[i] = terrain.Next(100) >= 10;
        ::Veltor::Testing::CellData data;
        data.tileOf = [open](int32_t u, int32_t v) { return TerrainTileRef(open[v * Size + u] ? 1 : 2, 0); };
        built = std::make_unique<Testing::CellMapWorld>(Size, Size, worldDescriptor, data,
                                                        std::vector<std::shared_ptr<EntityDescriptor>>{unitDescriptor});
        SimulationWorld& w = *built->world;
        const auto owners = Testing::AddTwoHostileParticipants(w);
        w.LoadComplete();
        finder = w.WorldEntity()->GetOrDefault<PathFinderService>();
        finder->Requests().SetBudgetPerTick(budget);
        auto* rules = w.WorldEntity()->GetOrDefault<TerrainMovementRules>();
        MtRandom places(7);
        while (units.size() < 120) {
            const PackedCell cell(places.Next(Size), places.Next(Size));
            if (!rules->CanEnter(nullptr, cell, 0, 3, nullptr, false)) continue;
            TypeIndexedSet inits;
            inits.Add(std::make_shared<LocationInit>(cell));
            inits.Add(std::make_shared<OwnerInit>(*owners[0]));
            units.push_back(w.CreateEntityInWorld("unit", inits));
        }
        w.Tick();
        for (auto& e : units)
            e->QueueAction(false, std::make_shared<GroundMoveAction>(*e, PackedCell(Size / 2, Size / 2),
                                                                     WorldLength(8192), nullptr, true, std::nullopt));
    }
    int32_t Awaiting() const {
        int32_t n = 0;
        for (const auto& e : units)
            if (auto* move = dynamic_cast<const GroundMoveAction*>(e->CurrentAction().get());
                move && move->AwaitsPath())
                ++n;
        return n;
    }
    int32_t Moved() const {
        int32_t n = 0;
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i]->Location() != starts[i]) ++n;
        return n;
    }

    std::unique_ptr<Testing::CellMapWorld> built;
    PathFinderService* finder = nullptr;
    std::vector<std::shared_ptr<SimEntity>> units;
    std::vector<PackedCell> starts;
};

TEST(MassMoveOrder, TwoWorldsGivenTheSameOrderStayInStepWhileTheQueueServesThem) {
    OrderedWorld a(300), b(300);
    for (const auto& e : a.units) a.starts.push_back(e->Location());
    int32_t mostAwaiting = 0;
    for (int32_t tick = 0; tick < 150; ++tick) {
        a.built->world->Tick();
        b.built->world->Tick();
        ASSERT_EQ(a.built->world->SyncHash(), b.built->world->SyncHash()) << "tick " << tick;
        ASSERT_EQ(a.Awaiting(), b.Awaiting()) << "tick " << tick;
        mostAwaiting = std::max(mostAwaiting, a.Awaiting());
    }
    // The budget held most of them back at first, and served them all.
    EXPECT_GT(mostAwaiting, 60);
    EXPECT_EQ(a.Awaiting(), 0);
    EXPECT_EQ(a.finder->Requests().Waiting(), 0u);
    EXPECT_GT(a.Moved(), 100);
}

TEST(MassMoveOrder, UnitsWhoseSearchWaitsSetOffAlongTheCoarseRouteAtOnce) {
    // One search a tick: most units still wait for their path at the end.
    OrderedWorld w(1);
    std::vector<PackedCell> from;
    for (const auto& e : w.units) from.push_back(GroundMover::Require(*e).FromCell());
    std::vector<bool> moved(w.units.size());
    const PackedCell centre(Size / 2, Size / 2);
    int32_t nearerBefore = 0, nearerAfter = 0;
    for (int32_t tick = 0; tick < 25; ++tick) {
        w.built->world->Tick();
        for (std::size_t i = 0; i < w.units.size(); ++i)
            if (w.units[i]->IsIdle() || GroundMover::Require(*w.units[i]).FromCell() != from[i]) moved[i] = true;
    }
    for (std::size_t i = 0; i < w.units.size(); ++i) {
        EXPECT_TRUE(moved[i]) << "unit " << i << " at " << from[i].X() << "," << from[i].Y();
        const PackedCell now = GroundMover::Require(*w.units[i]).FromCell();
        nearerBefore += std::max(std::abs(from[i].X() - centre.X()), std::abs(from[i].Y() - centre.Y()));
        nearerAfter += std::max(std::abs(now.X() - centre.X()), std::abs(now.Y() - centre.Y()));
    }
    EXPECT_GT(w.Awaiting(), 60);
    // Towards the destination, not anywhere: two steps or so a unit in 25 ticks.
    EXPECT_LT(nearerAfter, nearerBefore - static_cast<int32_t>(w.units.size()));
    // One route tree served them all.
    EXPECT_EQ(w.finder->Routes().TreesBuilt(), 1);
}

TEST(MassMoveOrder, AWorldWithALargeBudgetServesEveryUnitInTheOrdersTick) {
    OrderedWorld w(PathRequestQueue::DefaultBudget * 100);
    w.built->world->Tick();
    EXPECT_EQ(w.Awaiting(), 0);
}

} // namespace MassMoveOrderTests
} // namespace Veltor::Common
