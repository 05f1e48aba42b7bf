/*
 * Checks the overlay brush, which paints or erases cell types, and the two actions that clear one
 * type or the whole layer. A stroke is a left press, moves and a left release; it changes the
 * layer and reaches the history as a single entry holding what each changed cell had before. The
 * tests compare the layer's cells, the entry's changes and its description, then go through Undo
 * and Redo. OverlayScene gives each test the same two painted cells, written straight to the layer
 * so that the history starts empty.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorOverlayBrush.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/Actions/ClearOverlayKeyAction.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorObjectAction.h"
#include "Veltor.Mods.Common/Editor/Actions/OverlayPaintAction.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace EditorOverlayBrushTests {

using Testing::EditorToolWorld;
using Testing::Pointer;

struct OverlayScene {
    OverlayScene() {
        // The layer belongs to the world entity inside t, so this pointer is borrowed and holds
        // just as long as t does.
        layer = t.w.World().WorldEntity()->GetOrDefault<CellOverlayLayer>();
        layer->SetCell({3, 3}, 2);
        layer->SetCell({4, 3}, 1);
    }
    // A value paints that type; nullopt turns the brush into an eraser.
    std::shared_ptr<EditorOverlayBrush> Brush(std::optional<int32_t> value) {
        auto brush = std::make_shared<EditorOverlayBrush>(*t.view, value, *t.w.renderer);
        t.view->SetCurrentTool(brush);
        return brush;
    }
    // A left press, moves over the rest, a release.
    void Stroke(EditorOverlayBrush& brush, const std::vector<PackedCell>& cells) {
        // The first cell becomes the press and the others become moves with the left button held.
        // The list must not be empty, since the release below takes its position from the last
        // cell.
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_TRUE(brush.HandleMouse(Pointer(i == 0 ? PointerEventKind::Down : PointerEventKind::Move,
                                                  PointerButtons::Left, t.ScreenOfCell(cells[i]))));
        EXPECT_TRUE(
            brush.HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, t.ScreenOfCell(cells.back()))));
    }

    EditorToolWorld t;
    CellOverlayLayer* layer = nullptr;
};

TEST(EditorOverlayBrush, AStrokeRecordsEachCellOnceWithWhatItHeldBefore) {
    OverlayScene s;
    auto brush = s.Brush(2);
    // (2,3) goes from empty to 2, (3,3) already holds 2 and is skipped, and (4,3) goes from 1 to
    // 2. The second visits find type 2 and add nothing, and (5,3) goes from empty to 2, which
    // makes three changes.
    s.Stroke(*brush, {{2, 3}, {3, 3}, {4, 3}, {2, 3}, {4, 3}, {5, 3}});
    ASSERT_EQ(s.t.Entries(), 1u);
    const auto& stroke = dynamic_cast<const OverlayPaintAction&>(*s.t.history->UndoStack.back()->Edit);
    ASSERT_EQ(stroke.Changes().size(), 3u); // 3,3 already carried the type
    EXPECT_EQ(stroke.Changes()[0].Cell, PackedCell(2, 3));
    EXPECT_EQ(stroke.Changes()[0].Previous, std::nullopt);
    EXPECT_EQ(stroke.Changes()[1].Previous, std::optional<int32_t>(1));
    // The first number is the count of changed cells, the second the painted type.
    EXPECT_EQ(stroke.Description(), "paint 3 2");
    for (int32_t x = 2; x <= 5; ++x) EXPECT_EQ(s.layer->TypeAt({x, 3}), std::optional<int32_t>(2)) << x;

    s.t.history->Undo();
    EXPECT_EQ(s.layer->TypeAt({2, 3}), std::nullopt);
    // This cell was never part of the stroke, so undoing must leave its type 2 alone and not clear
    // it.
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::optional<int32_t>(2));
    EXPECT_EQ(s.layer->TypeAt({4, 3}), std::optional<int32_t>(1));
    EXPECT_EQ(s.layer->TypeAt({5, 3}), std::nullopt);
    s.t.history->Redo();
    EXPECT_EQ(s.layer->TypeAt({4, 3}), std::optional<int32_t>(2));
}

TEST(EditorOverlayBrush, AStrokeThatChangesNothingAddsNoEntry) {
    OverlayScene s;
    // The cell already holds type 2, so neither the press nor the move changes it. The next line
    // does the same with the eraser on a cell that is already empty.
    s.Stroke(*s.Brush(2), {{3, 3}, {3, 3}});
    s.Stroke(*s.Brush(std::nullopt), {{8, 8}});
    EXPECT_EQ(s.t.Entries(), 0u);
}

TEST(EditorOverlayBrush, ErasingDescribesTheCountOnlyAndUndoRepaints) {
    OverlayScene s;
    s.Stroke(*s.Brush(std::nullopt), {{3, 3}, {4, 3}});
    ASSERT_EQ(s.t.Entries(), 1u);
    // The 2 is the number of erased cells. They held types 2 and 1, so no single type could be
    // named.
    EXPECT_EQ(s.t.history->UndoStack.back()->Edit->Description(), "erase 2");
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::nullopt);
    s.t.history->Undo();
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::optional<int32_t>(2));
    EXPECT_EQ(s.layer->TypeAt({4, 3}), std::optional<int32_t>(1));
}

TEST(EditorOverlayBrush, MouseRules) {
    OverlayScene s;
    auto brush = s.Brush(3);
    const Int2Pair at = s.t.ScreenOfCell({6, 6});
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Middle, at)));
    EXPECT_FALSE(brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Right, at)));
    // A left release without a press before it is used up, yet it must not add an empty stroke or
    // change the current tool.
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, at))); // no stroke
    EXPECT_EQ(s.t.Entries(), 0u);
    EXPECT_EQ(s.t.view->CurrentTool(), brush);
    // The local shared pointer keeps the brush alive after the view has let go of it, so the
    // comparison below is still against a live object.
    EXPECT_TRUE(brush->HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Right, at)));
    EXPECT_NE(s.t.view->CurrentTool(), brush);
}

TEST(ClearOverlayKeyAction, UndoGivesTheTypeItsCellsBack) {
    OverlayScene s;
    s.layer->SetCell({5, 5}, 2);
    // The test makes no separate call to run the action, so building it and adding it to the
    // history must be enough to clear the cells.
    s.t.history->Add(std::make_shared<ClearOverlayKeyAction>(*s.layer, 2));
    // Type 2 is held by two cells, (3,3) and (5,5), so the type and the count are both 2 here and
    // this check can't tell their order.
    EXPECT_EQ(s.t.history->UndoStack.back()->Edit->Description(), "clear 2 2");
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::nullopt);
    EXPECT_EQ(s.layer->TypeAt({5, 5}), std::nullopt);
    EXPECT_EQ(s.layer->TypeAt({4, 3}), std::optional<int32_t>(1));
    s.t.history->Undo();
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::optional<int32_t>(2));
    EXPECT_EQ(s.layer->TypeAt({5, 5}), std::optional<int32_t>(2));
    // The layer also keeps the cells grouped by type, and undo has to restore that grouping along
    // with the single cells.
    EXPECT_EQ(s.layer->TypeCells().Get(2).Count(), 2u);
    // No cell in this scene holds type 6, and the constructor itself throws, so such an action
    // never gets as far as the history.
    EXPECT_THROW(ClearOverlayKeyAction(*s.layer, 6), KeyNotFoundError);
}

TEST(EditorObjectAction, ClearingTheLayerAndUndoingRestoresEveryType) {
    OverlayScene s;
    s.layer->SetCell({5, 5}, 2);
    s.t.history->Add(std::make_shared<EditorObjectAction>(*s.layer));
    // The count covers cells of every type: (3,3) and (5,5) with 2 and (4,3) with 1.
    EXPECT_EQ(s.t.history->UndoStack.back()->Edit->Description(), "clear all 3");
    EXPECT_TRUE(s.layer->TypeCells().Empty());
    s.t.history->Undo();
    EXPECT_EQ(s.layer->TypeAt({3, 3}), std::optional<int32_t>(2));
    EXPECT_EQ(s.layer->TypeAt({5, 5}), std::optional<int32_t>(2));
    EXPECT_EQ(s.layer->TypeAt({4, 3}), std::optional<int32_t>(1));
}

} // namespace EditorOverlayBrushTests
} // namespace Veltor::Common
