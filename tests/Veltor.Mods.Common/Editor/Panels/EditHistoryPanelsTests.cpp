/*
 * Checks two panels that watch the editor's change history: a list with a row per change, and a
 * status bar with cell, count, undo and redo controls. The fixtures give widgets the ids that the
 * panels look for and construct the panel last. The tests then change the history or send pointer
 * events and read the controls' state back through their source and check callbacks. Panels are
 * released before the widgets and the world, because they hold subscriptions on the world's
 * history.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditHistoryListPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorStatusPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryEntry.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorCountSource.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditHistoryPanelsTests {

// Counts itself in while applied.
class CountedEdit final : public IUndoableEdit {
public:
    // Keeps a pointer to the caller's counter, which must stay alive for as long as the history
    // may still apply or revert this edit.
    CountedEdit(std::string text, int32_t& applied) : text_(std::move(text)), applied_(&applied) {}
    void Execute() override { ++*applied_; }
    // Counts like Execute, so after any mix of undo and redo the counter equals the number of
    // edits in force.
    void Reapply() override { ++*applied_; }
    void Revert() override { --*applied_; }
    const std::string& Description() const override { return text_; }

private:
    std::string text_;
    int32_t* applied_;
};

// World component with a fixed answer, so a count label reading "# 42" can only have got its
// number from here.
class KeptCount final : public Object, public EditorCountSource {
public:
    int32_t EditorCount() const override { return 42; }
    static const TypeInfo& StaticType() {
        // The static local builds the description once. Listing EditorCountSource in it ties the
        // type to the interface the status panel needs.
        static const TypeInfo& info =
            TypeInfo::Describe<KeptCount>("EditHistoryPanelsKeptCount").Interface<EditorCountSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The two colours differ so that a row's text colour tells whether its change is done or undone.
constexpr ArgbColor DoneColour{0xFF00FF00};
constexpr ArgbColor UndoneColour{0xFF808080};

// Fixture with a list panel over a hand-made layout: a scroll area holding one template row, which
// in turn holds one label.
class EditHistoryListTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        tw = std::make_unique<Testing::EditorToolWorld>();
        auto list = std::make_shared<ScrollAreaControl>();
        list->Id = std::string(EditHistoryListPanel::ItemListId);
        widget->AddChild(list);
        auto row = std::make_shared<ListRowControl>();
        row->Id = std::string(EditHistoryListPanel::ItemTemplateId);
        // The panel takes its colours from the template: LabelColour for changes in force,
        // InactiveLabelColour for undone ones.
        row->LabelColour = DoneColour;
        row->InactiveLabelColour = UndoneColour;
        list->AddChild(row);
        auto label = std::make_shared<TextLabelControl>();
        label->Id = std::string(EditHistoryListPanel::RowLabelId);
        row->AddChild(label);
        // Constructed last, since the list, the template and its label must already be in the
        // widget tree under their ids.
        listPanel = std::make_unique<EditHistoryListPanel>(*widget, tw->w.World());
    }
    void TearDown() override {
        // The panel goes first: its release removes handlers from tw->history, which must still
        // exist then.
        listPanel.reset();
        widget.reset();
        tw.reset();
        ButtonTest::TearDown();
    }
    // Adding an edit also executes it, so each call raises applied by one.
    void Edit(std::string text) { tw->history->Add(std::make_shared<CountedEdit>(std::move(text), applied)); }
    ListRowControl& Row(std::size_t i) {
        // A wrong index or a child that is no row throws here instead of giving a bad reference.
        return dynamic_cast<ListRowControl&>(*listPanel->ItemList().Children().at(i));
    }
    TextLabelControl& Label(std::size_t i) {
        return Row(i).GetByIdOrFail<TextLabelControl>(EditHistoryListPanel::RowLabelId);
    }
    // Asks each label's source anew, so the result is the state at the time of the call. A label
    // without text counts as "".
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < listPanel->ItemList().Children().size(); ++i)
            texts.push_back(Label(i).TextSource().value_or(""));
        return texts;
    }
    std::vector<bool> Highlighted() {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < listPanel->ItemList().Children().size(); ++i)
            shown.push_back(Row(i).SelectedCheck());
        return shown;
    }

    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::unique_ptr<EditHistoryListPanel> listPanel;
    // Shared by the edits of one test; gtest makes a new fixture per test, so it starts at 0 each
    // time.
    int32_t applied = 0;
};

TEST_F(EditHistoryListTest, RowsFollowTheHistoryWithTheUndoneInTheSecondColourAndTheCurrentHighlighted) {
    EXPECT_TRUE(listPanel->ItemList().Children().empty()) << "the template leaves the list";
    for (const char* text : {"one", "two", "three"}) Edit(text);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Label(2).TextColourSource(), DoneColour);

    // Undoing "three" keeps its row but switches it to the second colour, and the highlight moves
    // up to "two", now the newest change in force.
    tw->history->Undo();
    EXPECT_EQ(Label(2).TextColourSource(), UndoneColour);
    EXPECT_EQ(Label(1).TextColourSource(), DoneColour);
    EXPECT_EQ(Highlighted(), (std::vector<bool>{false, true, false}));

    // A new change drops the undone one, so the list still has three rows, with "four" in the
    // place of "three".
    Edit("four");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "four"})) << "the undone row went with its change";
}

TEST_F(EditHistoryListTest, AClickUndoesBackToADoneRowRedoesUpToAnUndoneOneAndTheCurrentRowDoesNothing) {
    for (const char* text : {"one", "two", "three", "four"}) Edit(text);
    Row(3).Activated();
    EXPECT_EQ(applied, 4) << "the current row";
    // Rows 1 to 3 are reverted and row 0 itself stays done: 4 - 3 = 1.
    Row(0).Activated();
    EXPECT_EQ(applied, 1) << "every later change in one click";
    EXPECT_EQ(Highlighted(), (std::vector<bool>{true, false, false, false}));
    // Rows 1 and 2 are applied again, the clicked one included: 1 + 2 = 3. Row 3 stays undone.
    Row(2).Activated();
    EXPECT_EQ(applied, 3);
    EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Label(3).TextColourSource(), UndoneColour);
}

TEST_F(EditHistoryListTest, ADisposedListStopsFollowingTheHistory) {
    // Counts are read while the panel is subscribed, so they include its one handler on each
    // event.
    const std::size_t added = tw->history->EntryAdded.Count();
    const std::size_t discarded = tw->history->EntryDiscarded.Count();
    listPanel.reset();
    EXPECT_EQ(tw->history->EntryAdded.Count(), added - 1);
    EXPECT_EQ(tw->history->EntryDiscarded.Count(), discarded - 1);
    // Adding, undoing and adding again makes the history both add and discard an entry after the
    // panel is gone.
    Edit("one");
    tw->history->Undo();
    Edit("two");
}

class EditorStatusTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The world gets its KeptCount through a factory, so each world built from this config
        // makes its own.
        auto counter = std::make_shared<::Veltor::Testing::FactoryConfig>(
            [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<KeptCount>(); });
        tw = std::make_unique<Testing::EditorToolWorld>(true, std::vector<std::shared_ptr<ComponentConfig>>{counter});
    }
    void TearDown() override {
        widget.reset();
        tw.reset();
        ButtonTest::TearDown();
    }
    // The widget shares ownership of the control, so the returned reference holds while the
    // control stays its child.
    template <class T>
    T& Add(std::string_view id) {
        auto control = std::make_shared<T>();
        control->Id = std::string(id);
        widget->AddChild(control);
        return *control;
    }

    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
};

TEST_F(EditorStatusTest, TheCellLabelShowsTheCellUnderThePointerWithItsTileAndHeightAndNothingOutsideTheMap) {
    auto& cell = Add<TextLabelControl>(EditorStatusPanel::CellLabelId);
    auto& count = Add<TextLabelControl>(EditorStatusPanel::CountLabelId);
    EditorStatusPanel status(*widget, tw->w.World(), *tw->w.renderer);
    GridMap& map = tw->w.Map();
    map.Tiles().Set(PackedCell(4, 5), TerrainTileRef(12, 3));
    map.Heights().Set(PackedCell(4, 5), 2);
    // Turns the cell into the screen position at which the pointer has to be for the panel to find
    // that cell again.
    const Int2Pair at = tw->ScreenOfCell({4, 5});
    Send(PointerEventKind::Move, at.X, at.Y);
    // Reads as cell 4,5, then tile 12,3, then height 2, the values set above.
    EXPECT_EQ(cell.TextSource(), std::optional<std::string>("4,5 [12,3:2]"));
    Send(PointerEventKind::Move, -30000, -30000);
    // Off the map the source gives an empty text, not an absent one.
    EXPECT_EQ(cell.TextSource(), std::optional<std::string>(""));
    EXPECT_EQ(count.TextSource(), std::optional<std::string>("# 42"));
}

TEST_F(EditorStatusTest, UndoAndRedoFollowTheHistoryAndAreBoundOnlyTogether) {
    auto& undo = Add<ClickableControl>(EditorStatusPanel::UndoButtonId);
    auto& redo = Add<ClickableControl>(EditorStatusPanel::RedoButtonId);
    EditorStatusPanel status(*widget, tw->w.World(), *tw->w.renderer);
    // A fresh history already has one entry on its undo stack. It cannot be undone, so the button
    // must not go by the stack being non-empty.
    ASSERT_EQ(tw->history->UndoStack.size(), 1u);
    EXPECT_TRUE(undo.IsDisabledNow()) << "the opening marker alone";
    EXPECT_TRUE(redo.IsDisabledNow());
    int32_t applied = 0;
    tw->history->Add(std::make_shared<CountedEdit>("one", applied));
    EXPECT_FALSE(undo.IsDisabledNow());
    // The counter follows the buttons: 1 after the add, 0 after undo, 1 again after redo.
    undo.Activated();
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(undo.IsDisabledNow());
    EXPECT_FALSE(redo.IsDisabledNow());
    redo.Activated();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(redo.IsDisabledNow());

    // This widget has no redo button and no cell label. The panel can still be constructed, and
    // the count label is bound without them.
    auto lone = std::make_shared<ContainerWidget>();
    auto onlyUndo = std::make_shared<ClickableControl>();
    onlyUndo->Id = std::string(EditorStatusPanel::UndoButtonId);
    lone->AddChild(onlyUndo);
    auto label = std::make_shared<TextLabelControl>();
    label->Id = std::string(EditorStatusPanel::CountLabelId);
    lone->AddChild(label);
    EditorStatusPanel partial(*lone, tw->w.World(), *tw->w.renderer);
    EXPECT_FALSE(onlyUndo->IsDisabledNow()) << "not bound without its partner";
    EXPECT_EQ(label->TextSource(), std::optional<std::string>("# 42"));
}

TEST(EditorStatusWithoutCounter, TheCountLabelKeepsItsLayoutText) {
    Testing::EditorToolWorld tw;
    auto widget = std::make_shared<ContainerWidget>();
    auto label = std::make_shared<TextLabelControl>();
    label->Id = std::string(EditorStatusPanel::CountLabelId);
    // Set before the panel is constructed, so a panel that bound the label without a count source
    // would replace this text.
    label->TextSource = []() -> std::optional<std::string> { return "layout"; };
    widget->AddChild(label);
    EditorStatusPanel status(*widget, tw.w.World(), *tw.w.renderer);
    EXPECT_EQ(label->TextSource(), std::optional<std::string>("layout"));
}

} // namespace EditHistoryPanelsTests
} // namespace Veltor::Common
