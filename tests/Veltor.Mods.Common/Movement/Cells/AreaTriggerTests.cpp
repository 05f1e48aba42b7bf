// The cell map's cell-set and radius triggers: when they are evaluated,
// what they see, the order of their reports, and their ids.

#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include "../CellMapFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AreaTriggerTests {

using Testing::CellMapWorld;

// "+id" for an entry, "-id" for an exit, by entity id.
struct Reports {
    // The callbacks write into this object's log through a captured pointer, so entries and exits
    // land in one list and their relative order can be compared.
    TriggerCallback Enter() {
        return [this](SimEntity& e) { log.push_back("+" + std::to_string(e.ID())); };
    }
    TriggerCallback Exit() {
        return [this](SimEntity& e) { log.push_back("-" + std::to_string(e.ID())); };
    }
    std::string Next(const SimEntity& e, char sign) const { return sign + std::to_string(e.ID()); }
    std::vector<std::string> log;
};

// The circle has radius 2048 around x 5120, so 7168 is exactly on the rim and counts as outside,
// while 7167, at distance 2047, is inside. The height limit is inclusive instead: 512 passes and
// 600 does not. A vertical range of 0 means no limit, so even a height of 5000 is seen.
TEST(AreaTriggers, RadiusTriggersSeeAnOpenCircleAndAHeightLimit) {
    struct Case {
        const char* name;
        Int3Position at;
        int32_t verticalRange;
        bool inside;
    };
    const Case cases[] = {
        {"on the rim", Int3Position(7168, 5120, 0), 0, false},
        {"just inside", Int3Position(7167, 5120, 0), 0, true},
        {"too high", Int3Position(5120, 5120, 600), 512, false},
        {"at the height limit", Int3Position(5120, 5120, 512), 512, true},
        {"high without a limit", Int3Position(5120, 5120, 5000), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellMapWorld w(20, 20);
        Reports r;
        SimEntity& e = w.Place({}, c.at);
        w.cells->AddRadiusTrigger(Int3Position(5120, 5120, 0), 2048, c.verticalRange, r.Enter(), r.Exit());
        // Adding the trigger must not report a unit that already stands inside; the entry comes
        // with the next tick.
        EXPECT_TRUE(r.log.empty());
        w.cells->Tick();
        EXPECT_EQ(r.log, c.inside ? std::vector<std::string>{r.Next(e, '+')} : std::vector<std::string>{});
    }
}

TEST(AreaTriggers, CellSetTriggersReportAtTheNextTickInOrder) {
    CellMapWorld w;
    Reports r;
    const PackedCell watched(2, 2);
    SimEntity& first = w.Place({{watched, 1}});
    // The default map is 8 by 8, so cell (50,50) lies off it and is dropped, leaving two cells in
    // the list checked below.
    const int32_t id = w.cells->AddCellSetTrigger({watched, PackedCell(3, 2), PackedCell(50, 50)}, r.Enter(), r.Exit());
    EXPECT_TRUE(r.log.empty()) << "nothing is reported at creation";
    w.cells->Tick();
    EXPECT_EQ(r.log, std::vector<std::string>{r.Next(first, '+')});
    EXPECT_EQ(w.cells->TriggerCells(), (std::vector<PackedCell>{watched, PackedCell(3, 2)}));

    // Nothing changed in its cells: not evaluated again.
    r.log.clear();
    w.Place({{PackedCell(5, 5), 0}});
    w.cells->Tick();
    EXPECT_TRUE(r.log.empty());

    // One unit arrives in a watched cell and another leaves before the same tick, so a single
    // evaluation sees both changes. Entries are reported before exits.
    SimEntity& second = w.Place({{PackedCell(3, 2), 0}});
    w.world->RemoveFromIndexes(first, &CellMapWorld::OccupantOf(first));
    w.cells->Tick();
    EXPECT_EQ(r.log, (std::vector<std::string>{r.Next(second, '+'), r.Next(first, '-')}));

    // Removal reports nothing and ends the evaluations; the cells stay listed.
    r.log.clear();
    w.cells->RemoveCellSetTrigger(id);
    w.world->RemoveFromIndexes(second, &CellMapWorld::OccupantOf(second));
    w.cells->Tick();
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(w.cells->TriggerCells().size(), 2u);
}

TEST(AreaTriggers, RadiusTriggersFollowBinsMovesAndRemoval) {
    CellMapWorld w(30, 30);
    Reports r;
    // These units take no cells, so the radius trigger can find them by their centre position
    // alone.
    SimEntity& a = w.Place({}, Int3Position(5000, 5000, 0));
    SimEntity& b = w.Place({}, Int3Position(20000, 20000, 0));
    const int32_t id = w.cells->AddRadiusTrigger(Int3Position(5000, 5000, 0), 1024, 0, r.Enter(), r.Exit());
    w.cells->Tick();
    EXPECT_EQ(r.log, std::vector<std::string>{r.Next(a, '+')});

    // Moving the trigger re-evaluates it at the next tick.
    r.log.clear();
    // The new circle holds b and no longer a, so one evaluation yields b's entry first and then
    // a's exit.
    w.cells->MoveRadiusTrigger(id, Int3Position(20000, 20000, 0), 1024, 0);
    w.cells->Tick();
    EXPECT_EQ(r.log, (std::vector<std::string>{r.Next(b, '+'), r.Next(a, '-')}));

    // An entity moving out of the circle, seen through its bin.
    r.log.clear();
    // Writing the centre directly tells the world nothing; UpdateIndexes must follow, or the
    // trigger would not learn of the move. The new place is 6000 from the trigger's centre, far
    // beyond its radius of 1024.
    CellMapWorld::OccupantOf(b).centre = Int3Position(26000, 20000, 0);
    w.world->UpdateIndexes(b, nullptr);
    w.cells->Tick();
    EXPECT_EQ(r.log, std::vector<std::string>{r.Next(b, '-')});

    // Removal reports what it holds as leaving; a removed id is not moved back.
    CellMapWorld::OccupantOf(b).centre = Int3Position(20000, 20000, 0);
    w.world->UpdateIndexes(b, nullptr);
    w.cells->Tick();
    r.log.clear();
    w.cells->RemoveRadiusTrigger(id);
    // No tick comes between the removal and this check: a radius trigger reports its exits while
    // it is being removed, unlike a cell-set trigger, which reports none.
    EXPECT_EQ(r.log, std::vector<std::string>{r.Next(b, '-')});
    w.cells->MoveRadiusTrigger(id, Int3Position(5000, 5000, 0), 1024, 0);
    w.cells->Tick();
    EXPECT_EQ(r.log.size(), 1u);
    // The late move of a removed id must not file the trigger in a bin again, so the bins over
    // nearly the whole map are searched for leftovers.
    for (const WorldCellMap::MapBin* bin : w.cells->BinsCovering(Int3Position(0, 0, 0), Int3Position(30000, 30000, 0)))
        EXPECT_TRUE(bin->Triggers.empty());
}

TEST(AreaTriggers, IdsCountAcrossBothKinds) {
    CellMapWorld w;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 2; ++i) ids.push_back(w.cells->AddCellSetTrigger({PackedCell(1, 1)}, {}, {}));
    for (int32_t i = 0; i < 3; ++i) ids.push_back(w.cells->AddRadiusTrigger(Int3Position(512, 512, 0), 512, 0, {}, {}));
    // Id 4 is freed here, yet the next trigger gets 5: both kinds draw on one running count, and a
    // removed id is not handed out again.
    w.cells->RemoveRadiusTrigger(ids.back());
    ids.push_back(w.cells->AddCellSetTrigger({PackedCell(1, 1)}, {}, {}));
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    w.cells->RemoveCellSetTrigger(99); // unknown ids are ignored
    w.cells->RemoveRadiusTrigger(99);
    w.cells->Tick();
}

} // namespace AreaTriggerTests
} // namespace Veltor::Common
