/*
 * Places entities with footprints in a world and checks what their arrival and removal do to the
 * occupancy layer, the entity index and the refresh listener. The fixture registers two
 * descriptors: a 2 x 2 depot with four different kinds of cell, and a one-cell post that asks for
 * no refresh. A recording part on the world entity notes the cells reported to it. The last two
 * tests use the layer directly, with plain units.
 */
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintListener.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "../Placement/PlacementFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace FootprintComponentTestsDetail {

// Records the cells it is told to look at again.
class RecordedRefreshes final : public Object, public FootprintListener {
public:
    // Keeps the order of calls and any repeats, so a test can check both.
    void RefreshCell(PackedCell cell) override { cells.push_back(cell); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordedRefreshes>("RecordedRefreshes").Interface<FootprintListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> cells;
};

struct FootprintComponentTests : ::testing::Test {
    // The world part and the descriptors are registered before Start; the recorder can be looked
    // up only afterwards, when the world entity exists.
    FootprintComponentTests() {
        place.rules.worldParts.push_back([] { return std::make_unique<RecordedRefreshes>(); });
        // Read row by row, '+' is at (0, 0), 'x' at (1, 0), '=' at (0, 1) and '_' at (1, 1).
        // Placed at (2, 2), they cover (2, 2), (3, 2), (2, 3) and (3, 3).
        config = Testing::PlacementWorld::Footprint("+x=_", {2, 2});
        place.rules.AddDescriptor("depot", {config});
        quiet = Testing::PlacementWorld::Footprint("x", {1, 1});
        quiet->RefreshOnAdded = false;
        place.rules.AddDescriptor("post", {quiet});
        place.Start();
        refreshes = place.World().WorldEntity()->GetOrDefault<RecordedRefreshes>();
    }
    std::vector<SimEntity*> Listed(int32_t x, int32_t y) { return place.layer->EntitiesListedAt(PackedCell(x, y)); }

    Testing::PlacementWorld place;
    std::shared_ptr<FootprintComponentConfig> config;
    std::shared_ptr<FootprintComponentConfig> quiet;
    RecordedRefreshes* refreshes = nullptr;
};

TEST_F(FootprintComponentTests, CellsAndCentreAreFixedAtCreation) {
    SimEntity* depot = place.Place("depot", PackedCell(2, 2), place.rules.viewer);
    const FootprintComponent& f = depot->Get<FootprintComponent>();
    EXPECT_EQ(depot->Location(), PackedCell(2, 2));
    // The corner of cell (2, 2) is at 2 * 1024, and the middle of a block two cells wide is
    // another 1024 further, which gives 3072 on both axes.
    EXPECT_EQ(depot->CenterPosition(), Int3Position(2 * 1024 + 1024, 2 * 1024 + 1024, 0));
    using Cs = std::vector<FootprintComponent::CellAndSlot>;
    // The solid cell comes before the marked one. The '=' and '_' cells are not occupied.
    EXPECT_EQ(f.OccupiedCells(), (Cs{{PackedCell(3, 2), 0}, {PackedCell(2, 2), 0}}));
    EXPECT_EQ(f.SolidCells(), (Cs{{PackedCell(3, 2), 0}}));
    EXPECT_EQ(f.MarkedCells(), std::vector<PackedCell>{PackedCell(2, 2)});

    SimEntity* post = place.Place("post", PackedCell(5, 5), place.rules.viewer);
    EXPECT_TRUE(post->Get<FootprintComponent>().MarkedCells().empty());
}

TEST_F(FootprintComponentTests, EnteringTheWorldRefreshesListensAndFillsTheLayer) {
    SimEntity* depot = place.Place("depot", PackedCell(2, 2), place.rules.viewer);
    // The placed cells (open, solid, marked), not the vacant one.
    EXPECT_EQ(refreshes->cells, (std::vector<PackedCell>{PackedCell(2, 3), PackedCell(3, 2), PackedCell(2, 2)}));
    // The '=' cell is listed in the layer although OccupiedCells leaves it out; only the '_' cell
    // stays empty.
    EXPECT_EQ(Listed(2, 3), std::vector<SimEntity*>{depot});
    EXPECT_TRUE(Listed(3, 3).empty());
    EXPECT_NE(std::find(place.rules.index->Entities.begin(), place.rules.index->Entities.end(), depot),
              place.rules.index->Entities.end());

    // Cleared so that a call caused by the post alone would show up.
    refreshes->cells.clear();
    SimEntity* post = place.Place("post", PackedCell(2, 3), place.rules.viewer);
    EXPECT_TRUE(refreshes->cells.empty());
    EXPECT_EQ(Listed(2, 3), (std::vector<SimEntity*>{post, depot})); // newest first

    // Takes out only the depot's own entries: the post sharing (2, 3) stays listed.
    place.World().RemoveEntity(*depot);
    EXPECT_EQ(Listed(2, 3), std::vector<SimEntity*>{post});
    EXPECT_FALSE(place.layer->IsOccupied(PackedCell(2, 2)));
    EXPECT_EQ(std::find(place.rules.index->Entities.begin(), place.rules.index->Entities.end(), depot),
              place.rules.index->Entities.end());
}

TEST_F(FootprintComponentTests, LayerListsRepeatsTogetherAndSkipsCellsOffTheGrid) {
    SimEntity* a = place.rules.Unit(place.rules.viewer, Testing::CentreOf(1, 1));
    SimEntity* b = place.rules.Unit(place.rules.viewer, Testing::CentreOf(1, 2));
    // Two of the four cells lie off the grid. Add has to skip them and still reach (4, 5), which
    // comes last.
    const std::vector<PackedCell> cells{PackedCell(4, 4), PackedCell(-1, 4), PackedCell(9, 9), PackedCell(4, 5)};
    place.layer->Add(*a, cells);
    place.layer->Add(*b, cells);
    // Adding an entity that is already listed gives it a second entry rather than being ignored.
    place.layer->Add(*a, cells);
    EXPECT_EQ(Listed(4, 4), (std::vector<SimEntity*>{a, b, a}));
    EXPECT_FALSE(place.layer->IsOccupied(PackedCell(9, 9)));
    EXPECT_TRUE(Listed(-1, 4).empty());

    // One call removes both entries of a, so removals need not be paired with additions.
    place.layer->Remove(*a, cells);
    EXPECT_EQ(Listed(4, 4), std::vector<SimEntity*>{b});
    place.layer->Remove(*a, cells); // not listed: nothing changes
    EXPECT_EQ(Listed(4, 5), std::vector<SimEntity*>{b});

    // The lazy walk sees what is added while it runs.
    std::vector<SimEntity*> walked;
    for (SimEntity* e : place.layer->EntitiesAt(PackedCell(4, 4))) walked.push_back(e);
    EXPECT_EQ(walked, std::vector<SimEntity*>{b});
}

TEST_F(FootprintComponentTests, RemovalTakesOutLongListsWithoutDeepCalls) {
    SimEntity* a = place.rules.Unit(place.rules.viewer, Testing::CentreOf(1, 1));
    SimEntity* b = place.rules.Unit(place.rules.viewer, Testing::CentreOf(1, 2));
    const PackedCell cell(3, 3);
    // Every third entry is b, from i = 0 to i = 199998, which makes 66667. The other 133333 are a,
    // in pairs between them, so the removal has to relink the list all the way along. A removal
    // that called itself once per entry would go 200000 calls deep.
    for (int i = 0; i < 200000; ++i) place.layer->AddAt(i % 3 == 0 ? *b : *a, cell);
    place.layer->RemoveAt(*a, cell);
    std::vector<SimEntity*> left = place.layer->EntitiesListedAt(cell);
    EXPECT_EQ(left.size(), 66667u);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [&](SimEntity* e) { return e == b; }));
}

} // namespace FootprintComponentTestsDetail
} // namespace Veltor::Common
