/*
 * Checks the editor clipboard from capture to paste, the clearing of an area, and the brush that
 * stamps a captured region. Source and target areas differ in tile, height, resource and entity,
 * so each check can tell which side a value came from. The mask picks what is touched: 1 for tiles
 * with their heights, 2 for resources, 4 for entities, and sums of these for several. Edits go
 * through the history, which applies an action when it is added, and undo must bring back the very
 * records that were removed.
 */
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"

#include "Veltor.Mods.Common/Editor/Actions/ClearAreaAction.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardPaste.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrush.h"
#include "Veltor.Mods.Common/Editor/Actions/PasteAction.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorClipboardTests {

using Testing::EditorToolWorld;
using Testing::Pointer;

constexpr TerrainTileRef Rock{7, 2};
constexpr TerrainTileRef Plain{1, 0};

// Source 2,2..4,3: rock at height 3 with ore (density 5) on its top row, a
// crate at 3,3; the target area around 10,10 holds sand, gems and a barrel.
struct ClipboardScene {
    // Both regions include their two corners and so hold 3 by 2 cells. The crate sits one cell
    // right of and below the source corner, so a paste at 10,10 puts its copy at 11,11, right on
    // the barrel. The source row without ore shows what a paste does with cells that were captured
    // empty.
    ClipboardScene() {
        for (const PackedCell cell : ::Veltor::CellRegion(0, {2, 2}, {4, 3})) {
            Map().Tiles().Set(cell, Rock);
            Map().Heights().Set(cell, 3);
            if (cell.Y() == 2) t.layer->AddResource("ore", cell, 5);
        }
        for (const PackedCell cell : ::Veltor::CellRegion(0, {10, 10}, {12, 11})) {
            Map().Tiles().Set(cell, TerrainTileRef(9, 9));
            t.layer->AddResource("gems", cell, 2);
        }
        crate = t.Add("Crate", "box", {3, 3});
        barrel = t.Add("Barrel", "box", {11, 11});
    }
    GridMap& Map() const { return t.w.Map(); }
    ClipboardContent Capture(int32_t mask) const {
        return EditorClipboard::CaptureRegion(Map(), t.Registry(), t.layer, ::Veltor::CellRegion(0, {2, 2}, {4, 3}),
                                              mask);
    }
    // Captures the source anew at each call, then adds the paste to the history, which carries it
    // out at once.
    void Paste(int32_t mask, PackedCell at) {
        t.history->Add(std::make_shared<PasteAction>(
            std::make_shared<ClipboardPaste>(mask, t.layer, at, Map(), Capture(mask), t.Registry(), true)));
    }
    std::vector<std::string> NamesIn(PackedCell a, PackedCell b) const {
        std::vector<std::string> names;
        for (const EditorPlacedEntity* r : t.Registry().QueryArea(a, b)) names.push_back(r->Name());
        return names;
    }

    EditorToolWorld t;
    std::shared_ptr<EditorPlacedEntity> crate;
    std::shared_ptr<EditorPlacedEntity> barrel;
};

// The scene is a struct of its own so that a test can also build further untouched scenes beside
// the one it inherits.
struct ClipboardTest : ::testing::Test, ClipboardScene {};

TEST_F(ClipboardTest, CaptureTakesEveryCellAndEntitiesOnlyWhenAsked) {
    // Mask 3 lacks the entity bit, so the crate is left out, while the cells are captured with all
    // their contents.
    const ClipboardContent plain = Capture(3);
    EXPECT_EQ(plain.Cells.Count(), 6u);
    EXPECT_TRUE(plain.Entities.Empty());
    const ClipboardCell& top = plain.Cells.Get(PackedCell(2, 2));
    EXPECT_EQ(top.Tile, Rock);
    EXPECT_EQ(top.Height, 3);
    ASSERT_TRUE(top.Content);
    EXPECT_EQ(top.Content->Type, "ore");
    const ClipboardContent withEntities = Capture(4);
    ASSERT_EQ(withEntities.Entities.Count(), 1u);
    // The clipboard holds the crate's own record under its name, not a copy; new records come into
    // being when pasting.
    EXPECT_EQ(withEntities.Entities.Get(std::string("Crate")), crate);
    // Without a layer no contents are kept.
    EXPECT_FALSE(
        EditorClipboard::CaptureRegion(Map(), t.Registry(), nullptr, ::Veltor::CellRegion(0, {2, 2}, {2, 2}), 7)
            .Cells.Get(PackedCell(2, 2))
            .Content);
}

TEST_F(ClipboardTest, TheMaskDecidesWhatAPasteWrites) {
    struct Case {
        int32_t mask;
        bool tiles, resources, entities;
    };
    for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{4, false, false, true}}) {
        // A paste alters the target, so each mask needs a scene of its own.
        ClipboardScene fresh;
        fresh.Paste(c.mask, {10, 10});
        GridMap& map = fresh.Map();
        // Comparing with the expected truth value checks both directions: the tile is rock when
        // the mask includes tiles and is not when it leaves them out.
        EXPECT_EQ(map.Tiles()[PackedCell(11, 11)] == Rock, c.tiles) << c.mask;
        EXPECT_EQ(map.Heights()[PackedCell(11, 11)] == 3, c.tiles) << c.mask;
        // Resources: the target's are replaced, and cells captured without any end up empty.
        const ResourceCellContents top = fresh.t.layer->ContentsAt({11, 10});
        // 11,10 takes its content from 3,2, which has ore, and 11,11 from 3,3, which has none.
        const ResourceCellContents bottom = fresh.t.layer->ContentsAt({11, 11});
        EXPECT_EQ(top.Type, c.resources ? "ore" : "gems") << c.mask;
        EXPECT_EQ(top.Density, c.resources ? 5 : 2) << c.mask;
        EXPECT_EQ(bottom.Type, c.resources ? "" : "gems") << c.mask;
        // Entities: the target's are removed first, the copies get new names.
        const std::vector<std::string> names = fresh.NamesIn({10, 10}, {12, 11});
        if (c.entities) {
            ASSERT_EQ(names.size(), 1u);
            // The original crate still stands in the source area under its name, so the copy
            // cannot use it too.
            EXPECT_NE(names[0], "Crate");
            EXPECT_EQ(fresh.t.Registry().FindByName(names[0])->Cell(), PackedCell(11, 11));
        } else {
            EXPECT_EQ(names, std::vector<std::string>{"Barrel"});
        }
        // The number is the count of captured cells, 3 by 2, whichever parts the mask lets
        // through.
        EXPECT_EQ(fresh.t.history->UndoStack.back()->Edit->Description(), "paste 6");
    }
}

TEST_F(ClipboardTest, PastingTwiceLeavesOneCopyAndUndoBringsBackTheOverwrittenRecords) {
    // Kept to compare identity, not just the name. The scene's shared pointer keeps the record
    // alive after the paste removes it, so its address cannot be reused by another one.
    EditorPlacedEntity* barrelRecord = barrel.get();
    Paste(7, {10, 10});
    // The second paste removes the copy made by the first before adding its own, which leaves one
    // entity instead of two.
    Paste(7, {10, 10});
    EXPECT_EQ(NamesIn({10, 10}, {12, 11}).size(), 1u);
    t.history->Undo();
    t.history->Undo();
    EXPECT_EQ(NamesIn({10, 10}, {12, 11}), std::vector<std::string>{"Barrel"});
    EXPECT_EQ(t.Registry().FindByName("Barrel"), barrelRecord);
    EXPECT_EQ(Map().Tiles()[PackedCell(10, 10)], TerrainTileRef(9, 9));
    EXPECT_EQ(t.layer->ContentsAt({11, 11}).Type, "gems");
    // Redo pastes again, with fresh names.
    t.history->Redo();
    // A single redo repeats the first paste, which takes the barrel away again and adds a crate
    // copy.
    EXPECT_EQ(NamesIn({10, 10}, {12, 11}).size(), 1u);
    EXPECT_NE(NamesIn({10, 10}, {12, 11})[0], "Barrel");
}

TEST_F(ClipboardTest, APastePastTheEdgeWritesOnlyWhatFits) {
    // From 18,18 the region would reach x 20, so its last column is dropped and the other two are
    // written.
    Paste(7, {18, 18}); // the crate would land at 19,19; x 20 is off the map
    EXPECT_EQ(Map().Tiles()[PackedCell(19, 19)], Rock);
    EXPECT_EQ(Map().Tiles()[PackedCell(18, 18)], Rock);
    EXPECT_EQ(NamesIn({18, 18}, {19, 19}).size(), 1u);
    Paste(7, {19, 19}); // now the crate would land off the map
    // The crate copy of the first paste stood at 19,19 and is removed as part of the target, while
    // the new copy does not fit and is left out.
    EXPECT_EQ(NamesIn({18, 18}, {19, 19}).size(), 0u);
    EXPECT_EQ(Map().Tiles()[PackedCell(19, 19)], Rock);
}

TEST_F(ClipboardTest, AnEmptyClipboardPastesNothingButIsRecorded) {
    ClipboardContent empty;
    // The region spans four cells but no cell was captured for it.
    empty.Region = ::Veltor::CellRegion(0, {0, 0}, {1, 1});
    const std::size_t before = t.Entries();
    t.history->Add(std::make_shared<PasteAction>(
        std::make_shared<ClipboardPaste>(3, t.layer, PackedCell(10, 10), Map(), empty, t.Registry(), true)));
    EXPECT_EQ(t.Entries(), before + 1);
    EXPECT_EQ(Map().Tiles()[PackedCell(10, 10)], TerrainTileRef(9, 9));
    // A cell missing from the clipboard leaves the target as it is, unlike a cell that was
    // captured without resources, which empties it.
    EXPECT_EQ(t.layer->ContentsAt({10, 10}).Type, "gems");
}

TEST_F(ClipboardTest, DeletingAnAreaAndUndoingRestoresItsContentAndItsRecords) {
    EditorPlacedEntity* crateRecord = crate.get();
    auto clear =
        std::make_shared<ClearAreaAction>(Map(), 7, ::Veltor::CellRegion(0, {2, 2}, {4, 3}), t.layer, t.Registry());
    EXPECT_EQ(clear->Description(), "clear 2,2 2x1");
    t.history->Add(clear);
    // Clearing does not leave a hole: the cell gets the plain tile at height 0.
    EXPECT_EQ(Map().Tiles()[PackedCell(3, 2)], Plain);
    EXPECT_EQ(Map().Heights()[PackedCell(3, 2)], 0);
    EXPECT_TRUE(t.layer->ContentsAt({3, 2}).Type.empty());
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
    t.history->Undo();
    EXPECT_EQ(Map().Tiles()[PackedCell(3, 2)], Rock);
    EXPECT_EQ(Map().Heights()[PackedCell(3, 2)], 3);
    EXPECT_EQ(t.layer->ContentsAt({3, 2}).Density, 5);
    // The same record, under its name.
    EXPECT_EQ(t.Registry().FindByName("Crate"), crateRecord);
    // A second round of redo and undo must remove and return the same record again, not only the
    // first one.
    t.history->Redo();
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
    t.history->Undo();
    EXPECT_EQ(t.Registry().FindByName("Crate"), crateRecord);

    // Mask 1 leaves resources and entities alone.
    t.history->Add(
        std::make_shared<ClearAreaAction>(Map(), 1, ::Veltor::CellRegion(0, {2, 2}, {4, 3}), t.layer, t.Registry()));
    EXPECT_EQ(Map().Tiles()[PackedCell(2, 2)], Plain);
    EXPECT_EQ(t.layer->ContentsAt({2, 2}).Type, "ore");
    EXPECT_EQ(t.Registry().FindByName("Crate"), crateRecord);
}

TEST_F(ClipboardTest, TheStampBrushPastesOnEveryLeftPressAndGivesBackTheView) {
    int32_t mask = 1;
    // The brush gets a function instead of a fixed mask and asks it when it pastes, so changing
    // the local variable changes the next stamp without a new brush.
    auto brush = std::make_shared<EditorStampBrush>(*t.view, *t.w.renderer, Capture(7), t.layer, [&] { return mask; });
    t.view->SetCurrentTool(brush);
    const Int2Pair at = t.ScreenOfCell({10, 10});
    EXPECT_TRUE(t.view->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Left, at)));
    EXPECT_EQ(Map().Tiles()[PackedCell(10, 10)], Rock);
    // With mask 1 the press wrote tiles and left the barrel standing, although the clipboard holds
    // the crate.
    EXPECT_EQ(NamesIn({10, 10}, {12, 11}), std::vector<std::string>{"Barrel"});
    mask = 4;
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Left, at)));
    // Each press of the left button makes a history entry of its own, so stamps can be undone one
    // by one.
    EXPECT_EQ(t.Entries(), 2u);
    // Releasing the left button and pressing the right one are not consumed; it is the release of
    // the right button, further down, that ends the brush.
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, at)));
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Right, at)));
    EXPECT_EQ(*brush->ClipboardRegion(), ::Veltor::CellRegion(0, {2, 2}, {4, 3}));
    brush->SetPreviewCell(PackedCell(5, 5));
    EXPECT_EQ(brush->TargetCell(), PackedCell(5, 5));
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Right, at)));
    // The view is back on its default tool. The brush can still be used above this point because
    // the test holds a shared pointer to it.
    EXPECT_EQ(t.view->CurrentTool(), t.view->DefaultTool());
}

} // namespace EditorClipboardTests
} // namespace Veltor::Common
