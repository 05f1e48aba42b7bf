/*
 * Drives the entity-placing brush with simulated mouse input in an editor test world and checks
 * the records, names, inits and undo entries that result. EntityScene first moves the pointer held
 * by the shared WidgetRoot, then lets the brush update to it, and then hands the brush a press, so
 * the brush's cell and slot are current when it places. Placements are read back from the map's
 * registry and from the last undo entry, while the brush's preview is inspected directly. Each
 * test builds its own scene, so no record or history entry passes from one test to the next.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorEntityBrush.h"

#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Editor/Actions/AddEntityAction.h"

#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {
namespace EditorEntityBrushTests {

using Testing::EditorToolWorld;
using Testing::Pointer;

struct EntityScene {
    PlayerReference Owner(std::string name) const {
        PlayerReference owner;
        owner.Name = std::move(name);
        owner.Faction = "north";
        return owner;
    }
    // Update receives no position, so the pointer has to reach WidgetRoot before it runs. The
    // nudge is in screen pixels and shifts the pointer off the cell's screen point. Before the
    // first Brush call there is no brush, and just the pointer moves.
    void PointAt(PackedCell cell, Int2Pair nudge = {}) {
        const Int2Pair at = t.ScreenOfCell(cell);
        PointerInput move = Pointer(PointerEventKind::Move, PointerButtons::None, {at.X + nudge.X, at.Y + nudge.Y});
        WidgetRoot::Instance().HandleMouseInput(move);
        if (brush != nullptr) brush->Update(*t.w.renderer, *t.w.World().WorldEntity());
    }
    // The pointer is placed before the brush is built, so a new brush already finds it over the
    // wanted cell. The returned reference lasts while the scene holds this brush; a second call on
    // the same scene replaces it.
    EditorEntityBrush& Brush(const std::string& kind, PackedCell at, std::string owner = "Multi0") {
        PointAt(at);
        brush = std::make_shared<EditorEntityBrush>(*t.view, *t.w.lookup->TryGetValue(kind), Owner(std::move(owner)),
                                                    *t.w.renderer);
        t.view->SetCurrentTool(brush);
        return *brush;
    }
    // Pointing again before the press lets the brush refresh its cell and its free slot, which an
    // earlier click may have taken. The result tells whether the brush used the press.
    bool Click(PackedCell cell) {
        PointAt(cell);
        return brush->HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Left, t.ScreenOfCell(cell)));
    }

    EditorToolWorld t;
    std::shared_ptr<EditorEntityBrush> brush;
};

TEST(EditorEntityBrush, EachClickAddsACopyUnderAFreeNameAndRedoAddsAFreshRecord) {
    EntityScene s;
    s.t.Add("Entity1", "tree", {9, 9});
    EditorEntityBrush& brush = s.Brush("tree", {4, 4});
    EXPECT_TRUE(s.Click({4, 4}));
    EXPECT_TRUE(s.Click({4, 4}));
    // One record was there from the start and two clicks on the same cell add one each: 1 + 2 = 3.
    ASSERT_EQ(s.t.Registry().Records().size(), 3u);
    const std::string first = s.t.Registry().Records()[1]->Name();
    const std::string second = s.t.Registry().Records()[2]->Name();
    EXPECT_NE(first, second);
    EXPECT_NE(first, "Entity1");
    EXPECT_EQ(s.t.Registry().Records()[2]->Cell(), PackedCell(4, 4));
    EXPECT_FALSE(brush.Preview().IsAdded()); // the preview stays unregistered
    // This reference is used again after Undo and Redo, so it relies on the history keeping the
    // same action object alive and not building a new one.
    const auto& added = dynamic_cast<const AddEntityAction&>(*s.t.history->UndoStack.back()->Edit);
    EXPECT_EQ(added.Description(), "add tree " + second);
    EXPECT_EQ(added.Definition().GetOrDefault<OwnerInit>()->InternalName, "Multi0");

    s.t.history->Undo();
    ASSERT_EQ(s.t.Registry().Records().size(), 2u);
    // With Entity1 gone the next free name differs from what the action used before, so a redo
    // that simply reused its old name or record would fail the checks below.
    s.t.Registry().Unregister(*s.t.Registry().Records()[0]); // frees Entity1's name
    const std::string freeNow = s.t.Registry().NextFreeName();
    const EditorPlacedEntity* undone = added.Added().get();
    s.t.history->Redo();
    EXPECT_NE(added.Added().get(), undone);
    EXPECT_EQ(added.Added()->Name(), freeNow);
    EXPECT_EQ(added.Description(), "add tree " + freeNow);
}

TEST(EditorEntityBrush, ASharingKindTakesTheFirstFreeSlotAndStandsOnNoneWhenAllAreTaken) {
    EntityScene s;
    EditorEntityBrush& brush = s.Brush("soldier", {5, 5});
    ASSERT_TRUE(brush.UsesCellSlots());
    EXPECT_EQ(brush.Slot(), s.t.w.Map().Shape().DefaultSlot());
    ASSERT_NE(brush.Preview().GetOrDefault<SlotInit>(), nullptr);
    EXPECT_EQ(brush.Preview().GetOrDefault<SlotInit>()->Slot(), brush.Slot());
    // A kind that moves faces the editor's default way.
    ASSERT_NE(brush.Preview().GetOrDefault<FacingInit>(), nullptr);
    EXPECT_EQ(brush.Preview().GetOrDefault<FacingInit>()->Value(), TurnAngle(384));

    std::set<int32_t> slots;
    // The cap of 16 ends the loop even if the brush never runs out of slots; the check after it
    // then fails where the test would otherwise hang.
    for (int32_t i = 0; i < 16 && brush.Slot() != MapEntityRegistry::NoSlot; ++i) {
        // A failed insert means the brush offered a slot that an earlier click had already filled.
        EXPECT_TRUE(slots.insert(brush.Slot()).second) << int32_t{brush.Slot()};
        s.Click({5, 5});
        s.PointAt({5, 5}); // the slot just taken is no longer free
    }
    EXPECT_EQ(brush.Slot(), MapEntityRegistry::NoSlot);
    EXPECT_EQ(brush.Preview().GetOrDefault<SlotInit>(), nullptr);
    // Each distinct slot offered must have led to exactly one record, so a click that placed
    // nothing would show up here.
    EXPECT_EQ(slots.size(), s.t.Registry().Records().size());

    EntityScene plain;
    EXPECT_EQ(plain.Brush("tree", {5, 5}).Preview().GetOrDefault<FacingInit>(), nullptr);
    EXPECT_FALSE(plain.brush->UsesCellSlots());
}

TEST(EditorEntityBrush, AnOwnerTheKindDoesNotAllowGivesWayToItsFirstAllowedOwner) {
    struct Case {
        const char* kind;
        const char* chosen;
        const char* placed;
    };
    // For "guarded", Neutral is replaced by Multi1 while Multi0 is kept, so an allowed choice wins
    // even though it is not the fallback. "tree" keeps Creeps, which shows that the replacement
    // depends on the kind.
    for (const Case c : {Case{"guarded", "Neutral", "Multi1"}, Case{"guarded", "Multi0", "Multi0"},
                         Case{"tree", "Creeps", "Creeps"}}) {
        EntityScene s;
        EditorEntityBrush& brush = s.Brush(c.kind, {3, 3}, c.chosen);
        EXPECT_EQ(brush.Preview().GetOrDefault<OwnerInit>()->InternalName, c.placed) << c.kind << " " << c.chosen;
    }
}

TEST(EditorEntityBrush, ThePreviewIsRebuiltOnlyWhenThePointerEntersAnotherCell) {
    EntityScene s;
    EditorEntityBrush& brush = s.Brush("box", {6, 6});
    // Built counts how often the kind's box was constructed. The starting value is read after the
    // brush exists, so the builds done while creating it don't matter.
    const int32_t built = s.t.w.box->Built;
    // A shift of 2 by 1 pixels stays inside cell (6, 6), so nothing may be rebuilt.
    s.PointAt({6, 6}, {2, 1});
    EXPECT_EQ(s.t.w.box->Built, built);
    s.PointAt({7, 6});
    EXPECT_GT(s.t.w.box->Built, built);
    EXPECT_EQ(brush.Cell(), PackedCell(7, 6));
    EXPECT_EQ(brush.Preview().GetOrDefault<LocationInit>()->Value(), PackedCell(7, 6));
    EXPECT_EQ(brush.Preview().Cell(), PackedCell(7, 6));
    EXPECT_FALSE(brush.Render(*s.t.w.World().WorldEntity(), *s.t.w.renderer)->empty());
}

TEST(EditorEntityBrush, AClickWithPartOfTheFootprintOffTheMapPlacesNothingButIsUsed) {
    EntityScene s;
    // Columns run from 0 to Width - 1. A wall anchored in the last column reaches past the map,
    // while one column further left it fits.
    const int32_t last = s.t.w.Map().Tiles().Width() - 1;
    EditorEntityBrush& brush = s.Brush("wall", {last, 4});
    EXPECT_TRUE(s.Click({last, 4}));
    // The press was reported as used but left no history entry, so a refused placement can't be
    // undone as an empty step.
    EXPECT_EQ(s.t.Entries(), 0u);
    EXPECT_TRUE(s.Click({last - 1, 4}));
    EXPECT_EQ(s.t.Entries(), 1u);

    const Int2Pair at = s.t.ScreenOfCell({4, 4});
    EXPECT_TRUE(brush.HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Left, at)));
    EXPECT_FALSE(brush.HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::None, at)));
    EXPECT_FALSE(brush.HandleMouse(Pointer(PointerEventKind::Down, PointerButtons::Right, at)));
    // The right press was declined but its release is used, and that release hands the view back
    // to its default tool.
    EXPECT_TRUE(brush.HandleMouse(Pointer(PointerEventKind::Up, PointerButtons::Right, at)));
    EXPECT_EQ(s.t.view->CurrentTool().get(), static_cast<EditorTool*>(s.t.tool));
}

} // namespace EditorEntityBrushTests
} // namespace Veltor::Common
