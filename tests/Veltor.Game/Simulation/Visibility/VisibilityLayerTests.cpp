/*
 * Drives a VisibilityLayer inside a small viewer world and checks the cell states, flags, counts
 * and change notices it gives back. A test queues work by adding or removing sources or exploring
 * cells, lets a resolve or a world tick apply it, and then reads the result. Resolving needs a
 * subscriber to CellChanged, so the order is subscribe, change, resolve, assert. The fixture keeps
 * the notified cells in order, while the tests of flags, options, world queries and ranges build
 * worlds or maps of their own.
 */
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/ViewerWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace VisibilityLayerTests {

using Testing::ViewerWorld;

class VisibilityLayerTest : public ::testing::Test {
protected:
    // Does more than record: a layer with no subscriber skips resolving, so a test that leaves
    // this out would read Hidden for cells it has put in sight.
    void Listen() {
        w_.visibility->CellChanged().Add([this](ProjectedMapCoord pc) { changes_.push_back(pc); });
    }
    ViewerWorld w_;
    // Bound from w_, so it must stay declared after it; members are initialised in declaration
    // order.
    VisibilityLayer& layer_ = *w_.visibility;
    std::vector<ProjectedMapCoord> changes_;
    // Sources are told apart by the addresses of these ints. Their values play no part, but each
    // source held at the same time needs a different one.
    int keyA_ = 0, keyB_ = 0, keyC_ = 0;
};

TEST_F(VisibilityLayerTest, VisionAddedAndRemovedInOneTickLeavesTheCellExploredWithOneChange) {
    Listen();
    const MapCoord cell[] = {{2, 2}};
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, cell);
    // Taken away before anything was resolved, so the cell is never reported as Visible. The
    // exploration made by the add stays, which is why the end state is Explored and not Hidden.
    layer_.RemoveSource(&keyA_);
    w_.world.Tick(); // the layer resolves as a ticking component of the participant entity

    EXPECT_EQ(changes_, (std::vector<ProjectedMapCoord>{{2, 2}}));
    EXPECT_EQ(layer_.StateAt({2, 2}), CellVisibility::Explored);
    EXPECT_TRUE(layer_.IsExplored(MapCoord(2, 2)));
    EXPECT_FALSE(layer_.IsVisible(MapCoord(2, 2)));
    EXPECT_EQ(layer_.CellFlags(ProjectedMapCoord(2, 2)), VisibilityFlags::Explored);

    // With nothing changed since the last tick, a second one must not report the cell again.
    w_.world.Tick();
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(VisibilityLayerTest, ConcealBeatsRevealButNotVision) {
    Listen();
    const MapCoord cell[] = {{3, 3}};
    layer_.AddSource(&keyA_, VisionSourceKind::Conceal, cell);
    layer_.AddSource(&keyB_, VisionSourceKind::Reveal, cell);
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({3, 3}), CellVisibility::Hidden);
    EXPECT_TRUE(changes_.empty()); // Hidden is where every cell starts
    // The explored grid and the resolved state can disagree: the grid already remembers the cell,
    // while the Conceal source keeps its state Hidden.
    EXPECT_TRUE(layer_.ExploredGridAt({3, 3}));

    layer_.AddSource(&keyC_, VisionSourceKind::Vision, cell);
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({3, 3}), CellVisibility::Visible);
    EXPECT_TRUE(layer_.IsVisible(PackedCell(3, 3, 0)));
    EXPECT_EQ(layer_.CellFlags(ProjectedMapCoord(3, 3)), VisibilityFlags::Explored | VisibilityFlags::Visible);

    // Removing Vision and Conceal together leaves the Reveal of keyB_ as the sole source, and that
    // is enough for Visible once nothing conceals the cell.
    layer_.RemoveSource(&keyC_);
    layer_.RemoveSource(&keyA_);
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({3, 3}), CellVisibility::Visible); // revealed alone
}

TEST_F(VisibilityLayerTest, SourcesRespectTheBoundsTheirKindAndTheirKeys) {
    Listen();
    const MapCoord cells[] = {{0, 0}, {4, 4}, {4, 4}, {7, 2}}; // (0, 0) and (7, 2) lie outside the bounds
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, cells);
    const MapCoord other[] = {{5, 5}};
    // A key can hold one source at a time. The second add throws even though its kind is the same
    // and its cells differ, and the first source stays registered.
    EXPECT_THROW(layer_.AddSource(&keyA_, VisionSourceKind::Vision, other), ArgumentError);
    layer_.AddSource(&keyB_, static_cast<VisionSourceKind>(3), other); // only marks its cell
    w_.Resolve();
    // One notice for (4, 4) although it was listed twice, and none for the cells out of bounds or
    // for (5, 5), whose source has a kind that neither shows nor explores.
    EXPECT_EQ(changes_, (std::vector<ProjectedMapCoord>{{4, 4}}));
    EXPECT_FALSE(layer_.ExploredGridAt({0, 0}));
    EXPECT_FALSE(layer_.ExploredGridAt({5, 5}));
    // Counts cells, not sources: (4, 4) holds two entries from keyA_ but adds one.
    EXPECT_EQ(layer_.VisibleCellCount(), 1);

    layer_.RemoveSource(&keyC_); // not registered: nothing
    layer_.RemoveSource(&keyA_); // the cell was listed twice and is counted down twice
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({4, 4}), CellVisibility::Explored);
    EXPECT_EQ(layer_.VisibleCellCount(), 0);
    EXPECT_FALSE(layer_.HasSource(&keyA_));
}

TEST_F(VisibilityLayerTest, WithoutListenersNothingIsResolved) {
    const MapCoord cell[] = {{2, 3}};
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, cell);
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({2, 3}), CellVisibility::Hidden);
    // The hash is still 0 because no resolve has taken place yet.
    EXPECT_EQ(layer_.Hash(), 0);

    // The cell stays dirty and is resolved with the next change.
    Listen();
    const MapCoord next[] = {{5, 5}};
    layer_.ExploreCells(next);
    w_.Resolve();
    // (2, 3) comes from the add made before anyone listened. Its source is still registered, so it
    // resolves to Visible, not merely Explored.
    EXPECT_EQ(changes_, (std::vector<ProjectedMapCoord>{{2, 3}, {5, 5}}));
    EXPECT_EQ(layer_.StateAt({2, 3}), CellVisibility::Visible);
}

TEST_F(VisibilityLayerTest, HashFollowsTheOwnersEntityAndTheFrame) {
    Listen();
    const MapCoord cell[] = {{2, 2}};
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, cell);
    w_.world.SetFrameNumber(41);
    w_.world.Tick();
    const uint32_t id = w_.ViewerEntity().ID();
    // The tick moves the frame from 41 to 42 before the layer resolves, hence 42. The product is
    // taken in uint32_t so that it wraps without signed overflow; an id of 3 gives 0x10350000 + 42
    // = 0x1035002A.
    EXPECT_EQ(layer_.Hash(), static_cast<int32_t>(id * 0x5670000u + 42u));
}

TEST_F(VisibilityLayerTest, AFinishedOwnerCountsNoVisibleCells) {
    Listen();
    const MapCoord cells[] = {{2, 2}, {3, 2}};
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, cells);
    w_.Resolve();
    EXPECT_EQ(layer_.VisibleCellCount(), 2);
    w_.viewer->SetOutcome(2);
    const MapCoord more[] = {{4, 2}};
    // Gives the layer something to resolve after the outcome is set. The count then falls from 2
    // to 0 instead of rising to 3.
    layer_.AddSource(&keyB_, VisionSourceKind::Vision, more);
    w_.Resolve();
    EXPECT_EQ(layer_.VisibleCellCount(), 0);
}

TEST_F(VisibilityLayerTest, ExplorationCanBeSharedResetAndCompleted) {
    Listen();
    const MapCoord seen[] = {{2, 2}};
    const MapCoord remembered[] = {{3, 3}};
    layer_.AddSource(&keyA_, VisionSourceKind::Vision, seen);
    layer_.ExploreCells(remembered);
    w_.Resolve();

    ViewerWorld other;
    // Takes over both the cell in sight and the one merely remembered. The explored grid shows
    // them at once, with no resolve of the receiving world.
    other.visibility->ExploreFrom(layer_);
    EXPECT_TRUE(other.visibility->ExploredGridAt({2, 2}));
    EXPECT_TRUE(other.visibility->ExploredGridAt({3, 3}));
    EXPECT_FALSE(other.visibility->ExploredGridAt({4, 4}));

    Testing::TestMapContent content;
    // The grid is 8x8, but the bounds are 5x6 where the fixture's are 6x6. Exploration can't be
    // shared between layers whose maps differ like this, so the call throws.
    auto wider = Testing::LoadTestMap(content, 8, 8, "1,1,5,6");
    VisibilityLayer elsewhere(*wider, VisibilityLayerConfig());
    EXPECT_THROW(elsewhere.ExploreFrom(layer_), ArgumentError);

    // Forgets what was explored but keeps the sources: (2, 2) is still in sight through keyA_ and
    // comes back Visible, while (3, 3) had nothing but its memory and turns Hidden.
    layer_.ResetExploration();
    w_.Resolve();
    EXPECT_EQ(layer_.StateAt({2, 2}), CellVisibility::Visible);
    EXPECT_EQ(layer_.StateAt({3, 3}), CellVisibility::Hidden);

    layer_.ExploreAll();
    w_.Resolve();
    // Both corners lie outside the bounds, so ExploreAll covers the whole grid and StateAt reports
    // such cells too.
    EXPECT_EQ(layer_.StateAt({0, 0}), CellVisibility::Explored);
    EXPECT_EQ(layer_.StateAt({7, 7}), CellVisibility::Explored);
}

TEST_F(VisibilityLayerTest, ChangingDisabledReportsEveryCellInTheBounds) {
    Listen();
    layer_.SetDisabled(true);
    w_.Resolve();
    EXPECT_EQ(changes_.size(), 36u); // bounds 6x6; cells outside change state silently
    EXPECT_FALSE(layer_.FogActive());
    EXPECT_TRUE(layer_.IsExplored(ProjectedMapCoord(1, 1)));
    EXPECT_FALSE(layer_.IsExplored(ProjectedMapCoord(0, 0)));
    changes_.clear();
    // The list was cleared just before, so any entry now would come from this repeated call.
    layer_.SetDisabled(true); // no change, no refresh
    w_.Resolve();
    EXPECT_TRUE(changes_.empty());
}

TEST(VisibilityLayerFlagsTest, FlagsFollowTheFogAndDisabledStates) {
    struct Case {
        bool fog;
        bool disabled;
        ProjectedMapCoord cell;
        int32_t expected;
    };
    // (2, 2) is explored and seen, (3, 3) explored, (4, 4) unexplored,
    // (0, 0) in the grid but outside the bounds, (8, 1) outside the grid.
    const Case cases[] = {
        {true, false, {2, 2}, 3},  {true, false, {3, 3}, 1},  {true, false, {4, 4}, 0},  {true, false, {8, 1}, 0},
        {false, false, {4, 4}, 2}, {false, false, {3, 3}, 3}, {false, false, {8, 1}, 0}, {true, true, {2, 2}, 3},
        {true, true, {4, 4}, 1},   {true, true, {8, 1}, 0},   {false, true, {4, 4}, 3},  {false, true, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        ViewerWorld w(c.fog);
        int key = 0;
        // The empty handler is there so that Resolve does its work; the notices themselves don't
        // matter here.
        w.visibility->CellChanged().Add([](ProjectedMapCoord) {});
        const MapCoord seen[] = {{2, 2}};
        const MapCoord remembered[] = {{3, 3}};
        w.visibility->AddSource(&key, VisionSourceKind::Vision, seen);
        w.visibility->ExploreCells(remembered);
        w.visibility->SetDisabled(c.disabled);
        w.Resolve();
        EXPECT_EQ(w.visibility->CellFlags(c.cell), c.expected)
            << "fog " << c.fog << ", disabled " << c.disabled << ", cell " << c.cell;
    }
}

TEST(VisibilityLayerOptionsTest, AnExploredMapWithoutFogSeesEverythingFromTheFirstFrame) {
    ViewerWorld w(false);
    VisibilityLayer& layer = *w.visibility;
    // Stands in for the chosen lobby options: explored on, fog off, and the fallback for any other
    // id.
    layer.OnWorldLoaded(w.ViewerEntity(), [](std::string_view id, int32_t fallback) {
        return id == "explored" ? 1 : id == "fog" ? 0 : fallback;
    });
    EXPECT_TRUE(layer.ExploredMapEnabled());
    // 64 is the full 8x8 grid, including cells outside the bounds. Visibility is complete at once,
    // while the explored grid stays empty until the frame ends.
    EXPECT_EQ(layer.VisibleCellCount(), 64);
    EXPECT_FALSE(layer.ExploredGridAt({4, 4}));
    w.world.Tick(); // the exploration runs at the end of the frame
    EXPECT_TRUE(layer.ExploredGridAt({4, 4}));
    EXPECT_TRUE(layer.IsVisible(ProjectedMapCoord(4, 4))); // without fog, everything in bounds

    VisibilityLayerConfig config;
    const std::vector<LobbyToggleOption> options = config.LobbyOptions();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].Id, "explored");
    EXPECT_EQ(options[1].Id, "fog");
    EXPECT_TRUE(options[1].Default);
}

TEST(WorldVisibilityQueriesTest, AnswerAsTheViewersLayerAndFalseWithoutAViewer) {
    ViewerWorld w;
    int changes = 0, seen = 0;
    // The left half explored, a corner of it in sight now.
    std::vector<MapCoord> left;
    for (int32_t u = 0; u < 4; ++u)
        for (int32_t v = 0; v < 8; ++v) left.emplace_back(u, v);
    w.visibility->ExploreCells(left);
    const MapCoord corner[] = {{1, 1}, {2, 1}, {1, 2}};
    w.visibility->AddSource(&seen, VisionSourceKind::Vision, corner);
    w.visibility->CellChanged().Add([&](ProjectedMapCoord) { ++changes; });
    w.Resolve();
    ASSERT_GT(changes, 0);

    // A world that was given no viewer. Its queries must answer false, meaning nothing is hidden
    // from anyone.
    SimulationWorld unviewed;
    const GridMap& map = *w.map;
    int hiddenCells = 0, unexploredCells = 0;
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 8; ++y) {
            const PackedCell cell(x, y, 0);
            const MapCoord mc = cell.ToMapCoord(map);
            const ProjectedMapCoord pc(mc);
            const Int3Position centre = map.CellCentre(cell);
            const VisibilityLayer& layer = *w.visibility;
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            // Each world query is the negation of the viewer layer's answer for the same place,
            // checked for each coordinate type it accepts.
            EXPECT_EQ(w.world.NotVisibleAtCell(cell), !layer.IsVisible(cell));
            EXPECT_EQ(w.world.NotVisibleAtPosition(centre), !layer.IsVisible(centre));
            EXPECT_EQ(w.world.NotExploredAtCell(cell), !layer.IsExplored(cell));
            EXPECT_EQ(w.world.NotExploredAtMapCoord(mc), !layer.IsExplored(mc));
            EXPECT_EQ(w.world.NotExploredAtPosition(centre), !layer.IsExplored(centre));
            EXPECT_EQ(w.world.NotExploredAtProjected(pc), !layer.IsExplored(pc));
            hiddenCells += w.world.NotVisibleAtCell(cell);
            unexploredCells += w.world.NotExploredAtCell(cell);

            EXPECT_FALSE(unviewed.NotVisibleAtCell(cell));
            EXPECT_FALSE(unviewed.NotVisibleAtPosition(centre));
            EXPECT_FALSE(unviewed.NotExploredAtCell(cell));
            EXPECT_FALSE(unviewed.NotExploredAtMapCoord(mc));
            EXPECT_FALSE(unviewed.NotExploredAtPosition(centre));
            EXPECT_FALSE(unviewed.NotExploredAtProjected(pc));
        }
    // The bools were added as 0 or 1. The three corner cells are in bounds and in sight, so the
    // other 61 of 64 count as not visible.
    EXPECT_EQ(hiddenCells, 64 - 3);
    EXPECT_GT(unexploredCells, 0);
    EXPECT_LT(unexploredCells, 64);
    EXPECT_TRUE(w.world.NotExploredAtCell(PackedCell(5, 3, 0)));
    EXPECT_FALSE(w.world.NotExploredAtCell(PackedCell(2, 3, 0)));
}

TEST(WorldVisibilityQueriesTest, AViewerWithoutAVisibilityLayerIsANullReference) {
    SimulationWorld world;
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    auto owned = std::make_unique<ParticipantObject>(world, setup);
    // Taken before the move below, which leaves owned null.
    ParticipantObject* viewer = owned.get();
    std::vector<std::unique_ptr<ParticipantObject>> all;
    all.push_back(std::move(owned));
    world.SetParticipants(std::move(all), viewer);
    // Unlike a world with no viewer, which answers false, a viewer lacking the layer makes the
    // query throw.
    EXPECT_THROW(world.NotExploredAtCell(PackedCell(1, 1, 0)), NullReferenceError);
}

TEST(VisibilityLayerRangeTest, CellsInRangeOfACellCentre) {
    Testing::TestMapContent content;
    auto map = Testing::LoadTestMap(content, 8, 8, "0,0,8,8");
    std::vector<MapCoord> cells;
    // Cells are 1024 wide, so the range reaches exactly the centres of the four direct neighbours;
    // a diagonal one is about 1448 away. With the cell itself that makes five, and the cell itself
    // comes first.
    for (MapCoord mc : VisibilityLayer::CellsInRange(*map, PackedCell(4, 4, 0), 1024, -1)) cells.push_back(mc);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], MapCoord(4, 4));
}

} // namespace VisibilityLayerTests
} // namespace Veltor
