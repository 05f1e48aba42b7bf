/*
 * Checks EditorListBrush as a resource painter that lays "ore" on the resource layer. Cells change
 * while the button is still down, and the release turns the stroke into one history entry whose
 * Undo brings back the earlier type and density. Cells the layer refuses are left out, and a
 * stroke made up of them leaves no entry. ResourceScene starts with one gem cell, so that painting
 * over something can be told from painting on empty ground.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorListBrush.h"

#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/ResourcePaintAction.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace EditorResourceBrushTests {

using Testing::EditorToolWorld;
using Testing::Pointer;

struct ResourceScene {
    // The gem goes straight into the layer, not through the history. Its density of 3 differs from
    // the painted 10, so an undo that restored the type alone would be noticed.
    ResourceScene() { t.layer->AddResource("gem", {3, 2}, 3); }
    std::shared_ptr<EditorListBrush> Brush() {
        auto brush = std::make_shared<EditorListBrush>(*t.view, "ore", *t.w.renderer);
        t.view->SetCurrentTool(brush);
        return brush;
    }
    // A left press, moves over the rest, a release.
    void Stroke(EditorListBrush& brush, const std::vector<PackedCell>& cells) {
        // Needs at least one cell, because the release reuses the last one. Each event must be
        // reported as used, refused cells included.
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_TRUE(brush.HandleMouse(Pointer(i == 0 ? PointerEventKind::Down : PointerEventKind::Move,
                                                  PointerButtons::Left, t.ScreenOfCell(cells[i]))));
        EXPECT_TRUE(
            brush.HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, t.ScreenOfCell(cells.back()))));
    }
    ResourceCellContents At(PackedCell cell) const { return t.layer->ContentsAt(cell); }

    EditorToolWorld t;
};

TEST(EditorResourceBrush, AStrokeIsOneEntryThatUndoRestoresAndRedoPaintsAgain) {
    ResourceScene s;
    auto brush = s.Brush();
    const std::vector<PackedCell> cells{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
    // The events are sent by hand instead of through Stroke, so that each cell can be checked
    // before the next event and before the release.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        brush->HandleMouse(Pointer(i == 0 ? PointerEventKind::Down : PointerEventKind::Move, PointerButtons::Left,
                                   s.t.ScreenOfCell(cells[i])));
        EXPECT_EQ(s.At(cells[i]).Type, "ore"); // painted live, at the largest density
        EXPECT_EQ(s.At(cells[i]).Density, 10);
    }
    // The layer has changed, but the history must stay empty until the release.
    EXPECT_EQ(s.t.Entries(), 0u);
    brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, s.t.ScreenOfCell(cells.back())));
    ASSERT_EQ(s.t.Entries(), 1u);
    const auto& stroke = dynamic_cast<const ResourcePaintAction&>(*s.t.history->UndoStack.back()->Edit);
    // The gem cell counts as well, since replacing another type is a change.
    EXPECT_EQ(stroke.Changes().size(), 4u);
    EXPECT_EQ(stroke.Description(), "paint 4 ore");
    // After the release the brush must hold a different stroke object from the recorded one;
    // otherwise later painting would alter an entry that is already in the history.
    EXPECT_NE(brush->Stroke(), &stroke);
    EXPECT_FALSE(brush->Painting());

    s.t.history->Undo();
    EXPECT_EQ(s.At({3, 2}).Type, "gem");
    EXPECT_EQ(s.At({3, 2}).Density, 3);
    for (PackedCell cell : {PackedCell(2, 2), PackedCell(4, 2), PackedCell(5, 2)}) EXPECT_TRUE(s.At(cell).Type.empty());
    s.t.history->Redo();
    for (PackedCell cell : cells) {
        EXPECT_EQ(s.At(cell).Type, "ore");
        EXPECT_EQ(s.At(cell).Density, 10);
    }
}

TEST(EditorResourceBrush, AStrokeRecordsEachCellOnceWithWhatItHeldBefore) {
    ResourceScene s;
    auto brush = s.Brush();
    // The second visits must not be recorded. By then both cells hold ore, and keeping that as the
    // earlier content would make Undo bring back ore instead of the gem and the empty cell.
    s.Stroke(*brush, {{3, 2}, {4, 2}, {3, 2}, {4, 2}});
    ASSERT_EQ(s.t.Entries(), 1u);
    const auto& stroke = dynamic_cast<const ResourcePaintAction&>(*s.t.history->UndoStack.back()->Edit);
    EXPECT_EQ(stroke.Changes().size(), 2u);
    EXPECT_EQ(stroke.Description(), "paint 2 ore");
    s.t.history->Undo();
    EXPECT_EQ(s.At({3, 2}).Type, "gem");
    EXPECT_EQ(s.At({3, 2}).Density, 3);
    EXPECT_TRUE(s.At({4, 2}).Type.empty());
}

TEST(EditorResourceBrush, RefusedCellsAreSkippedAndAStrokeOfThemAddsNothing) {
    ResourceScene s;
    // The layer's refused set is keyed by a cell's packed bits. (8,6) is left out on purpose, so
    // that it lies between two refused cells.
    for (PackedCell cell : {PackedCell(6, 6), PackedCell(7, 6), PackedCell(9, 6)})
        s.t.layer->refused.insert(cell.Bits());
    auto brush = s.Brush();
    s.Stroke(*brush, {{6, 6}, {7, 6}});
    EXPECT_EQ(s.t.Entries(), 0u);
    EXPECT_TRUE(s.At({6, 6}).Type.empty());
    // (7,6) and (9,6) are refused and (8,6) is painted: a refused first cell doesn't stop the
    // stroke, and one change remains.
    s.Stroke(*brush, {{7, 6}, {8, 6}, {9, 6}});
    ASSERT_EQ(s.t.Entries(), 1u);
    EXPECT_EQ(dynamic_cast<const ResourcePaintAction&>(*s.t.history->UndoStack.back()->Edit).Changes().size(), 1u);

    const Int2Pair at = s.t.ScreenOfCell({4, 4});
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::None, at)));
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Right, at)));
    // Releasing the right button ends the brush and returns the view to its default tool, although
    // the right press itself was declined.
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Right, at)));
    EXPECT_EQ(s.t.view->CurrentTool().get(), static_cast<EditorTool*>(s.t.tool));
}

TEST(EditorResourceBrush, NeedsAResourceLayerAndFollowsThePointersCell) {
    // Passing false gives a world without a resource layer, and the brush must refuse to be built
    // there.
    EditorToolWorld bare(false);
    EXPECT_THROW(EditorListBrush(*bare.view, "ore", *bare.w.renderer), NullReferenceError);

    ResourceScene s;
    auto brush = s.Brush();
    PointerInput move = Pointer(PointerEventKind::Move, PointerButtons::None, s.t.ScreenOfCell({8, 3}));
    // Update isn't told the position, so the move has to pass through WidgetRoot first.
    WidgetRoot::Instance().HandleMouseInput(move);
    brush->Update(*s.t.w.renderer, *s.t.w.World().WorldEntity());
    EXPECT_EQ(brush->Cell(), PackedCell(8, 3));
    // The world has no resource renderer to preview with.
    EXPECT_TRUE(brush->Preview().empty());
}

} // namespace EditorResourceBrushTests
} // namespace Veltor::Common
