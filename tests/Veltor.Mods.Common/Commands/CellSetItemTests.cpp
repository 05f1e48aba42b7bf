/*
 * Checks how a cell-set action pays for an item and when the item appears. A small subclass calls
 * PlaceItemHere from its tick and logs the outcome, while an action on a second entity logs its
 * own tick. Payment and the removal of the cell happen at once, but CreateItem runs only after the
 * other entities have ticked, so the order of entries in the shared log is the main evidence. The
 * second test destroys the entity between the two steps.
 */
#include "Veltor.Mods.Common/Commands/CellSetAction.h"

#include "Veltor.Mods.Common/Combat/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/AmmoPoolConfig.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

using Testing::GroundWorld;

// Leaves an item in its entity's cell on its first step, and logs the
// items it makes.
class ItemWork final : public CellSetAction {
public:
    ItemWork(std::vector<PackedCell> cells, std::vector<std::string>& log) : CellSetAction(std::move(cells)), log_(&log) {}
    bool placed = false;

protected:
    bool Tick(SimEntity& entity) override {
        placed = PlaceItemHere(entity);
        log_->push_back(placed ? "paid" : "refused");
        return true;
    }
    // Called at the end of the frame rather than from PlaceItemHere, so its entry lands behind
    // those of entities ticking later in the same frame.
    void CreateItem(SimulationWorld&, SimEntity&, PackedCell cell) override {
        log_->push_back("item " + cell.ToString());
    }

private:
    std::vector<std::string>* log_;
};

// Logs each of its ticks.
class Ticker final : public EntityAction {
public:
    explicit Ticker(std::vector<std::string>& log) : log_(&log) {}

protected:
    bool Tick(SimEntity&) override {
        log_->push_back("other entity");
        return false;
    }

private:
    std::vector<std::string>* log_;
};

AmmoPoolConfig Pool(std::string name) {
    AmmoPoolConfig config;
    config.PoolName = std::move(name);
    config.RoundCapacity = 10;
    return config;
}

TEST(CellSetItems, AnItemIsPaidFromTheNamedPoolAndAppearsAtTheEndOfTheFrame) {
    const PackedCell here(2, 2);
    const AmmoPoolConfig mines = Pool("mines");
    const AmmoPoolConfig shells = Pool("shells");
    struct Case {
        const char* what;
        std::vector<const AmmoPoolConfig*> pools;
        int32_t rounds;
        bool placed;
        int32_t left; // in the named pool
    };
    // Each item costs 3 from the pool named "mines". With 5 rounds, 5 - 3 = 2 remain; with 2
    // rounds the item is still placed and the pool stops at 0, so a pool need only be non-empty to
    // pay. Holding no pools makes the item free, but holding only pools of other names refuses it.
    const std::vector<Case> cases = {
        {"no pools: free", {}, 0, true, 0},
        {"named pool pays", {&shells, &mines}, 5, true, 2},
        {"another name only", {&shells}, 5, false, 5},
        {"empty named pool", {&mines}, 0, false, 0},
        {"the last rounds", {&mines}, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundWorld w;
        SimEntity* unit = w.Unit(w.viewer, here);
        std::vector<std::string> log;
        // Created after the unit so that it ticks after it, which puts "other entity" between the
        // payment and the item in the log.
        SimEntity* later = w.Unit(w.viewer, PackedCell(5, 5));
        later->QueueAction(false, std::make_shared<Ticker>(log));

        std::vector<std::unique_ptr<AmmoPool>> pools;
        std::vector<AmmoPool*> held;
        for (const AmmoPoolConfig* config : c.pools) {
            pools.push_back(std::make_unique<AmmoPool>(*config));
            pools.back()->SetRoundsLeft(c.rounds);
            held.push_back(pools.back().get());
        }
        auto work = std::make_shared<ItemWork>(std::vector<PackedCell>{PackedCell(1, 2), here, PackedCell(3, 2)}, log);
        // The pools are handed over directly instead of being parts of the unit. The action gets
        // plain pointers, so the owning vector has to live until the tick is over.
        work->SetItemCost(CellItemCost{"mines", 3}, held);
        unit->QueueAction(false, work);
        w.Tick();

        EXPECT_EQ(work->placed, c.placed);
        std::vector<std::string> expected = {c.placed ? "paid" : "refused", "other entity"};
        if (c.placed) expected.push_back("item " + here.ToString());
        EXPECT_EQ(log, expected);
        // The cell leaves the list only when the item is paid for.
        const std::vector<PackedCell> rest = c.placed ? std::vector<PackedCell>{PackedCell(1, 2), PackedCell(3, 2)}
                                                      : std::vector<PackedCell>{PackedCell(1, 2), here, PackedCell(3, 2)};
        EXPECT_EQ(*work->Cells(), rest);
        // Only the named pool may change. When the cost is paid from 5 rounds, "mines" drops to 2
        // and "shells" keeps its 5.
        for (AmmoPool* pool : held)
            EXPECT_EQ(pool->RoundsLeft(), work->IsItemPool(*pool) ? c.left : c.rounds) << pool->Config().PoolName;
    }
}

TEST(CellSetItems, NoItemIsMadeForAnEntityDestroyedBeforeTheFrameEnds) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    std::vector<std::string> log;
    auto work = std::make_shared<ItemWork>(std::vector<PackedCell>{}, log);
    // No cost was set and the cell list is empty, yet the placement is accepted. It is called
    // outside the action's tick, so "paid" is not logged and an entry could come only from
    // CreateItem.
    ASSERT_TRUE(work->PlaceItemHere(*unit));
    unit->Destroy();
    w.Tick();
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace Veltor::Common
