/*
 * Tests the layer that paints typed cells over the map, mirrors cells about the map's centre and
 * keeps its state in a JSON file. Layer tests paint, clear and mirror, then look at the type sets,
 * the render items or the saved state. Store tests cover the file path, a state written by one
 * layer and read by another, and text that is refused or partly dropped. A layer needs a content
 * id and version before it can write, either from SetContentIdentity or from the world's record on
 * WorldLoaded.
 */
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellHighlightRenderable.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayStore.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "TestSupport/Files/TempDirectory.h"
#include <gtest/gtest.h>
#include <fstream>
#include <vector>

namespace Veltor::Common {
namespace CellOverlayLayerTests {

using Cells = std::vector<PackedCell>;

// A map whose cells run from (0, 0) to (20, 20).
struct OverlayFixture {
    // With 21 cells each way the centre lies in cell (10, 10), so a mirrored cell is 20 - x or 20
    // - y. The layer is built from the world and the config and has to stay declared after both.
    OverlayFixture() : shown(WorldKind::MapEditing, 21, 21), layer(shown.renderer->World(), config) {}

    GridMap& Map() { return *shown.renderer->World().Map(); }

    Veltor::Testing::PresentationFixture shown;
    CellOverlayLayerConfig config;
    CellOverlayLayer layer;
};

// The top byte of the packed colour is the alpha, at first 85 or 0x55. Setting 0x1FF keeps 0xFF.
TEST(CellOverlayLayerTest, ColoursKeepTheirRgbUnderTheLayerAlpha) {
    OverlayFixture f;
    ASSERT_EQ(f.layer.RenderColours().size(), 8u);
    EXPECT_EQ(f.layer.RenderColours()[0].Argb, 0x55FF0000u);
    EXPECT_EQ(f.layer.RenderColours()[7].Argb, 0x55FF00DCu);
    f.layer.SetAlpha(0x1FF); // only the low byte of the alpha counts
    EXPECT_EQ(f.layer.RenderColours()[2].Argb, 0xFFFFEE46u);
    EXPECT_EQ(f.layer.MirrorCentre(), f.Map().CellCentre(PackedCell(10, 10)));
}

// SetMode checks the side count it finds, so the count is set first. Mode 1 turns 3 sides into 2
// but keeps 2 and 4; modes 0 and 2 leave the counts tried here as they are.
TEST(CellOverlayLayerTest, FlipModeAcceptsOnlyTheAllowedSideCounts) {
    struct Case {
        int32_t mode, sides, expected;
    };
    for (const Case c : {Case{1, 3, 2}, Case{1, 4, 4}, Case{1, 2, 2}, Case{2, 3, 3}, Case{0, 7, 7}}) {
        OverlayFixture f;
        f.layer.SideCount = c.sides;
        f.layer.SetMode(c.mode);
        EXPECT_EQ(f.layer.MirrorMode(), c.mode);
        EXPECT_EQ(f.layer.SideCount, c.expected) << "mode " << c.mode << ", sides " << c.sides;
    }
}

// The cell itself comes first, then its partners. Mode 2 turns the cell's offset in steps of 360 /
// SideCount degrees, and the turn by zero yields the cell again, so callers must expect
// duplicates.
TEST(CellOverlayLayerTest, MirrorCellsReflectsAndRotatesAboutTheCentre) {
    struct Case {
        int32_t mode, sides, angle;
        PackedCell cell;
        Cells expected;
    };
    // For three sides, count in cells with the centre at 10.5: the offset (-3, 0) turned by 120
    // degrees either way is 1.5 across and 2.6 up or down. That gives x just under 12 and y 13.1
    // or 7.9, thus cells (11, 13) and (11, 7).
    const std::vector<Case> cases = {
        {0, 2, 0, {7, 10}, {{7, 10}}},
        {1, 2, 0, {7, 10}, {{7, 10}, {13, 10}}},
        {1, 2, 0, {7, 4}, {{7, 4}, {13, 4}}},
        // Two axes: both mirrors and the point mirror.
        {1, 4, 0, {7, 4}, {{7, 4}, {13, 4}, {7, 16}, {13, 16}}},
        // Turned by 90 degrees the axis runs left to right.
        {1, 2, 90, {7, 4}, {{7, 4}, {7, 16}}},
        {2, 4, 0, {7, 10}, {{7, 10}, {7, 10}, {10, 7}, {13, 10}, {10, 13}}},
        // Odd counts run j = -1, 0, 1 in steps of 120 degrees; cos 120 falls a
        // hair short of -0.5, so the truncated offset ends just inside cell 11.
        {2, 3, 0, {7, 10}, {{7, 10}, {11, 13}, {7, 10}, {11, 7}}},
        // Partners off the map are left out, and so is a cell off the map.
        {1, 2, 0, {0, 3}, {{0, 3}, {20, 3}}},
        {1, 2, 0, {-1, 3}, {}},
    };
    for (const Case& c : cases) {
        OverlayFixture f;
        f.layer.SideCount = c.sides;
        f.layer.AxisAngle = c.angle;
        f.layer.SetMirrorMode(c.mode);
        EXPECT_EQ(f.layer.MirrorCells(c.cell), c.expected)
            << "mode " << c.mode << ", sides " << c.sides << ", cell " << c.cell.X() << "," << c.cell.Y();
    }
    // No mode is set here, so the division by the side count takes place even in the mode a new
    // layer starts with.
    OverlayFixture f;
    f.layer.SideCount = 0;
    EXPECT_THROW(f.layer.MirrorCells({3, 3}), DivideByZeroError);
}

// A cell belongs to one type at most, so painting 2 over 5 takes it out of set 5. Erasing leaves
// an empty set 2 behind, while the off-map cell does not even create a set for type 1. Types run
// from 0 to 7, the indexes of the eight colours.
TEST(CellOverlayLayerTest, PaintingMovesCellsBetweenTypeSets) {
    OverlayFixture f;
    const PackedCell cell(4, 5);
    f.layer.SetCell(cell, 5);
    f.layer.SetCell(cell, 2);
    EXPECT_EQ(f.layer.TypeAt(cell), 2);
    EXPECT_FALSE(f.layer.TypeCells().Get(5).Contains(cell));
    EXPECT_TRUE(f.layer.TypeCells().Get(2).Contains(cell));

    f.layer.SetCell(cell, std::nullopt);
    EXPECT_EQ(f.layer.TypeAt(cell), std::nullopt);
    EXPECT_TRUE(f.layer.TypeCells().Get(2).Empty());

    f.layer.SetCell({40, 40}, 1); // off the map: ignored
    EXPECT_FALSE(f.layer.TypeCells().Contains(1));
    EXPECT_THROW(f.layer.SetCell(cell, 8), ArgumentOutOfRangeError);
    EXPECT_THROW(f.layer.SetCell(cell, -1), ArgumentOutOfRangeError);
}

// ClearType empties the set but keeps its key, which is saved as an empty list. ReplaceTypeCells
// needs that key: it refills type 3 but throws for type 6, which was never painted. ClearAll
// removes the keys too.
TEST(CellOverlayLayerTest, ClearingAndRestoringTypes) {
    OverlayFixture f;
    f.layer.SetCell({1, 1}, 3);
    f.layer.SetCell({2, 1}, 3);
    f.layer.SetCell({5, 5}, 4);

    f.layer.ClearType(3);
    EXPECT_EQ(f.layer.TypeAt({1, 1}), std::nullopt);
    const CellOverlaySaveState saved = f.layer.SaveState();
    ASSERT_TRUE(saved.Tiles.Contains(3));
    EXPECT_TRUE(saved.Tiles.Get(3).empty());
    EXPECT_EQ(saved.Tiles.Get(4), (Cells{{5, 5}}));

    const Cells back = {{1, 1}, {2, 1}};
    f.layer.ReplaceTypeCells(3, back);
    EXPECT_EQ(f.layer.TypeAt({2, 1}), 3);
    EXPECT_EQ(f.layer.TypeCells().Get(3).Count(), 2u);
    EXPECT_THROW(f.layer.ReplaceTypeCells(6, back), KeyNotFoundError);

    f.layer.ClearAll();
    EXPECT_TRUE(f.layer.TypeCells().Empty());
    EXPECT_EQ(f.layer.TypeAt({5, 5}), std::nullopt);
}

// Cells come first, then the axes: two cells and one axis of two half-lines make four items. With
// the side count at 9 the cap gives 2 + 4 = 6.
TEST(CellOverlayLayerTest, RenderItemsDrawCellsAndTheFlipAxes) {
    OverlayFixture f;
    f.layer.SetCell({1, 1}, 0);
    f.layer.SetCell({2, 2}, 1);
    EXPECT_EQ(f.layer.RenderItems().size(), 2u);

    f.layer.SetMode(1);
    const RenderableList items = f.layer.RenderItems();
    ASSERT_EQ(items.size(), 4u);
    const auto* fill = dynamic_cast<const CellHighlightRenderable*>(items[1].get());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Cell(), PackedCell(2, 2));
    EXPECT_EQ(fill->Colour(), f.layer.RenderColours()[1]);
    // Angle 0: one vertical axis through the centre, as two half-lines to
    // the map's borders.
    const Int3Position c = f.layer.MirrorCentre();
    const auto* down = dynamic_cast<const GradientLineItem*>(items[2].get());
    const auto* up = dynamic_cast<const GradientLineItem*>(items[3].get());
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(down->Position(), c);
    // The centre lies halfway down the map, so twice its Y is the bottom border and 0 the top one.
    EXPECT_EQ(down->End(), (Int3Position{c.X, 2 * c.Y, c.Z}));
    EXPECT_EQ(up->End(), (Int3Position{c.X, 0, c.Z}));
    EXPECT_EQ(up->StartColour(), f.config.AxisColour);

    f.layer.SideCount = 9; // set past SetMode: at most four half-axes
    EXPECT_EQ(f.layer.RenderItems().size(), 6u);
    f.layer.Visible = false;
    EXPECT_TRUE(f.layer.RenderItems().empty());
}

// Only the last part of the package name reaches the file name. Id and version become folder
// names, so a separator or ".." in them could lead the path elsewhere.
TEST(CellOverlayStoreTest, PathPartsMustBePlainNames) {
    const std::string root = "/tmp/platform";
    EXPECT_EQ(CellOverlayStore::StatePath(root, "common", "dev", "maps/desert-2"),
              std::filesystem::path("/tmp/platform/Editor/common/dev/Markers/desert-2.markers.json"));
    struct Case {
        std::string id, version, package;
    };
    // The NUL case passes its length of 7, since a string built from the plain literal would end
    // at the NUL and become the acceptable name "co".
    for (const Case& c : {Case{"..", "dev", "maps/a"}, Case{"a/b", "dev", "maps/a"}, Case{"common", "", "maps/a"},
                          Case{"common", "dev", "maps/.."}, Case{"common", "dev", "maps/"},
                          Case{std::string("co\0mmon", 7), "dev", "a"}, Case{"common", "d\\v", "a"}}) {
        EXPECT_THROW(CellOverlayStore::StatePath(root, c.id, c.version, c.package), ArgumentError)
            << c.id << " " << c.version << " " << c.package;
    }
}

TEST(CellOverlayStoreTest, StateRoundTripsThroughThePlatformDirectory) {
    Veltor::Testing::TempDirectory temp;
    OverlayFixture f;
    f.layer.SetCell({3, 4}, 2);
    f.layer.SetCell({6, 6}, 7);
    // Leaves type 7 with an empty set, to check that an empty list survives the file under its own
    // key.
    f.layer.ClearType(7);
    f.layer.SetAlpha(120);
    f.layer.SideCount = 4;
    f.layer.AxisAngle = 45;
    f.layer.SetMode(2);
    EXPECT_THROW(f.layer.WriteSavedState(temp.Path().string()), ArgumentError); // no content named yet
    f.layer.SetContentIdentity("common", "dev");
    f.layer.WriteSavedState(temp.Path().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "Editor/common/dev/Markers/test.markers.json"));

    // Both fixtures build their maps alike, so this layer looks for the same file name that the
    // first one wrote.
    OverlayFixture g;
    g.layer.SetContentIdentity("common", "dev");
    EXPECT_FALSE(g.layer.LoadSavedState((temp / "elsewhere").string()));
    ASSERT_TRUE(g.layer.LoadSavedState(temp.Path().string()));
    EXPECT_EQ(g.layer.TypeAt({3, 4}), 2);
    EXPECT_TRUE(g.layer.TypeCells().Get(7).Empty());
    EXPECT_EQ(g.layer.Alpha(), 120);
    EXPECT_EQ(g.layer.RenderColours()[0].Argb >> 24, 120u);
    EXPECT_EQ(g.layer.MirrorMode(), 2);
    EXPECT_EQ(g.layer.SideCount, 4);
    EXPECT_EQ(g.layer.AxisAngle, 45);
}

// In the second half both sources name the content, and the file lands under other/1.0: names
// given explicitly win although WorldLoaded runs later.
TEST(CellOverlayStoreTest, TheWorldsRecordNamesTheContentUnlessTheCreatorDid) {
    Veltor::Testing::TempDirectory temp;
    OverlayFixture f;
    SimulationWorld& world = f.shown.renderer->World();
    world.MatchRecord().ContentId = "common";
    world.MatchRecord().ContentVersion = "dev";
    f.layer.WorldLoaded(world);
    f.layer.WriteSavedState(temp.Path().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "Editor/common/dev/Markers/test.markers.json"));

    OverlayFixture g;
    g.shown.renderer->World().MatchRecord().ContentId = "common";
    g.shown.renderer->World().MatchRecord().ContentVersion = "dev";
    g.layer.SetContentIdentity("other", "1.0");
    g.layer.WorldLoaded(g.shown.renderer->World());
    g.layer.WriteSavedState(temp.Path().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "Editor/other/1.0/Markers/test.markers.json"));
}

// A refused text must leave the painted cell and the starting alpha of 85 as they were. The texts
// fail in different ways, among them a root that is not an object, an alpha too large for 32 bits,
// a type key that is not a number and a cell with one coordinate.
TEST(CellOverlayStoreTest, BadFilesLeaveTheLayerAlone) {
    const std::vector<std::string> bad = {
        "not json",
        "[1, 2]",
        R"({"Alpha": "high"})",
        R"({"Alpha": 9999999999})",
        R"({"Tiles": {"x": []}})",
        R"({"Tiles": {"1": [[1]]}})",
        R"({"Tiles": {"1": 3}})",
    };
    for (const std::string& text : bad) {
        OverlayFixture f;
        f.layer.SetCell({1, 1}, 1);
        EXPECT_FALSE(f.layer.ApplySavedText(text)) << text;
        EXPECT_EQ(f.layer.TypeAt({1, 1}), 1) << text;
        EXPECT_EQ(f.layer.Alpha(), 85) << text;
    }
    // Types without a colour and cells off the map are dropped.
    OverlayFixture f;
    // Type 9 is past the last colour index, 7, and 50 and 99999 are past the last cell, 20, so (2,
    // 2) alone remains. Such entries are skipped and the load still succeeds.
    ASSERT_TRUE(f.layer.ApplySavedText(R"({"Tiles": {"9": [[1, 1]], "1": [[2, 2], [50, 2], [1, 99999]]}})"));
    EXPECT_FALSE(f.layer.TypeCells().Contains(9));
    EXPECT_EQ(f.layer.SaveState().Tiles.Get(1), (Cells{{2, 2}}));
}

// A file's side count decides how many copies each painted cell mirrors
// into: one the panel cannot set is not taken, and mirroring stays small.
TEST(CellOverlayStoreTest, ASideCountThePanelCannotSetIsNotTaken) {
    // Counts from outside 1 to 8 give way to the default while the rest of the text is still
    // applied, so the call returns true.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"282222222", CellOverlayLayer::DefaultSideCount},
        {"9", CellOverlayLayer::DefaultSideCount},
        {"0", CellOverlayLayer::DefaultSideCount},
        {"-3", CellOverlayLayer::DefaultSideCount},
        {"-2147483648", CellOverlayLayer::DefaultSideCount},
        {"1", 1},
        {"8", 8},
    };
    for (const auto& [count, kept] : cases) {
        for (const int32_t mode : {1, 2}) {
            OverlayFixture f;
            const std::string text = R"({"Tiles": {"1": [[2, 3]]}, "MirrorMode": )" + std::to_string(mode) +
                                     R"(, "SideCount": )" + count + "}";
            ASSERT_TRUE(f.layer.ApplySavedText(text)) << text;
            EXPECT_EQ(f.layer.SideCount, kept) << text;
            EXPECT_EQ(f.layer.MirrorMode(), mode) << text;
            // Limits the work for each painted cell: a count of 8 allows at most 10 results.
            EXPECT_LE(f.layer.MirrorCells({2, 3}).size(), static_cast<std::size_t>(kept) + 2) << text;
        }
    }
}

TEST(CellOverlayStoreTest, ACellListedUnderTwoTypesKeepsTheLastOnly) {
    OverlayFixture f;
    // Cell (3, 3) is listed under type 0 and again under type 1. The later entry takes it over,
    // which leaves (4, 4) alone in type 0.
    ASSERT_TRUE(f.layer.ApplySavedText(R"({"Tiles": {"0": [[3, 3], [4, 4]], "1": [[3, 3]]}})"));
    EXPECT_EQ(f.layer.TypeAt({3, 3}), 1);
    EXPECT_EQ(f.layer.SaveState().Tiles.Get(0), (Cells{{4, 4}}));
    EXPECT_EQ(f.layer.SaveState().Tiles.Get(1), (Cells{{3, 3}}));
}

} // namespace CellOverlayLayerTests
} // namespace Veltor::Common
