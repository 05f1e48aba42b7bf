/*
 * Checks list rows that are cloned from a hidden template: what a row takes over from it, how its
 * state panel is chosen when drawn, and how a scroll area finds a row. The fixture builds a
 * template with one child label, and Row() turns it into a live row inside the panel. Pointer
 * input then goes through the root to that row, and draws are judged by the X of the first sprite
 * recorded.
 */
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace ListRowControlTests {

using Kind = PointerEventKind;

class ListRowControlTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        rowTemplate = Make<ListRowControl>({0, 0, 120, 20});
        // The label hangs under the template, so a row cloned from it has a child that can be
        // hovered apart from the row.
        label = Make<ClickableControl>({5, 2, 40, 10}, rowTemplate.get());
    }
    // Makes a row that is never selected unless the caller passes a check. The click handler
    // captures the fixture, so clicks adds up over the rows a test makes this way.
    std::shared_ptr<ListRowControl> Row(std::function<bool()> selected = [] { return false; }) {
        auto row = ListRowControl::FromTemplate(rowTemplate.get(), std::move(selected), [this] { ++clicks; });
        row->Bounds = IntRect(10, 30, 120, 20); // (110, 80) on the screen
        panel->AddChild(row);
        return row;
    }

    std::shared_ptr<ListRowControl> rowTemplate;
    std::shared_ptr<ClickableControl> label;
    int clicks = 0;
};

TEST_F(ListRowControlTest, TemplatesAreHiddenAndRowsMadeFromThemAreShown) {
    EXPECT_FALSE(rowTemplate->IsShown());
    std::unique_ptr<Object> created = ObjectCreator::CreateDefault(ListRowControl::StaticType());
    EXPECT_FALSE(TypeCast<ListRowControl>(created.get())->IsShown()) << "as the loader makes it";
    EXPECT_EQ(rowTemplate->PressShift, 0);
    auto row = Row();
    EXPECT_TRUE(row->IsShown());
    ASSERT_EQ(row->Children().size(), 1u) << "the template's children come along";
    // The label covers about x 115 to 155 on the screen, so x 180 lands on the row itself and not
    // on its child.
    Send(Kind::Down, 180, 85);
    Send(Kind::Up, 180, 85);
    EXPECT_EQ(clicks, 1);

    EXPECT_THROW(ListRowControl::FromTemplate(nullptr, nullptr, nullptr), NullReferenceError);
    EXPECT_THROW(ListRowControl::FromTemplate(label.get(), nullptr, nullptr), NullReferenceError)
        << "a template that is no row";
}

// FromTemplateWithKey gives a usable row, whereas Clone() gives back a template-like one: hidden,
// without key or double tap handler, and with a selection check that answers false. Callers that
// clone a row must set these again.
TEST_F(ListRowControlTest, AClonedKeyedRowIsHiddenWithoutKeyCheckOrClick) {
    rowTemplate->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::R); });
    rowTemplate->ChildHoverCounts = true;
    int doubles = 0;
    auto row = ListRowControl::FromTemplateWithKey(
        std::string("alpha"), rowTemplate.get(), [] { return true; }, [this] { ++clicks; }, [&] { ++doubles; });
    EXPECT_EQ(row->Key, ListRowKey(std::string("alpha")));
    EXPECT_TRUE(static_cast<bool>(row->DoubleTapped));
    EXPECT_EQ(row->ShortcutBinding.GetValue(), KeyChord(Keycode::R)) << "rows share the template's binding";
    EXPECT_TRUE(row->ChildHoverCounts);

    auto clone = std::static_pointer_cast<ListRowControl>(row->Clone());
    EXPECT_EQ(clone->Type().Name(), "ListRowControl");
    EXPECT_FALSE(clone->IsShown());
    EXPECT_FALSE(clone->Key.HasValue());
    EXPECT_FALSE(clone->SelectedCheck());
    EXPECT_FALSE(clone->DoubleTapped);
    // Called directly, since a hidden row gets no pointer input. The row's own handler would have
    // raised clicks to 1.
    clone->Activated();
    EXPECT_EQ(clicks, 0);
}

// The first sprite's X tells the panel states apart: 0 at rest, 6 hovered, 12 selected, and -1
// when no panel is drawn.
TEST_F(ListRowControlTest, TheStatePanelShowsSelectionHoverAndNeverMovesTheChildren) {
    bool selected = false;
    int emphasisAsked = 0;
    auto row = Row([&] { return selected; });
    row->EmphasisCheck = [&] {
        ++emphasisAsked;
        return false;
    };
    row->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 0);
    selected = true;
    row->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 12) << "selected rows are drawn highlighted";
    // The one call comes from the first draw, when the row was not selected. The second draw
    // settles on the selected state without asking.
    EXPECT_EQ(emphasisAsked, 1) << "no emphasis check for a selected row";

    const Int2Pair resting = row->ChildOrigin();
    row->PressShift = 0;
    Send(Kind::Down, 180, 85);
    EXPECT_TRUE(row->HeldDown);
    EXPECT_EQ(row->ChildOrigin(), resting);
    Send(Kind::Up, 180, 85);

    // A hovered child counts only with ChildHoverCounts.
    selected = false;
    row->ChildHoverCounts = true;
    WidgetArgs args;
    // Initialize has to run again after ChildHoverCounts changes, because IgnoreChildMouseOver is
    // set from it there and not at draw time.
    row->Initialize(args);
    // This point lies on the label, so the root reports the child as hovered and not the row.
    Send(Kind::Move, 120, 86, 1, PointerButtons::None);
    ASSERT_EQ(root.Hovered(), row->Children()[0].get());
    row->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 6);
    row->ChildHoverCounts = false;
    row->Initialize(args);
    EXPECT_TRUE(row->IgnoreChildMouseOver);
    row->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 0) << "the child's hover is not the row's";

    row->PanelBaseName.clear();
    row->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), -1);
    // The panel name is put back first, so that the missing selection check is the one thing left
    // to cause the throw.
    row->PanelBaseName = "scrollitem";
    row->SelectedCheck = nullptr;
    EXPECT_THROW(row->DrawPassA(), NullReferenceError);
}

// Six rows of 20 overflow an area 50 high, so finding a row shows up as a change of offset. The
// area has no scroll bar, which leaves its whole width to the rows.
TEST_F(ListRowControlTest, TheScrollAreaFindsRowsByKeyAndBySelection) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = IntRect(0, 0, 200, 50);
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    panel->AddChild(area);
    int selectedIndex = -1;
    for (int i = 0; i < 6; ++i) {
        // i is copied into the check, while selectedIndex is held by reference, so changing that
        // one variable later moves the selection between rows.
        auto row = ListRowControl::FromTemplateWithKey(
            i, rowTemplate.get(), [&selectedIndex, i] { return i == selectedIndex; }, nullptr, nullptr);
        area->AddChild(row);
    }
    const WidgetNode& last = *area->Children().back();
    area->ScrollToItem(ListRowKey(std::string("5")), false);
    EXPECT_EQ(area->CurrentOffset, 0.0f) << "keys of another type never match";
    area->ScrollToItem(ListRowKey(5), false);
    EXPECT_EQ(area->CurrentOffset, 50.0f - static_cast<float>(last.Bounds.Y + last.Bounds.Height));
    // An empty key and a list without a selected row are both ignored: the offset stays where the
    // search for key 5 left it.
    area->ScrollToItem(ListRowKey(), false);
    area->ScrollToSelectedRow();
    EXPECT_NE(area->CurrentOffset, 0.0f) << "nothing when no row is selected";
    selectedIndex = 0;
    area->ScrollToSelectedRow();
    // Row 0 is above the view by now, so it is brought back by its top edge, with ItemSpacing left
    // free above it.
    EXPECT_EQ(area->CurrentOffset, static_cast<float>(area->ItemSpacing - area->Children()[0]->Bounds.Y));
}

} // namespace ListRowControlTests
} // namespace Veltor::Common
