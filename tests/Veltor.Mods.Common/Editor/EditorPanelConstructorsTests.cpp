/*
 * Builds three editor panels on hand-made widget trees, works their controls and checks what that
 * does to an editor world. A shared fixture supplies the world and the screen; a fixture derived
 * from it adds the widgets under the ids its panel expects and builds the panel last. Control runs
 * from a widget's callback into the panel and on to the tool, brush or layer, and the tests read
 * the outcome from labels, the undo count and the view's current tool. A test must call Build
 * before it touches the panel or its widgets.
 */
#include "Veltor.Mods.Common/Editor/EditorCellOverlayPanel.h"
#include "Veltor.Mods.Common/Editor/EditorSelectionPanel.h"
#include "Veltor.Mods.Common/Editor/EditorToolPanel.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/EditorOverlayBrush.h"
#include "Veltor.Mods.Common/Editor/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorStampBrush.h"
#include "Veltor.Mods.Common/UI/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/ListRowControl.h"
#include "Veltor.Mods.Common/UI/SliderControl.h"
#include "Veltor.Mods.Common/UI/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/TextInputControl.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/ToggleBoxControl.h"

#include "../UI/ButtonTestFixture.h"
#include "EditorToolWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {
namespace EditorPanelConstructorsTests {

// The editor's screen: the view and, beside it, the panel's widget a few
// levels down, as the editor's layouts nest them.
class EditorPanelConstructorsTest : public ButtonTesting::ButtonTest {
protected:
    // Makes a control under parent and names it. Clickable controls go through the button
    // fixture's Make, which takes bounds and the parent; the others are built bare and attached
    // here. The returned reference outlives the local pointer because the widget tree holds the
    // control, so it must not be used once screen is reset.
    template <class T>
    T& Add(std::string_view id, WidgetNode& parent) {
        std::shared_ptr<T> control;
        if constexpr (std::is_base_of_v<ClickableControl, T>)
            control = Make<T>({0, 0, 50, 20}, &parent);
        else {
            control = std::make_shared<T>();
            parent.AddChild(control);
        }
        control->Id = std::string(id);
        return *control;
    }
    // The panel's widget under depth containers below the screen.
    WidgetNode& Screen(int depth) {
        // The view goes in beside the nested containers, so a panel on the returned widget has to
        // find it outside its own subtree. Depth 2 gives screen, level, level and returns the
        // inner one; depth 0 would return the screen itself.
        screen = std::make_shared<ContainerWidget>();
        tw->view->Id = std::string(EditorWorldViewControl::WidgetId);
        screen->AddChild(tw->view);
        WidgetNode* level = screen.get();
        for (int i = 0; i < depth; ++i) level = &Add<ContainerWidget>("level", *level);
        return *level;
    }

    void SetUp() override {
        ButtonTest::SetUp();
        tw = std::make_unique<Testing::EditorToolWorld>();
    }
    void TearDown() override {
        // The panel goes first because closing it removes its handlers from the tool or the view,
        // which must still exist. The screen follows, since it shares ownership of the view, and
        // then the world that the view was built on.
        ReleasePanel();
        screen.reset();
        tw.reset();
        ButtonTest::TearDown();
    }
    // TearDown also calls this after a test has closed its panel itself, so an override must
    // accept an empty pointer.
    virtual void ReleasePanel() = 0;

    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<ContainerWidget> screen;
};

class SelectionPanelTest : public EditorPanelConstructorsTest {
protected:
    // All the controls sit in the area part and the entity part stays empty. The tree is complete
    // before the panel is built on it.
    void Build() {
        WidgetNode& widget = Screen(2);
        auto& entity = Add<ContainerWidget>(EditorSelectionPanel::EntityPartId, widget);
        auto& area = Add<ContainerWidget>(EditorSelectionPanel::AreaPartId, widget);
        for (auto id : {EditorSelectionPanel::SummaryLabelId, EditorSelectionPanel::DiagonalLabelId,
                        EditorSelectionPanel::ValueLabelId})
            Add<TextLabelControl>(id, area);
        for (auto id : {EditorSelectionPanel::CopyButtonId, EditorSelectionPanel::PasteButtonId,
                        EditorSelectionPanel::DeleteAreaButtonId, EditorSelectionPanel::ClearSelectionButtonId})
            Add<ClickableControl>(id, area);
        for (auto id : EditorSelectionPanel::FilterBoxIds) Add<ToggleBoxControl>(id, area);
        entityPart = &entity;
        areaPart = &area;
        panel = std::make_unique<EditorSelectionPanel>(widget, tw->w.World(), *tw->w.renderer);
    }
    template <class T>
    T& Control(std::string_view id) {
        return screen->GetByIdOrFail<T>(id);
    }
    ClickableControl& Button(std::string_view id) { return Control<ClickableControl>(id); }
    ToggleBoxControl& Box(std::size_t i) { return Control<ToggleBoxControl>(EditorSelectionPanel::FilterBoxIds[i]); }
    // Selects the rectangle between two corner cells through the tool whose SelectionChanged the
    // panel listens to. Both corners count: (2,2) to (4,3) is 3 columns by 2 rows, 6 cells. The
    // second member is null, so the selection holds an area alone.
    void SelectArea(PackedCell a, PackedCell b) {
        tw->tool->SetSelection(std::make_shared<const EditorSelection>(
            EditorSelection{std::make_shared<const CellRegion>(0, a, b), nullptr}));
    }

    void ReleasePanel() override { panel.reset(); }

    WidgetNode* entityPart = nullptr;
    WidgetNode* areaPart = nullptr;
    std::unique_ptr<EditorSelectionPanel> panel;
};

TEST_F(SelectionPanelTest, CopiesTheAreaWithTheFilterAndPastesThroughABrushThatReadsTheFilterLater) {
    Build();
    // The crate stands inside the area selected below, which is why the first copy holds one
    // entity.
    tw->Add("Crate", "box", {3, 3});
    EXPECT_EQ(panel->CopyFilter(), 7);
    EXPECT_FALSE(areaPart->IsShown());
    EXPECT_FALSE(entityPart->IsShown());
    EXPECT_TRUE(Button(EditorSelectionPanel::CopyButtonId).IsDisabledNow()) << "no area";
    EXPECT_TRUE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow()) << "nothing copied";

    SelectArea({2, 2}, {4, 3});
    EXPECT_TRUE(areaPart->IsShown());
    EXPECT_EQ(Control<TextLabelControl>(EditorSelectionPanel::SummaryLabelId).TextSource(),
              std::optional<std::string>("3x2 (2,2)-(4,3)"));
    // The diagonal of 3 by 2 cells is the square root of 9 + 4 = 13, shown to three decimals.
    EXPECT_EQ(Control<TextLabelControl>(EditorSelectionPanel::DiagonalLabelId).TextSource(),
              std::optional<std::string>("3.606"));

    // The boxes hold bits 1, 2 and 4 in that order.
    EXPECT_EQ(Box(2).LabelTextSource(), std::optional<std::string>("Actors"));
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    ASSERT_TRUE(panel->Clipboard().has_value());
    EXPECT_EQ(panel->Clipboard()->Entities.Count(), 1u);
    // The filter starts at 1 + 2 + 4 = 7, and unchecking the third box leaves 3. The next copy
    // replaces the clipboard with one that has no entities, which still counts as something to
    // paste.
    Box(2).Activated();
    EXPECT_EQ(panel->CopyFilter(), 3);
    EXPECT_FALSE(Box(2).CheckedSource());
    EXPECT_TRUE(Box(1).CheckedSource());
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    EXPECT_EQ(panel->Clipboard()->Entities.Count(), 0u) << "the actors bit is off";
    EXPECT_FALSE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow());

    Button(EditorSelectionPanel::PasteButtonId).Activated();
    auto* brush = dynamic_cast<EditorStampBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(Button(EditorSelectionPanel::PasteButtonId).EmphasisCheck());
    EXPECT_TRUE(Box(0).IsDisabledNow()) << "the filter is fixed while pasting";
    EXPECT_EQ(brush->CurrentMask(), 3);
    // Activated is called directly, so the bit flips even while the filter is held fixed, and 3
    // becomes 7 again. The brush already in use follows, so it cannot be holding a mask copied at
    // the paste click.
    Box(2).Activated();
    EXPECT_EQ(brush->CurrentMask(), 7) << "the brush reads the filter when it pastes";
}

TEST_F(SelectionPanelTest, TheAreaButtonsDeleteByTheFilterAndClearTheSelection) {
    Build();
    tw->layer->cells[PackedCell(3, 3).Bits()] = {"ore", 4};
    SelectArea({2, 2}, {4, 3});
    // Unchecking the second box leaves 1 + 4 = 5. The delete still adds one undo entry, but the
    // ore at (3,3), inside the area, stays because its bit is off.
    Box(1).Activated();
    const std::size_t before = tw->Entries();
    Button(EditorSelectionPanel::DeleteAreaButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before + 1);
    EXPECT_EQ(tw->layer->cells.count(PackedCell(3, 3).Bits()), 1u) << "resources were filtered out";
    Button(EditorSelectionPanel::ClearSelectionButtonId).Activated();
    EXPECT_EQ(tw->tool->Selection()->Area, nullptr);
    EXPECT_FALSE(areaPart->IsShown());
}

TEST_F(SelectionPanelTest, AMissingViewIsTheLookupsErrorAndAClosedPanelFollowsNoSelection) {
    ContainerWidget lone;
    EXPECT_THROW(EditorSelectionPanel(lone, tw->w.World(), *tw->w.renderer), InvalidOperationError);
    const std::size_t handlers = tw->tool->SelectionChanged().Count();
    Build();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers + 1);
    panel.reset();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers);
    // Changes the selection once the panel is gone; a handler left behind would run on a destroyed
    // object.
    SelectArea({2, 2}, {4, 3});
}

class CellOverlayPanelTest : public EditorPanelConstructorsTest {
protected:
    // The list starts with two template rows, one for the colours and one for the eraser. The
    // panel fills the list from them and they do not remain among its children, so the first child
    // afterwards is a real row.
    void Build() {
        WidgetNode& widget = Screen(4);
        auto& list = Add<ContainerWidget>(EditorCellOverlayPanel::ColourListId, widget);
        Add<ListRowControl>(EditorCellOverlayPanel::ColourRowTemplateId, list);
        Add<ListRowControl>(EditorCellOverlayPanel::EraserRowTemplateId, list);
        for (auto id : {EditorCellOverlayPanel::ClearColourButtonId, EditorCellOverlayPanel::ClearAllButtonId})
            Add<ClickableControl>(id, widget);
        for (auto id : {EditorCellOverlayPanel::AlphaSliderId, EditorCellOverlayPanel::CountSliderId,
                        EditorCellOverlayPanel::AngleSliderId})
            Add<SliderControl>(id, widget);
        for (auto id : {EditorCellOverlayPanel::AlphaLabelId, EditorCellOverlayPanel::CountLabelId,
                        EditorCellOverlayPanel::AngleLabelId})
            Add<TextLabelControl>(id, widget);
        for (auto id : {EditorCellOverlayPanel::ModeButtonId, EditorCellOverlayPanel::CountButtonId})
            Add<ChoiceButtonControl>(id, widget);
        for (auto id : {EditorCellOverlayPanel::CountCaptionId, EditorCellOverlayPanel::AngleCaptionId})
            Add<ContainerWidget>(id, widget);
        listWidget = &list;
        panel = std::make_unique<EditorCellOverlayPanel>(widget, tw->w.World(), *tw->w.renderer);
    }
    // Finds a row by position: colour n is row n and the eraser comes last. The cast to a
    // reference throws if the child is not a ListRowControl, so a wrong tree fails at once.
    ListRowControl& Row(std::size_t i) { return dynamic_cast<ListRowControl&>(*listWidget->Children().at(i)); }
    ClickableControl& Button(std::string_view id) { return screen->GetByIdOrFail<ClickableControl>(id); }
    SliderControl& Slider(std::string_view id) { return screen->GetByIdOrFail<SliderControl>(id); }

    void ReleasePanel() override { panel.reset(); }

    WidgetNode* listWidget = nullptr;
    std::unique_ptr<EditorCellOverlayPanel> panel;
};

TEST_F(CellOverlayPanelTest, ColourRowsArmTheBrushAndTheClearButtonsAddOneEditEach) {
    Build();
    CellOverlayLayer& layer = panel->Overlay();
    ASSERT_EQ(listWidget->Children().size(), layer.Config().Colours.size() + 1) << "a row per colour and the eraser";
    ClickableControl& clearColour = Button(EditorCellOverlayPanel::ClearColourButtonId);
    EXPECT_TRUE(clearColour.IsDisabledNow());
    const std::size_t before = tw->Entries();
    Button(EditorCellOverlayPanel::ClearAllButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before) << "nothing to clear";

    Row(1).Activated();
    EXPECT_EQ(panel->SelectedColour(), std::optional<int32_t>(1));
    EXPECT_TRUE(Row(1).SelectedCheck());
    EXPECT_FALSE(Row(0).SelectedCheck());
    EXPECT_NE(dynamic_cast<EditorOverlayBrush*>(tw->view->CurrentTool().get()), nullptr);
    clearColour.Activated();
    EXPECT_EQ(tw->Entries(), before) << "no marks of the colour";
    // Both marks go straight to the layer and add no undo entry. They differ in colour so that
    // clearing colour 1 can be seen to spare colour 2.
    layer.SetCell({3, 3}, 1);
    layer.SetCell({4, 3}, 2);
    clearColour.Activated();
    EXPECT_EQ(tw->Entries(), before + 1);
    EXPECT_EQ(layer.TypeAt({3, 3}), std::nullopt);
    EXPECT_EQ(layer.TypeAt({4, 3}), std::optional<int32_t>(2));
    Button(EditorCellOverlayPanel::ClearAllButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before + 2);
    EXPECT_EQ(layer.TypeAt({4, 3}), std::nullopt);

    // The eraser reports no selected colour, the same answer as when no overlay brush is in use.
    // The row's SelectedCheck tells the two apart: true while the eraser is armed, false after
    // ClearTool below.
    const std::size_t eraser = listWidget->Children().size() - 1;
    Row(eraser).Activated();
    EXPECT_EQ(panel->SelectedColour(), std::nullopt);
    EXPECT_TRUE(Row(eraser).SelectedCheck());
    Row(2).Activated();
    tw->view->ClearTool();
    EXPECT_EQ(panel->SelectedColour(), std::nullopt) << "the selection tool took over";
    EXPECT_TRUE(clearColour.IsDisabledNow());
    EXPECT_FALSE(Row(eraser).SelectedCheck());
}

TEST_F(CellOverlayPanelTest, TheSlidersStoreTruncatedValuesAndTheModeShowsItsControls) {
    Build();
    CellOverlayLayer& layer = panel->Overlay();
    SliderControl& angle = Slider(EditorCellOverlayPanel::AngleSliderId);
    // One slider step is worth 15 on the layer: 7.6 is cut to 7 and stored as 7 * 15 = 105. Going
    // back, 20 / 15 is cut to 1, so an angle set elsewhere can show as a lower step.
    angle.ValueChanged.Raise(7.6f);
    EXPECT_EQ(layer.AxisAngle, 105);
    EXPECT_EQ(angle.ValueSource(), 7.0f);
    layer.AxisAngle = 20;
    EXPECT_EQ(angle.ValueSource(), 1.0f);
    SliderControl& count = Slider(EditorCellOverlayPanel::CountSliderId);
    count.ValueChanged.Raise(5.9f);
    EXPECT_EQ(layer.SideCount, 5);
    EXPECT_EQ(screen->GetByIdOrFail<TextLabelControl>(EditorCellOverlayPanel::CountLabelId).TextSource(),
              std::optional<std::string>("5"));
    Slider(EditorCellOverlayPanel::AlphaSliderId).ValueChanged.Raise(200.4f);
    EXPECT_EQ(layer.Alpha(), 200);

    // A mirror mode with the visibility expected of four controls. Mode 0 hides them all, mode 1
    // offers the count as a button and adds the angle slider, and mode 2 offers the count as a
    // slider.
    struct Case {
        int32_t Mode;
        bool CountCaption, CountSlider, CountButton, AngleSlider;
    };
    for (const Case& c :
         {Case{0, false, false, false, false}, Case{1, true, false, true, true}, Case{2, true, true, false, false}}) {
        layer.SetMirrorMode(c.Mode);
        EXPECT_EQ(screen->GetByIdOrFail(EditorCellOverlayPanel::CountCaptionId).IsShown(), c.CountCaption) << c.Mode;
        EXPECT_EQ(count.IsShown(), c.CountSlider) << c.Mode;
        EXPECT_EQ(Button(EditorCellOverlayPanel::CountButtonId).IsShown(), c.CountButton) << c.Mode;
        EXPECT_EQ(angle.IsShown(), c.AngleSlider) << c.Mode;
    }
    // The layer accepts mode 5; the error comes when the mode button works out its label.
    layer.SetMirrorMode(5);
    EXPECT_THROW(Button(EditorCellOverlayPanel::ModeButtonId).LabelTextSource(), ArgumentError);
}

TEST_F(CellOverlayPanelTest, AClosedPanelDropsItsToolChangedSubscription) {
    const std::size_t handlers = tw->view->ToolChanged().Count();
    Build();
    EXPECT_EQ(tw->view->ToolChanged().Count(), handlers + 1);
    panel.reset();
    EXPECT_EQ(tw->view->ToolChanged().Count(), handlers);
    tw->view->ClearTool();
}

// A palette that counts its rebuilds.
class CountingPalette final : public EditorToolPanel {
public:
    CountingPalette(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
        : EditorToolPanel(widget, nullptr, world, renderer, "PALETTE_LIST", "PALETTE_ROW") {}
    // SelectAllCategories ends up here, so the count shows that changing the filter asks for one
    // rebuild.
    void RebuildItems() override { ++rebuilds; }
    int rebuilds = 0;
};

class ToolPanelTest : public EditorPanelConstructorsTest {
protected:
    // The list and row ids must match the two names that CountingPalette hands to its base.
    void Build() {
        WidgetNode& widget = Screen(2);
        auto& list = Add<ScrollAreaControl>("PALETTE_LIST", widget);
        Add<ListRowControl>("PALETTE_ROW", list);
        Add<TextInputControl>(EditorToolPanel::SearchFieldId, widget);
        Add<ChoiceButtonControl>(EditorToolPanel::CategoriesButtonId, widget);
        palette = std::make_unique<CountingPalette>(widget, tw->w.World(), *tw->w.renderer);
    }
    void ReleasePanel() override { palette.reset(); }

    std::unique_ptr<CountingPalette> palette;
};

TEST_F(ToolPanelTest, TheCategoryButtonSummarisesTheFilterAndEscapeClearsTheSearchFirst) {
    Build();
    // The fields are set directly and the label follows, because it is worked out when asked.
    // Selecting 3 of 3 gives the all text, 2 the several text and 1 the category's own name; a
    // search text outranks that name.
    palette->AllCategories = {"Rock", "Tree", "Water"};
    ChoiceButtonControl& button = screen->GetByIdOrFail<ChoiceButtonControl>(EditorToolPanel::CategoriesButtonId);
    auto summary = [&] { return button.LabelTextSource().value_or(""); };
    EXPECT_EQ(summary(), std::string(EditorToolPanel::NoneTextKey)) << "untranslated keys stand for the texts";
    palette->SelectAllCategories();
    EXPECT_EQ(palette->rebuilds, 1);
    EXPECT_EQ(summary(), std::string(EditorToolPanel::AllTextKey));
    palette->SelectedCategories = {"Rock", "Tree"};
    EXPECT_EQ(summary(), std::string(EditorToolPanel::SeveralTextKey));
    palette->SelectedCategories = {"Tree"};
    EXPECT_EQ(summary(), "Tree");
    palette->SearchFilter = "oak";
    EXPECT_EQ(summary(), std::string(EditorToolPanel::SearchTextKey));
    palette->SelectNoCategories();
    EXPECT_EQ(summary(), std::string(EditorToolPanel::NoneTextKey));

    TextInputControl& search = palette->SearchField();
    int edits = 0;
    search.OnTextEdited = [&edits] { ++edits; };
    search.SetText("oak");
    EXPECT_TRUE(search.OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(search.Text(), "");
    EXPECT_EQ(edits, 1) << "the palette hears of the cleared search";
    // SetText and the first escape together raised one edit. This second escape finds the text
    // already empty: it still returns true but raises no further edit.
    EXPECT_TRUE(search.OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(edits, 1);
}

} // namespace EditorPanelConstructorsTests
} // namespace Veltor::Common
