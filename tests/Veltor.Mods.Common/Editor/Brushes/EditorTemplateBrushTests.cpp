#include "Veltor.Mods.Common/Editor/Brushes/EditorValueBrush.h"

#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/FloodFillTemplateAction.h"
#include "Veltor.Mods.Common/Editor/Actions/PlaceTemplateAction.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorTemplateBrushTests {

using Testing::EditorToolWorld;
using Testing::Pointer;

// Ground (1) covers a new map; grass (2) and rock (4) are other templates;
// 3 is a 2 x 2 template whose bottom-left position is empty and whose
// top-right tile sits 2 steps lower; 5 is 2 x 2 and full; 6 picks any of
// three tiles.
constexpr const char* TileSetText =
    "Definition:\n\tTileSetId: test-tiles\n"
    "TerrainTypes:\n\tA:\n\t\tType: Plain\n\t\tColor: 00FF00\n"
    "TileTemplates:\n"
    "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT2:\n\t\tTemplateId: 2\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT3:\n\t\tTemplateId: 3\n\t\tTemplateSize: 2,2\n\t\tImages: a.png\n\t\tTileEntries:\n"
    "\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t\tHeight: 2\n\t\t\t3: Plain\n"
    "\tT4:\n\t\tTemplateId: 4\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT5:\n\t\tTemplateId: 5\n\t\tTemplateSize: 2,2\n\t\tImages: a.png\n\t\tTileEntries:\n"
    "\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t2: Plain\n\t\t\t3: Plain\n"
    "\tT6:\n\t\tTemplateId: 6\n\t\tTemplateSize: 1,1\n\t\tPickAnyTile: True\n\t\tImages: a.png\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t2: Plain\n";

// The in-memory file system ends with this call, so nothing may read tiles.yaml through it
// afterwards.
TerrainTileSet ReadTileSet() {
    ::Veltor::Testing::MemoryFileSystem files{{"tiles.yaml", TileSetText}};
    return TerrainTileSet(files, "tiles.yaml");
}

// Stands in for the terrain renderer: counts the previews it is asked for.
class PreviewCounter final : public Object, public TemplateTileSprites {
public:
    std::vector<SpriteDrawItem> TemplatePreviewInWorld(WorldRenderer&, const TileTemplate& tileTemplate,
                                                       Int3Position position) override {
        // Keeps the template and position of each request. The returned list is empty, so tests
        // can count rebuilds without any images.
        asked.push_back({tileTemplate.TemplateId, position});
        return {};
    }
    // There is no frame to return a reference to, so a test that gets here fails with an
    // exception.
    const SpriteFrame& TileSprite(TerrainTileRef, std::optional<int32_t>) override {
        throw NotSupportedError("no sprites");
    }
    static const TypeInfo& StaticType() {
        // The description is made on the first call and shared afterwards. Naming
        // TemplateTileSprites as an interface lets the component be found under that type as well
        // as its own.
        static const TypeInfo& info =
            TypeInfo::Describe<PreviewCounter>("TestPreviewCounter").Interface<TemplateTileSprites>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::pair<uint16_t, Int3Position>> asked;
};

// The factory builds a new counter each time it is called, so worlds don't share their counts.
std::vector<std::shared_ptr<ComponentConfig>> PreviewParts() {
    return {std::make_shared<::Veltor::Testing::FactoryConfig>(
        [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<PreviewCounter>(); })};
}

struct TemplateScene {
    // The default shape sets no maximum terrain height, which gives a map without heights; tests
    // that need them pass their own text.
    explicit TemplateScene(std::string_view shape = "TileSize: 60,30\n") : t(true, PreviewParts(), &tiles, shape) {}

    GridMap& Map() const { return t.w.Map(); }
    uint16_t TemplateAt(PackedCell cell) const { return Map().Tiles()[cell].TemplateId; }
    PreviewCounter& Previews() const { return t.w.World().WorldEntity()->Get<PreviewCounter>(); }
    std::shared_ptr<EditorValueBrush> Brush(uint16_t id) {
        auto brush = std::make_shared<EditorValueBrush>(*t.view, id, *t.w.renderer);
        t.view->SetCurrentTool(brush);
        return brush;
    }
    // Sends any kind of event with the left button, so it also serves for the moves and the
    // release of a drag.
    bool Press(EditorValueBrush& brush, PackedCell cell, PointerEventKind kind = PointerEventKind::Down,
               ModifierKeys modifiers = ModifierKeys::None) {
        return brush.HandleMouse(Pointer(kind, PointerButtons::Left, t.ScreenOfCell(cell), modifiers));
    }
    // Both corners are included. Tiles are written straight to the map, so this adds no history
    // entry and can't be undone.
    void Paint(PackedCell topLeft, PackedCell bottomRight, uint16_t id) {
        for (int32_t y = topLeft.Y(); y <= bottomRight.Y(); ++y)
            for (int32_t x = topLeft.X(); x <= bottomRight.X(); ++x)
                Map().Tiles().Set(PackedCell(x, y), TerrainTileRef(id, 0));
    }

    // Must stay declared before t: members are built in order and destroyed in reverse, and t is
    // given a pointer to this tile set, which therefore has to exist first and go last.
    TerrainTileSet tiles = ReadTileSet();
    EditorToolWorld t;
};

TEST(EditorTemplateBrush, AMapWithoutTemplatesRefusesTheBrushAndTheActions) {
    // The default world's map has no templates. The brush and the actions refuse it with different
    // exceptions, while an unknown id such as 99 on a map with templates gives KeyNotFoundError
    // from both.
    EditorToolWorld t;
    EXPECT_THROW(EditorValueBrush(*t.view, 1, *t.w.renderer), InvalidOperationError);
    EXPECT_THROW(PlaceTemplateAction(1, t.w.Map(), {1, 1}), InvalidCastError);
    EXPECT_THROW(FloodFillTemplateAction(1, t.w.Map(), {1, 1}), InvalidCastError);

    TemplateScene s;
    EXPECT_THROW(s.Brush(99), KeyNotFoundError);
    EXPECT_THROW(PlaceTemplateAction(99, s.Map(), {1, 1}), KeyNotFoundError);
}

TEST(EditorTemplateBrush, APlacementWritesTheFilledPositionsAndUndoRestoresExactlyThose) {
    TemplateScene s;
    // (5,6) lies under the empty bottom-left position of template 3 placed at (5,5). Grass there
    // makes it visible if the placement writes to that cell after all.
    s.Map().Tiles().Set(PackedCell(5, 6), TerrainTileRef(2, 0));
    s.t.history->Add(std::make_shared<PlaceTemplateAction>(3, s.Map(), PackedCell(5, 5)));
    const auto& placed = dynamic_cast<const PlaceTemplateAction&>(*s.t.history->UndoStack.back()->Edit);
    EXPECT_EQ(placed.Description(), "place 3");
    ASSERT_EQ(placed.Placement().Records().size(), 3u);
    // Tile indices run row by row: column + row * 2. So (5,5) is 0, (6,5) is 1 and (6,6) is 3,
    // while index 2 is the empty position.
    EXPECT_EQ(s.Map().Tiles()[PackedCell(5, 5)], TerrainTileRef(3, 0));
    EXPECT_EQ(s.Map().Tiles()[PackedCell(6, 5)], TerrainTileRef(3, 1));
    EXPECT_EQ(s.Map().Tiles()[PackedCell(6, 6)], TerrainTileRef(3, 3));
    EXPECT_EQ(s.TemplateAt({5, 6}), 2); // the empty position

    s.t.history->Undo();
    // Undo uses up the saved cells, and Redo records them afresh, as the count of 3 further down
    // shows.
    EXPECT_TRUE(placed.Placement().Records().empty());
    for (PackedCell cell : {PackedCell(5, 5), PackedCell(6, 5), PackedCell(6, 6)}) EXPECT_EQ(s.TemplateAt(cell), 1);
    EXPECT_EQ(s.TemplateAt({5, 6}), 2);
    s.t.history->Redo();
    EXPECT_EQ(placed.Placement().Records().size(), 3u);
    EXPECT_EQ(s.TemplateAt({6, 6}), 3);
}

TEST(EditorTemplateBrush, ACellTakesTheAnchorsHeightPlusItsTilesOffsetWithinTheGrid) {
    struct Case {
        const char* shape;
        uint8_t offsetCell; // the tile 2 steps lower
        uint8_t plainCell;
    };
    // The anchor stands at 3. With a maximum of 8 the offset cell gets 3 + 2 = 5; with a maximum
    // of 4 the same sum is cut to 4. The plain cell gets 3 + 0 = 3 in both. Without a maximum each
    // height stays 0.
    for (const Case c : {Case{"TileSize: 60,30\nMaximumTerrainHeight: 8\n", 5, 3},
                         Case{"TileSize: 60,30\nMaximumTerrainHeight: 4\n", 4, 3}, Case{"TileSize: 60,30\n", 0, 0}}) {
        TemplateScene s(c.shape);
        // The anchor's height is set before the action runs, because the heights of the whole
        // placement start from it.
        if (s.Map().HasHeights()) s.Map().Heights().Set(PackedCell(5, 5), 3);
        s.Map().Heights().Set(PackedCell(6, 6), 0);
        PlaceTemplateAction action(3, s.Map(), {5, 5});
        action.Execute();
        EXPECT_EQ(s.Map().Heights()[PackedCell(6, 5)], c.offsetCell) << c.shape;
        EXPECT_EQ(s.Map().Heights()[PackedCell(6, 6)], c.plainCell) << c.shape;
        // The cell was at 0 before the placement, so reverting has to restore heights as well as
        // tiles.
        action.Revert();
        EXPECT_EQ(s.Map().Heights()[PackedCell(6, 6)], 0) << c.shape;
    }
}

TEST(EditorTemplateBrush, APickAnyTemplateShowsOneOfItsTilesAtEachCell) {
    TemplateScene s;
    PlaceTemplateAction action(6, s.Map(), {2, 2});
    // The tile may differ from run to run, so the test repeats and checks just the range 0 to 2,
    // not how often each index comes up.
    for (int32_t i = 0; i < 20; ++i) {
        action.Execute();
        const TerrainTileRef tile = s.Map().Tiles()[PackedCell(2, 2)];
        EXPECT_EQ(tile.TemplateId, 6);
        EXPECT_LT(tile.TileIndex, 3);
    }
}

TEST(EditorTemplateBrush, PressAndDragPlaceWhereTheTemplateDoesNotStandYet) {
    TemplateScene s;
    auto brush = s.Brush(5);
    // Using the event and placing are separate matters: a move before any press is used, but
    // places nothing.
    EXPECT_TRUE(s.Press(*brush, {4, 4}, PointerEventKind::Move)); // no stroke yet
    EXPECT_EQ(s.t.Entries(), 0u);
    // Unlike a paint stroke, a press is recorded at once and doesn't wait for the release. It
    // covers (4,4) to (5,5).
    EXPECT_TRUE(s.Press(*brush, {4, 4}));
    EXPECT_EQ(s.t.Entries(), 1u);
    // (5,5) already shows template 5, so placing again from there would overlap the first copy.
    EXPECT_TRUE(s.Press(*brush, {5, 5}, PointerEventKind::Move)); // still on the placed template
    EXPECT_EQ(s.t.Entries(), 1u);
    EXPECT_TRUE(s.Press(*brush, {8, 4}, PointerEventKind::Move));
    EXPECT_TRUE(s.Press(*brush, {10, 4}, PointerEventKind::Move));
    // One entry from the press and one from each of the two moves to free ground. The last copy
    // covers (10,4) to (11,5).
    EXPECT_EQ(s.t.Entries(), 3u);
    EXPECT_EQ(s.TemplateAt({11, 5}), 5);
    EXPECT_TRUE(s.Press(*brush, {10, 4}, PointerEventKind::Up));
    EXPECT_FALSE(brush->Painting());
    // The release ended the stroke, so a move over free ground no longer places anything.
    EXPECT_TRUE(s.Press(*brush, {14, 4}, PointerEventKind::Move));
    EXPECT_EQ(s.t.Entries(), 3u);

    const Int2Pair at = s.t.ScreenOfCell({4, 4});
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::None, at)));
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Right, at)));
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Right, at)));
    EXPECT_EQ(s.t.view->CurrentTool().get(), static_cast<EditorTool*>(s.t.tool));
}

TEST(EditorTemplateBrush, AShiftPressFillsThePatchInTemplateStepsAsOneEntry) {
    TemplateScene s;
    // Grass at columns 3 to 7 of rows 3 to 5, bounded by rock below at 3.
    s.Paint({3, 3}, {7, 5}, 2);
    s.Paint({3, 6}, {7, 6}, 4);
    auto brush = s.Brush(5);
    EXPECT_TRUE(s.Press(*brush, {4, 4}, PointerEventKind::Down, ModifierKeys::Shift));
    // A fill is complete with the press, so moves that follow must not go on placing templates.
    EXPECT_FALSE(brush->Painting());
    ASSERT_EQ(s.t.Entries(), 1u);
    const auto& fill = dynamic_cast<const FloodFillTemplateAction&>(*s.t.history->UndoStack.back()->Edit);
    EXPECT_EQ(fill.Description(), "fill 5");
    // Rectangles at (4, 4) and (6, 4): those at (2, 4), (4, 2) and (4, 6)
    // would reach ground or rock.
    for (int32_t x = 3; x <= 7; ++x)
        for (int32_t y = 3; y <= 6; ++y) {
            // Two 2 x 2 rectangles side by side cover columns 4 to 7 of rows 4 and 5. Column 3 and
            // row 3 stay grass, because a step of two cells can't cover them without leaving the
            // patch.
            const bool filled = x >= 4 && x <= 7 && y >= 4 && y <= 5;
            EXPECT_EQ(s.TemplateAt({x, y}), filled ? 5 : (y == 6 ? 4 : 2)) << x << "," << y;
        }
    s.t.history->Undo();
    for (int32_t x = 3; x <= 7; ++x) EXPECT_EQ(s.TemplateAt({x, 4}), 2) << x;

    // A 1 x 1 template takes every cell of the patch, and nothing beyond.
    auto small = s.Brush(4);
    EXPECT_TRUE(s.Press(*small, {3, 3}, PointerEventKind::Down, ModifierKeys::Shift));
    // Undo took the first fill off the stack, so this fill is again the single entry.
    EXPECT_EQ(s.t.Entries(), 1u);
    for (int32_t x = 2; x <= 8; ++x)
        for (int32_t y = 2; y <= 6; ++y) {
            // Row 6 is included although the fill doesn't touch it: it was painted with rock,
            // which is also template 4. The grass patch itself ends at row 5.
            const bool patch = x >= 3 && x <= 7 && y >= 3 && y <= 6;
            EXPECT_EQ(s.TemplateAt({x, y}), patch ? 4 : 1) << x << "," << y;
        }
    // On the brush's own template nothing is filled.
    EXPECT_TRUE(s.Press(*small, {3, 3}, PointerEventKind::Down, ModifierKeys::Shift));
    // The press is still used, but a fill that would change nothing adds no entry.
    EXPECT_EQ(s.t.Entries(), 1u);
}

TEST(EditorTemplateBrush, AFillStopsWhereTheTemplateWouldLeaveThePlayableArea) {
    TemplateScene s;
    const IntRect bounds = s.Map().Bounds();
    // The last column inside the area. With X = 0 and a width of 20 it would be 19, the grass
    // would span 17 to 19, the first rectangle 17 to 18, and the next would need column 20.
    const int32_t right = bounds.X + bounds.Width - 1;
    // Three columns of grass at the right edge: one 2 x 2 step fits.
    s.Paint({right - 2, 0}, {right, 1}, 2);
    auto brush = s.Brush(5);
    EXPECT_TRUE(s.Press(*brush, {right - 2, 0}, PointerEventKind::Down, ModifierKeys::Shift));
    EXPECT_EQ(s.TemplateAt({right - 1, 1}), 5);
    // The last column stays grass though it belongs to the patch, because a rectangle there would
    // reach past the edge. Half a template is never written.
    EXPECT_EQ(s.TemplateAt({right, 0}), 2);
    EXPECT_EQ(s.TemplateAt({right, 1}), 2);
    // Outside the playable area nothing is filled.
    EXPECT_TRUE(s.Press(*brush, {right + 1, 0}, PointerEventKind::Down, ModifierKeys::Shift));
    EXPECT_EQ(s.t.Entries(), 1u);
}

TEST(EditorTemplateBrush, ThePreviewIsRebuiltOnlyWhenTheCellUnderThePointerChanges) {
    TemplateScene s;
    auto brush = s.Brush(3);
    // Building the brush already asks for one preview, before any pointer update.
    ASSERT_EQ(s.Previews().asked.size(), 1u);
    auto pointAt = [&](Int2Pair at) {
        PointerInput move = Pointer(PointerEventKind::Move, PointerButtons::None, at);
        WidgetRoot::Instance().HandleMouseInput(move);
        brush->Update(*s.t.w.renderer, *s.t.w.World().WorldEntity());
    };
    pointAt(s.t.ScreenOfCell({5, 7}));
    // Read after a first move to a neighbouring cell, so the count doesn't depend on where the
    // pointer was before the test.
    const std::size_t before = s.Previews().asked.size();
    const Int2Pair centre = s.t.ScreenOfCell({6, 7});
    pointAt(centre);
    ASSERT_EQ(s.Previews().asked.size(), before + 1);
    // The preview is asked for at the centre of the cell, not at the pointer's exact place.
    EXPECT_EQ(s.Previews().asked.back(), std::make_pair(uint16_t{3}, s.Map().CellCentre({6, 7})));
    EXPECT_EQ(brush->Cell(), PackedCell(6, 7));
    // One pixel to the side is still cell (6,7), so the count must stand still.
    pointAt({centre.X + 1, centre.Y});
    EXPECT_EQ(s.Previews().asked.size(), before + 1);
    pointAt(s.t.ScreenOfCell({7, 7}));
    EXPECT_EQ(s.Previews().asked.size(), before + 2);
    // The counter supplies no sprites, so this checks just that Render returns a list, not what is
    // in it.
    EXPECT_NE(brush->Render(*s.t.w.World().WorldEntity(), *s.t.w.renderer), nullptr);
}

} // namespace EditorTemplateBrushTests
} // namespace Veltor::Common
