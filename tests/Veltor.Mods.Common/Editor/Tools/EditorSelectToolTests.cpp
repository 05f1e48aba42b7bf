/*
 * Drives the editor's select tool through a real test world and checks what each gesture leaves
 * behind. Pointer events go into the tool's mouse handler, or ready-made actions go straight into
 * the undo history. The assertions then read the selection, the entity registry, the resource
 * layer and the undo stack. Adding an action to the history also performs it, so an effect is
 * visible before any redo. Most tests share a fixture that is rebuilt for each test, so entry
 * counts start at zero; where an earlier step may have left entries, the count is taken again just
 * before the gesture under test.
 */
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/DeleteEntityAction.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/Actions/MoveEntityAction.h"
#include "Veltor.Mods.Common/Editor/Actions/RemoveEntityAction.h"
#include "Veltor.Mods.Common/Editor/Actions/RemoveResourceAction.h"
#include "Veltor.Mods.Common/Editor/Actions/SelectionChangeAction.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorSelectToolTests {

using Testing::EditorToolWorld;
using Testing::Pointer;
using Kind = PointerEventKind;
using Buttons = PointerButtons;

// Builds a selection whose entity half is null. Both corners belong to the region, so passing the
// same cell twice selects that one cell.
std::shared_ptr<const EditorSelection> AreaSelection(PackedCell a, PackedCell b) {
    return std::make_shared<const EditorSelection>(
        EditorSelection{std::make_shared<const Veltor::CellRegion>(0, a, b), nullptr});
}

// The counterpart with a null area. The record stays shared with the registry, so selecting
// through it marks the very object the test holds.
std::shared_ptr<const EditorSelection> EntitySelection(std::shared_ptr<EditorPlacedEntity> record) {
    return std::make_shared<const EditorSelection>(EditorSelection{nullptr, std::move(record)});
}

// GoogleTest constructs a new fixture for every test, so selection, hover state and history never
// carry over from one test to the next.
struct ToolTest : ::testing::Test {
    // Hands back the tool's own answer, which differs by gesture: a left press on an unselected
    // entity gives true, while a press that grabs one for moving gives false.
    bool Send(Kind kind, Buttons buttons, Int2Pair at, ModifierKeys modifiers = ModifierKeys::None) {
        return t.tool->HandleMouse(Pointer(kind, buttons, at, modifiers));
    }
    // Press, release at one point: a click.
    void Click(Buttons buttons, Int2Pair at, ModifierKeys modifiers = ModifierKeys::None) {
        // No move is sent between the two events, so the drag distance stays zero and the gesture
        // cannot turn into an area.
        Send(Kind::Down, buttons, at, modifiers);
        Send(Kind::Up, buttons, at, modifiers);
    }
    // Gives null when no entity is selected. The selection record itself is dereferenced without a
    // check, because "nothing selected" is an empty record and not a null pointer.
    EditorPlacedEntity* Selected() const { return t.tool->Selection()->Entity.get(); }
    EditorToolWorld t;
};

// The count must end at 3: one for adding the action, one for the undo and one for the redo. The
// earlier attempt to install the current record must add nothing.
TEST_F(ToolTest, SelectionChangesRaiseTheirEventOnEveryUndoAndRedo) {
    int changes = 0;
    t.tool->SelectionChanged().Add([&] { ++changes; });
    auto box = t.Add("Crate", "box", {5, 5});
    const auto previous = t.tool->Selection();
    t.tool->SetSelection(previous); // the installed record itself: nothing
    EXPECT_EQ(changes, 0);
    // The old selection is passed as an object, not as the shared pointer. That is why the undo
    // installs a record with equal content at a different address, which the pointer comparison
    // below relies on.
    t.history->Add(std::make_shared<SelectionChangeAction>(*t.tool, EntitySelection(box), *previous));
    EXPECT_TRUE(box->Selected());
    t.history->Undo();
    EXPECT_FALSE(box->Selected());
    EXPECT_NE(t.tool->Selection(), previous); // a copy comes back
    t.history->Redo();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Selected(), box.get());
    EXPECT_TRUE(t.history->IsModified());
}

// The actions are described without being put in the history, so the texts must come from the
// constructor arguments alone and be right before anything is performed.
TEST_F(ToolTest, DescriptionsUseTheSharedArguments) {
    auto box = t.Add("Crate", "box", {5, 5});
    const EditorSelection none;
    // A single cell is 0 wide and 0 high.
    EXPECT_EQ(SelectionChangeAction(*t.tool, AreaSelection({3, 4}, {3, 4}), none).Description(), "area 3,4 0x0");
    // Sizes are corner differences, not cell counts: 5 - 3 = 2 and 7 - 4 = 3, although the region
    // covers 3 by 4 cells.
    EXPECT_EQ(SelectionChangeAction(*t.tool, AreaSelection({3, 4}, {5, 7}), none).Description(), "area 3,4 2x3");
    EXPECT_EQ(SelectionChangeAction(*t.tool, EntitySelection(box), none).Description(), "select Crate");
    EXPECT_EQ(SelectionChangeAction(*t.tool, std::make_shared<const EditorSelection>(), none).Description(),
              "deselect");
    EXPECT_EQ(RemoveResourceAction(*t.layer, PackedCell(1, 1), "ore").Description(), "remove ore");
    // Removal and deletion share their message.
    EXPECT_EQ(RemoveEntityAction(t.Registry(), box).Description(),
              DeleteEntityAction(*t.tool, t.Registry(), box).Description());
    // The type comes first and the name second, the reverse of the order in which Add takes them.
    // Selecting, by contrast, mentions the name alone.
    EXPECT_EQ(RemoveEntityAction(t.Registry(), box).Description(), "remove box Crate");
}

// Identity matters here, not equality: later actions in the history hold the same record, so an
// undo that built a new entity would leave them working on a stale one. The raw address is kept to
// compare against.
TEST_F(ToolTest, RemovedRecordsComeBackAsTheSameObjects) {
    auto box = t.Add("Crate", "box", {5, 5});
    EditorPlacedEntity* raw = box.get();
    // The test gives up its own reference here, so from now on the entity is reached through the
    // raw pointer or the registry.
    t.history->Add(std::make_shared<RemoveEntityAction>(t.Registry(), std::move(box)));
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
    t.history->Undo();
    EXPECT_EQ(t.Registry().FindByName("Crate"), raw);

    // Deleting the selected entity: undo selects it alone, though an area was selected too.
    auto both = std::make_shared<const EditorSelection>(EditorSelection{
        std::make_shared<const Veltor::CellRegion>(0, PackedCell(1, 1), PackedCell(2, 2)), t.Registry().Shared(*raw)});
    // Installed directly on the tool, so no history entry is made for it and a single undo below
    // reverses just the deletion.
    t.tool->SetSelection(both);
    t.history->Add(std::make_shared<DeleteEntityAction>(*t.tool, t.Registry(), t.Registry().Shared(*raw)));
    // Deleting the entity empties the whole selection, the area half included.
    EXPECT_FALSE(t.tool->Selection()->HasContent());
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
    t.history->Undo();
    EXPECT_EQ(t.Registry().FindByName("Crate"), raw);
    EXPECT_EQ(Selected(), raw);
    EXPECT_EQ(t.tool->Selection()->Area, nullptr);
    EXPECT_TRUE(raw->Selected());
}

// The action receives a cell and a type but no density. The 7 that returns on undo must therefore
// have been read from the layer when the action was performed.
TEST_F(ToolTest, RemovedResourcesComeBackWithTypeAndDensity) {
    t.layer->AddResource("ore", {4, 4}, 7);
    t.history->Add(std::make_shared<RemoveResourceAction>(*t.layer, PackedCell(4, 4), "ore"));
    // An empty type is how the layer reports a cell without a resource.
    EXPECT_TRUE(t.layer->ContentsAt({4, 4}).Type.empty());
    t.history->Undo();
    EXPECT_EQ(t.layer->ContentsAt({4, 4}).Type, "ore");
    EXPECT_EQ(t.layer->ContentsAt({4, 4}).Density, 7);
    t.history->Redo();
    EXPECT_TRUE(t.layer->ContentsAt({4, 4}).Type.empty());
}

// A click that would change nothing must not leave an entry, or the user would have to undo steps
// with no visible effect.
TEST_F(ToolTest, AClickOnEmptyGroundClearsASelectionOnce) {
    const Int2Pair ground = t.ScreenOfCell({3, 3});
    Click(Buttons::Left, ground);
    EXPECT_EQ(t.Entries(), 0u); // nothing selected: nothing recorded
    int committed = 0;
    t.tool->SelectionCommitted().Add([&] { ++committed; });
    // Setting the selection directly records nothing, so the one entry and the one commit counted
    // below both belong to the click.
    t.tool->SetSelection(AreaSelection({1, 1}, {2, 2}));
    Click(Buttons::Left, ground);
    EXPECT_EQ(t.Entries(), 1u);
    EXPECT_FALSE(t.tool->Selection()->HasContent());
    EXPECT_EQ(committed, 1);
}

// The moves are chosen around a straight-line distance. Their squared lengths are 29 and 25 for
// the clicks, 34 and 36 for the areas. One limit on the larger axis would not fit, since 5,3 and
// 0,5 both have 5 there, and neither would a sum, since 5 + 2 exceeds 0 + 6.
TEST_F(ToolTest, TheDragThresholdSeparatesClicksFromAreas) {
    struct Case {
        Int2Pair move;
        bool area;
    };
    for (const Case& c : {Case{{5, 2}, false}, Case{{5, 3}, true}, Case{{0, 5}, false}, Case{{0, 6}, true}}) {
        // Each case needs its own world, because an area selected by one case would still be there
        // when the next one checks for none.
        EditorToolWorld fresh;
        const Int2Pair start = fresh.ScreenOfCell({6, 6});
        fresh.tool->HandleMouse(Pointer(Kind::Down, Buttons::Left, start));
        // The move is reported as not handled even when it starts an area, so the return value
        // cannot tell the two outcomes apart; the dragged region can.
        EXPECT_FALSE(fresh.tool->HandleMouse(Pointer(Kind::Move, Buttons::Left, start + c.move)));
        EXPECT_EQ(fresh.tool->DraggedRegion() != nullptr, c.area) << c.move.X << ',' << c.move.Y;
        fresh.tool->HandleMouse(Pointer(Kind::Up, Buttons::Left, start + c.move));
        EXPECT_EQ(fresh.tool->Selection()->Area != nullptr, c.area) << c.move.X << ',' << c.move.Y;
    }
}

// The drag goes left and down from the press point, so the corners have to be sorted per axis
// before they form a region.
TEST_F(ToolTest, DraggingSelectsTheRectangleOfBothCorners) {
    int committed = 0;
    t.tool->SelectionCommitted().Add([&] { ++committed; });
    EXPECT_TRUE(Send(Kind::Down, Buttons::Left, t.ScreenOfCell({10, 4})));
    Send(Kind::Move, Buttons::Left, t.ScreenOfCell({8, 6}));
    // Press 10,4 and pointer 8,6 give x from 8 to 10 and y from 4 to 6. While the button is down,
    // the current area is the dragged one.
    EXPECT_EQ(*t.tool->CurrentArea(), Veltor::CellRegion(0, {8, 4}, {10, 6}));
    Send(Kind::Move, Buttons::Left, t.ScreenOfCell({7, 9}));
    EXPECT_TRUE(Send(Kind::Up, Buttons::Left, t.ScreenOfCell({7, 9})));
    ASSERT_NE(t.tool->Selection()->Area, nullptr);
    // Measured from the press point again, not from the previous move: x runs from 7 to 10 and y
    // from 4 to 9.
    EXPECT_EQ(*t.tool->Selection()->Area, Veltor::CellRegion(0, {7, 4}, {10, 9}));
    EXPECT_EQ(t.tool->DraggedRegion(), nullptr);
    // Two moves and a release make a single entry, described with 10 - 7 = 3 and 9 - 4 = 5.
    EXPECT_EQ(t.Entries(), 1u);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(t.history->UndoStack.back()->Edit->Description(), "area 7,4 3x5");
}

// The same press means two things depending on the selection: on an unselected entity it begins a
// click, on the selected one it begins a move.
TEST_F(ToolTest, EntitiesAreSelectedByClickAndMovedByDrag) {
    auto box = t.Add("Crate", "box", {5, 5});
    const Int2Pair at = t.ScreenOf(box->Position());
    // Unselected, without Shift: the press does not move it, the release selects it.
    EXPECT_TRUE(Send(Kind::Down, Buttons::Left, at));
    EXPECT_FALSE(t.tool->Moving());
    Send(Kind::Up, Buttons::Left, at);
    EXPECT_EQ(Selected(), box.get());
    EXPECT_EQ(t.Entries(), 1u);
    // Clicking it again grabs it but, without a move, adds nothing and tells nobody.
    int changes = 0;
    t.tool->SelectionChanged().Add([&] { ++changes; });
    Click(Buttons::Left, at);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(t.Entries(), 1u);

    // Pressing the selected entity and dragging moves it; the release records one move.
    const std::size_t before = t.Entries();
    EXPECT_FALSE(Send(Kind::Down, Buttons::Left, at));
    EXPECT_TRUE(t.tool->Moving());
    // A screen distance rather than a target point. Adding it to the press position keeps the
    // pointer's offset from the cell, and the entity shifts by exactly 2 cells across and 1 down.
    const Int2Pair step = t.ScreenOfCell({7, 6}) - t.ScreenOfCell({5, 5});
    EXPECT_FALSE(Send(Kind::Move, Buttons::Left, at + step));
    // The entity follows the pointer before the release; the release merely turns the finished
    // move into an entry.
    EXPECT_EQ(box->Cell(), PackedCell(7, 6));
    EXPECT_FALSE(Send(Kind::Up, Buttons::Left, at + step));
    EXPECT_EQ(t.Entries(), before + 1);
    EXPECT_EQ(t.history->UndoStack.back()->Edit->Description(), "move Crate 5,5 7,6");
    t.history->Undo();
    EXPECT_EQ(box->Cell(), PackedCell(5, 5));
    t.history->Redo();
    EXPECT_EQ(box->Cell(), PackedCell(7, 6));
}

TEST_F(ToolTest, ShiftMovesAnUnselectedEntityAtOnceAndAStillMoveRedoesNothing) {
    auto box = t.Add("Crate", "box", {5, 5});
    const Int2Pair at = t.ScreenOf(box->Position());
    EXPECT_FALSE(Send(Kind::Down, Buttons::Left, at, ModifierKeys::Shift));
    EXPECT_TRUE(t.tool->Moving());
    const Int2Pair step = t.ScreenOfCell({6, 5}) - t.ScreenOfCell({5, 5});
    Send(Kind::Move, Buttons::Left, at + step, ModifierKeys::Shift);
    // Returning to the start does not cancel the move: an entry is still recorded, unlike the
    // motionless click on a selected entity in the test before.
    Send(Kind::Move, Buttons::Left, at, ModifierKeys::Shift); // and back
    EXPECT_FALSE(Send(Kind::Up, Buttons::Left, at, ModifierKeys::Shift));
    EXPECT_EQ(t.Entries(), 1u);
    // Moving with Shift leaves the selection alone, so the entity is still unselected after the
    // release.
    EXPECT_EQ(Selected(), nullptr);
    t.history->Undo();
    t.history->Redo();
    EXPECT_EQ(box->Cell(), PackedCell(5, 5));

    // A move recorded without ever following the pointer redoes to where it began.
    auto still = std::make_shared<MoveEntityAction>(box, t.Registry(), *t.w.renderer, Int2Pair(), CellOffset());
    t.history->Add(still);
    t.history->Undo();
    t.history->Redo();
    EXPECT_EQ(box->Cell(), PackedCell(5, 5));
}

// Three situations at one screen point: entity selected, entity being moved, and entity free to be
// removed. The resource below makes it visible what the click fell through to.
TEST_F(ToolTest, RightClicksRemoveWhatIsUnderThePointerEntityFirst) {
    auto box = t.Add("Crate", "box", {5, 5});
    const Int2Pair at = t.ScreenOf(box->Position());
    // The cell is asked of the viewport, so the resource lies exactly where the tool will look for
    // this pointer position.
    const PackedCell under = t.w.renderer->Viewport().ViewToWorld(at);
    t.layer->AddResource("ore", under, 4);

    // Not the selected entity, and not while a move is in progress.
    t.tool->SetSelection(EntitySelection(box));
    Click(Buttons::Right, at);
    EXPECT_NE(t.Registry().FindByName("Crate"), nullptr);
    EXPECT_EQ(t.Entries(), 1u); // the resource only
    t.history->Undo();
    // The entity must be deselected first, since a right click passes over the selected one.
    t.tool->SetSelection(std::make_shared<const EditorSelection>());
    Send(Kind::Down, Buttons::Left, at, ModifierKeys::Shift);
    Click(Buttons::Right, at);
    EXPECT_NE(t.Registry().FindByName("Crate"), nullptr);
    Send(Kind::Up, Buttons::Left, at);
    t.history->Undo();
    t.history->Undo();
    // Entity and resource are both in place again, which the last part needs in order to see two
    // removals from one click.
    EXPECT_EQ(t.layer->ContentsAt(under).Density, 4);

    // Counted afresh, because the undos above have changed the history.
    const std::size_t before = t.Entries();
    EXPECT_TRUE(Send(Kind::Down, Buttons::Right, at));
    EXPECT_TRUE(Send(Kind::Up, Buttons::Right, at));
    // Must be an ASSERT: the checks below index the second-last entry.
    ASSERT_EQ(t.Entries(), before + 2);
    const auto& undo = t.history->UndoStack;
    // The entity's entry lies beneath the resource's, so the first undo brings back the resource
    // and the second the entity.
    EXPECT_NE(dynamic_cast<RemoveEntityAction*>(undo[undo.size() - 2]->Edit.get()), nullptr);
    EXPECT_NE(dynamic_cast<RemoveResourceAction*>(undo.back()->Edit.get()), nullptr);
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
    EXPECT_TRUE(t.layer->ContentsAt(under).Type.empty());
}

TEST_F(ToolTest, BothButtonsAreIgnoredWithoutAHoverUpdate) {
    auto box = t.Add("Crate", "box", {5, 5});
    const Int2Pair at = t.ScreenOf(box->Position());
    const auto both = static_cast<Buttons>(3);
    EXPECT_FALSE(Send(Kind::Down, both, at));
    EXPECT_FALSE(Send(Kind::Up, both, at));
    // The pointer is over the box, yet neither the press nor the release looked for what lies
    // under it.
    EXPECT_EQ(t.tool->Hovered(), nullptr);
    EXPECT_EQ(t.Entries(), 0u);
    // A move looks, whatever the buttons.
    EXPECT_FALSE(Send(Kind::Move, both, at));
    EXPECT_EQ(t.tool->Hovered(), box.get());
}

TEST_F(ToolTest, DeletingTheSelectedAreaGoesThroughTheHistory) {
    // With no area selected the call returns without an entry.
    t.tool->DeleteSelectedArea(7);
    EXPECT_EQ(t.Entries(), 0u);
    t.Add("Crate", "box", {2, 2});
    // The area includes its corner cells, and the crate at 2,2 lies inside it, so one entry is
    // enough to take it out of the registry.
    t.tool->SetSelection(AreaSelection({1, 1}, {3, 3}));
    t.tool->DeleteSelectedArea(4);
    EXPECT_EQ(t.Entries(), 1u);
    EXPECT_EQ(t.Registry().FindByName("Crate"), nullptr);
}

TEST(EditorSelectTool, AWorldWithoutRegistryOrHistoryFailsTheTool) {
    Testing::MapEntityWorld plain; // a registry but no history
    plain.World().WorldEntity();
    EXPECT_THROW(
        {
            auto relayOnly = std::make_unique<Testing::MapEntityWorld>(
                "", Testing::EditorPlayers, WorldKind::MapEditing, 20,
                std::vector<std::shared_ptr<ComponentConfig>>{std::make_shared<EditorRenderRelayConfig>()});
            relayOnly->Show();
            EditorWorldViewControl view(*relayOnly->renderer);
        },
        NullReferenceError);
}

} // namespace EditorSelectToolTests
} // namespace Veltor::Common
