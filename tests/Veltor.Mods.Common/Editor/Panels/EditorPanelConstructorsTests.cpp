/*
 * Checks four editor side panels: selection, tabs, cell overlay and tool palette. A shared fixture
 * builds a world and a screen with the world view beside nested containers; each derived fixture
 * adds the controls its panel looks up and then constructs it. The tests act through clicks,
 * slider events and selection changes, and read back the controls, the tool, the map layers and
 * the history. Handler counts show that a panel subscribes once and lets go when it is closed or
 * fails to construct. Panels are released before the screen, and the screen before the world.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorCellOverlayPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorSelectionPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorTabsPanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/EditorToolPanel.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorOverlayBrush.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrush.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {
namespace EditorPanelConstructorsTests {

// The editor's screen: the view and, beside it, the panel's widget a few
// levels down, as the editor's layouts nest them.
class EditorPanelConstructorsTest : public ButtonTesting::ButtonTest {
protected:
    // Creates a control under parent and returns a reference that the tree keeps alive. The id is
    // set after the control joins the tree, so it must be set before a panel is constructed over
    // it.
    template <class T>
    T& Add(std::string_view id, WidgetNode& parent) {
        std::shared_ptr<T> control;
        // Clickable controls, including types derived from ClickableControl, come from the base
        // fixture's Make, which takes bounds and the parent. Other controls are made directly and
        // added by hand.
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
        // Each call starts a new tree and lets go of the former screen, so references taken from
        // an earlier one must not be used afterwards.
        screen = std::make_shared<ContainerWidget>();
        tw->view->Id = std::string(EditorWorldViewControl::WidgetId);
        // The view is a child of the screen and not of the returned container, so a panel has to
        // search from an ancestor of its own widget to find it.
        screen->AddChild(tw->view);
        WidgetNode* level = screen.get();
        // Screen(2) gives screen, level, level and returns the innermost; a depth of 0 would
        // return the screen itself.
        for (int i = 0; i < depth; ++i) level = &Add<ContainerWidget>("level", *level);
        return *level;
    }

    void SetUp() override {
        ButtonTest::SetUp();
        tw = MakeWorld();
    }
    // Called from SetUp, when the derived fixture is complete, so an override here can supply a
    // different world.
    virtual std::unique_ptr<Testing::EditorToolWorld> MakeWorld() {
        return std::make_unique<Testing::EditorToolWorld>();
    }
    void TearDown() override {
        // Must come before the tree and the world go: the panel refers to its widgets and has
        // handlers on the world's tool or view.
        ReleasePanel();
        screen.reset();
        tw.reset();
        ButtonTest::TearDown();
    }
    // Each fixture owns a panel of another type, so the shared teardown needs this hook to drop it
    // at the right time.
    virtual void ReleasePanel() = 0;

    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<ContainerWidget> screen;
};

// Makes a kind that differs from others only in its index and terrain. The index is the number
// that CellResource takes first in the map below.
ResourceKindDefinition SelectionPanelKind(uint8_t index, std::string terrain) {
    ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = std::move(terrain);
    kind.AllowedTerrain = {"Grass"};
    kind.DensityLimit = 10;
    return kind;
}

// Fixture for the selection panel, in a world where selected cells can have a resource value.
class SelectionPanelTest : public EditorPanelConstructorsTest {
protected:
    // The editor's resource field with two kinds: "ore" (byte 1, worth 25)
    // and "gems" (byte 2, worth 40).
    std::unique_ptr<Testing::EditorToolWorld> MakeWorld() override {
        auto field = std::make_shared<EditorResourceFieldConfig>();
        field->ResourceKinds.Add("ore", SelectionPanelKind(1, "Rock"));
        field->ResourceKinds.Add("gems", SelectionPanelKind(2, "Grass"));
        auto account = std::make_shared<ResourceAccountConfig>();
        // Worth is kept in the account config of the "player" entity and joined to the field's
        // kinds by name, so the names must match in both places.
        account->ResourceValues.Add("ore", 25);
        account->ResourceValues.Add("gems", 40);
        return std::make_unique<Testing::EditorToolWorld>(
            true, std::vector<std::shared_ptr<ComponentConfig>>{field}, nullptr, "TileSize: 60,30\n",
            std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>>{{"player", {account}}});
    }
    // Lays out the full set of controls before constructing the panel, because the constructor
    // throws when they are missing.
    void Build() {
        WidgetNode& widget = Screen(2);
        // The entity part and the area part are siblings, so the panel can show either one, or
        // neither.
        auto& entity = Add<ContainerWidget>(EditorSelectionPanel::EntityPartId, widget);
        auto& area = Add<ContainerWidget>(EditorSelectionPanel::AreaPartId, widget);
        for (auto id : {EditorSelectionPanel::SummaryLabelId, EditorSelectionPanel::DiagonalLabelId,
                        EditorSelectionPanel::ValueLabelId})
            Add<TextLabelControl>(id, area);
        for (auto id : {EditorSelectionPanel::CopyButtonId, EditorSelectionPanel::PasteButtonId,
                        EditorSelectionPanel::DeleteAreaButtonId, EditorSelectionPanel::ClearSelectionButtonId})
            Add<ClickableControl>(id, area);
        for (auto id : EditorSelectionPanel::FilterBoxIds) Add<ToggleBoxControl>(id, area);
        // Plain pointers into the tree owned by screen; they hold until the screen is replaced or
        // reset.
        entityPart = &entity;
        areaPart = &area;
        panel = std::make_unique<EditorSelectionPanel>(widget, tw->w.World(), *tw->w.renderer);
    }
    template <class T>
    T& Control(std::string_view id) {
        return screen->GetByIdOrFail<T>(id);
    }
    ClickableControl& Button(std::string_view id) { return Control<ClickableControl>(id); }
    // Box i stands for filter bit 1 << i: box 0 is 1, box 1 is 2 and box 2 is 4.
    ToggleBoxControl& Box(std::size_t i) { return Control<ToggleBoxControl>(EditorSelectionPanel::FilterBoxIds[i]); }
    // Selects an area with no entity. Both corners belong to it, so 2,2 to 4,3 is three cells wide
    // and two high.
    void SelectArea(PackedCell a, PackedCell b) {
        tw->tool->SetSelection(std::make_shared<const EditorSelection>(
            EditorSelection{std::make_shared<const Veltor::CellRegion>(0, a, b), nullptr}));
    }

    void ReleasePanel() override { panel.reset(); }

    WidgetNode* entityPart = nullptr;
    WidgetNode* areaPart = nullptr;
    std::unique_ptr<EditorSelectionPanel> panel;
};

TEST_F(SelectionPanelTest, CopiesTheAreaWithTheFilterAndPastesThroughABrushThatReadsTheFilterLater) {
    Build();
    // The crate at 3,3 lies inside the area selected below, so whether a copy contains it depends
    // only on the filter.
    tw->Add("Crate", "box", {3, 3});
    // A new panel has all three bits on: 1 + 2 + 4 = 7.
    EXPECT_EQ(panel->CopyFilter(), 7);
    EXPECT_FALSE(areaPart->IsShown());
    EXPECT_FALSE(entityPart->IsShown());
    EXPECT_TRUE(Button(EditorSelectionPanel::CopyButtonId).IsDisabledNow()) << "no area";
    EXPECT_TRUE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow()) << "nothing copied";

    // Width is 4 - 2 + 1 = 3 and height 3 - 2 + 1 = 2, so the diagonal is the root of 9 + 4 = 13,
    // or 3.606.
    SelectArea({2, 2}, {4, 3});
    EXPECT_TRUE(areaPart->IsShown());
    EXPECT_EQ(Control<TextLabelControl>(EditorSelectionPanel::SummaryLabelId).TextSource(),
              std::optional<std::string>("editor-selection-area: 3x2 at 2,2-4,3"));
    EXPECT_EQ(Control<TextLabelControl>(EditorSelectionPanel::DiagonalLabelId).TextSource(),
              std::optional<std::string>("3.606"));

    // The boxes hold bits 1, 2 and 4 in that order.
    EXPECT_EQ(Box(2).LabelTextSource(), std::optional<std::string>("Actors"));
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    ASSERT_TRUE(panel->Clipboard().has_value());
    EXPECT_EQ(panel->Clipboard()->Entities.Count(), 1u);
    // Turns bit 4 off, 7 - 4 = 3. The earlier clipboard keeps its crate until the next copy
    // replaces it.
    Box(2).Activated();
    EXPECT_EQ(panel->CopyFilter(), 3);
    EXPECT_FALSE(Box(2).CheckedSource());
    EXPECT_TRUE(Box(1).CheckedSource());
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    EXPECT_EQ(panel->Clipboard()->Entities.Count(), 0u) << "the actors bit is off";
    EXPECT_FALSE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow());

    // Pasting puts nothing on the map yet; it makes a stamp brush the view's current tool.
    Button(EditorSelectionPanel::PasteButtonId).Activated();
    auto* brush = dynamic_cast<EditorStampBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(Button(EditorSelectionPanel::PasteButtonId).EmphasisCheck());
    EXPECT_TRUE(Box(0).IsDisabledNow()) << "the filter is fixed while pasting";
    EXPECT_EQ(brush->CurrentMask(), 3);
    // Raising the action directly still flips the box although it reports itself disabled. That
    // puts bit 4 back, 3 + 4 = 7, and the brush, made when the filter was 3, sees the new value.
    Box(2).Activated();
    EXPECT_EQ(brush->CurrentMask(), 7) << "the brush reads the filter when it pastes";
}

TEST_F(SelectionPanelTest, TheAreaButtonsDeleteByTheFilterAndClearTheSelection) {
    Build();
    // Puts ore straight into the layer's table, which is keyed by the cell's packed bits, so no
    // history entry arises from it.
    tw->layer->cells[PackedCell(3, 3).Bits()] = {"ore", 4};
    SelectArea({2, 2}, {4, 3});
    // Takes out bit 2, the resources, which leaves a filter of 5.
    Box(1).Activated();
    const std::size_t before = tw->Entries();
    Button(EditorSelectionPanel::DeleteAreaButtonId).Activated();
    // Deleting counts as a single edit, even though the filter spares the ore in the area.
    EXPECT_EQ(tw->Entries(), before + 1);
    EXPECT_EQ(tw->layer->cells.count(PackedCell(3, 3).Bits()), 1u) << "resources were filtered out";
    Button(EditorSelectionPanel::ClearSelectionButtonId).Activated();
    // Clearing leaves a selection object whose area is null, so Selection() can still be
    // dereferenced.
    EXPECT_EQ(tw->tool->Selection()->Area, nullptr);
    EXPECT_FALSE(areaPart->IsShown());
}

TEST_F(SelectionPanelTest, AMissingViewIsTheLookupsErrorAndAClosedPanelFollowsNoSelection) {
    ContainerWidget lone;
    // A lone widget has no ancestor with a view, so construction fails before the controls matter.
    EXPECT_THROW(EditorSelectionPanel(lone, tw->w.World(), *tw->w.renderer), InvalidOperationError);
    const std::size_t handlers = tw->tool->SelectionChanged().Count();
    // Here the view can be found but the panel's own controls are missing, a different way for the
    // constructor to fail.
    EXPECT_THROW(EditorSelectionPanel(Screen(2), tw->w.World(), *tw->w.renderer), InvalidOperationError)
        << "no controls";
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers) << "a failed construction leaves no handler";
    Build();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers + 1);
    panel.reset();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers);
    // Changes the selection once more after the panel is gone; a handler left behind would run on
    // a destroyed panel.
    SelectArea({2, 2}, {4, 3});
}

TEST_F(SelectionPanelTest, AnAreaShowsItsSizeCornersDiagonalAndResourceValue) {
    Build();
    // Resources are given as kind index and density. At 1,1 lie 3 of ore, 3 x 25 = 75; at 2,3 lie
    // 2 of gems, 2 x 40 = 80; at 3,3 lie 9 of gems, 9 x 40 = 360.
    tw->w.Map().Resources().Set(PackedCell(1, 1), CellResource(1, 3));
    tw->w.Map().Resources().Set(PackedCell(2, 3), CellResource(2, 2));
    tw->w.Map().Resources().Set(PackedCell(3, 3), CellResource(2, 9));
    auto text = [this](std::string_view id) { return Control<TextLabelControl>(id).TextSource().value_or("(none)"); };
    struct Case {
        PackedCell Start, End;
        std::string_view Summary, Diagonal, Value;
    };
    // The second area holds the first two cells, 75 + 80 = 155, but not 3,3. The third holds the
    // last two, 80 + 360 = 440. The diagonal is the root of width squared plus height squared, so
    // 3x4 gives 5 without decimals and 1x1 gives 1.414.
    for (const Case& c :
         {Case{{5, 5}, {5, 5}, "1x1 at 5,5-5,5", "1.414", "$0"}, Case{{0, 0}, {2, 3}, "3x4 at 0,0-2,3", "5", "$155"},
          Case{{2, 2}, {3, 3}, "2x2 at 2,2-3,3", "2.828", "$440"}}) {
        SelectArea(c.Start, c.End);
        EXPECT_EQ(text(EditorSelectionPanel::SummaryLabelId), "editor-selection-area: " + std::string(c.Summary));
        EXPECT_EQ(text(EditorSelectionPanel::DiagonalLabelId), c.Diagonal) << c.Summary;
        EXPECT_EQ(text(EditorSelectionPanel::ValueLabelId), c.Value) << c.Summary;
    }
    // The third component of the cell, 2 here, does not appear in the text.
    EXPECT_EQ(EditorSelectionPanel::FormatCellPair(PackedCell(-3, 7, 2)), "-3,7");
    // Size counts both ends across zero as well: -2 to 1 is four cells and -1 to 1 is three.
    EXPECT_EQ(EditorSelectionPanel::FormatCellSize(
                  EditorSelectionPanel::AreaSize(Veltor::CellRegion(0, PackedCell(-2, -1), PackedCell(1, 1)))),
              "4x3");
    // The argument is a size, not a position: 1 + 4 = 5, whose root rounds to 2.236 at three
    // decimals.
    EXPECT_EQ(EditorSelectionPanel::RoundedDiagonal(PackedCell(1, 2)), 2.236);

    // A selection without an area keeps what the labels show.
    tw->tool->SetSelection(
        std::make_shared<const EditorSelection>(EditorSelection{nullptr, tw->Add("Crate", "box", {3, 3})}));
    EXPECT_TRUE(entityPart->IsShown());
    EXPECT_FALSE(areaPart->IsShown());
    // The value is still that of the last area, 2,2 to 3,3, since the hidden label is not updated
    // for an entity.
    EXPECT_EQ(text(EditorSelectionPanel::ValueLabelId), "$440");
}

TEST_F(SelectionPanelTest, PasteWaitsForACopyAndItsBrushReadsTheFilterWhenItPastes) {
    Build();
    SelectArea({2, 2}, {4, 3});
    EXPECT_FALSE(Button(EditorSelectionPanel::CopyButtonId).IsDisabledNow());
    EXPECT_TRUE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow()) << "an area, but nothing copied yet";
    // Raising a disabled paste button's action must not arm a brush while there is nothing to
    // paste.
    Button(EditorSelectionPanel::PasteButtonId).Activated();
    EXPECT_EQ(dynamic_cast<EditorStampBrush*>(tw->view->CurrentTool().get()), nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Box(i).IsVisible());
        EXPECT_FALSE(Box(i).IsDisabledNow());
    }
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    EXPECT_TRUE(panel->HasClipboard());
    // Without an area there is nothing new to copy, but the clipboard belongs to the panel and
    // outlives the selection.
    tw->tool->ClearSelection(false);
    EXPECT_TRUE(Button(EditorSelectionPanel::CopyButtonId).IsDisabledNow());
    EXPECT_FALSE(Button(EditorSelectionPanel::PasteButtonId).IsDisabledNow()) << "the copy stays without an area";
    // Capturing reads the selected area directly, so callers must have one; the copy button guards
    // this by being disabled.
    EXPECT_THROW(panel->CaptureClipboard(), NullReferenceError);

    Button(EditorSelectionPanel::PasteButtonId).Activated();
    auto* brush = dynamic_cast<EditorStampBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Box(i).IsDisabledNow()) << i;
    EXPECT_EQ(brush->CurrentMask(), 7);
    // Removes bit 2, 7 - 2 = 5, for the panel and the armed brush alike.
    Box(1).Activated();
    EXPECT_EQ(panel->CopyFilter(), 5);
    EXPECT_EQ(brush->CurrentMask(), 5);
    // Dropping the tool ends the paste, which unlocks the filter boxes and takes the emphasis off
    // the button. The brush pointer is not used past this point.
    tw->view->ClearTool();
    EXPECT_FALSE(Box(0).IsDisabledNow());
    EXPECT_FALSE(Button(EditorSelectionPanel::PasteButtonId).EmphasisCheck());
    EXPECT_THROW(panel->BindEntry(1, nullptr), NullReferenceError);
}

TEST_F(SelectionPanelTest, WithoutAResourceFieldTheLabelsKeepTheirTexts) {
    // Replaces the world from SetUp with a plain one before any panel or screen refers to it.
    tw = std::make_unique<Testing::EditorToolWorld>();
    Build();
    SelectArea({2, 2}, {4, 3});
    // The labels are left unbound, so their sources give no text at all rather than an empty one.
    EXPECT_EQ(Control<TextLabelControl>(EditorSelectionPanel::SummaryLabelId).TextSource(), std::nullopt);
    Button(EditorSelectionPanel::CopyButtonId).Activated();
    EXPECT_TRUE(panel->HasClipboard()) << "copying needs no field";
}

// The editor's side bar beside the view: the tabs panel's widget holds the
// strip, the six containers lie beside it.
class TabsPanelTest : public EditorPanelConstructorsTest {
protected:
    // The panel's widget holds only the strip of buttons. The containers are its siblings, so the
    // panel has to look for them outside its own widget.
    void Build() {
        WidgetNode& sideBar = Screen(1);
        auto& widget = Add<ContainerWidget>("tabs", sideBar);
        auto& strip = Add<ContainerWidget>(EditorTabsPanel::TabStripId, widget);
        for (auto id : EditorTabsPanel::ButtonIds) Add<ClickableControl>(id, strip);
        for (auto id : EditorTabsPanel::ContainerIds) Add<ContainerWidget>(id, sideBar);
        // Not part of the tabs panel; it only gives the focus test something that can hold the
        // keyboard.
        field = &Add<TextInputControl>("field", sideBar);
        panel = std::make_unique<EditorTabsPanel>(widget);
    }
    // The tab number indexes ButtonIds and ContainerIds in step, and tab 0 is the one for the
    // selection.
    ClickableControl& Tab(int32_t tab) {
        return screen->GetByIdOrFail<ClickableControl>(EditorTabsPanel::ButtonIds[static_cast<std::size_t>(tab)]);
    }
    // Gives one flag per container in tab order, so a test can see that exactly one is shown.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (auto id : EditorTabsPanel::ContainerIds) shown.push_back(screen->GetByIdOrFail(id).IsShown());
        return shown;
    }
    void SelectEntity() {
        tw->tool->SetSelection(
            std::make_shared<const EditorSelection>(EditorSelection{nullptr, tw->Add("Crate", "box", {3, 3})}));
        // Setting the selection is not enough, as the panel listens to the committed event, so it
        // is raised here by hand.
        tw->tool->SelectionCommitted().Raise();
    }
    void SelectArea() {
        tw->tool->SetSelection(std::make_shared<const EditorSelection>(EditorSelection{
            std::make_shared<const Veltor::CellRegion>(0, PackedCell(1, 1), PackedCell(2, 2)), nullptr}));
        tw->tool->SelectionCommitted().Raise();
    }
    void ReleasePanel() override { panel.reset(); }

    TextInputControl* field = nullptr;
    std::unique_ptr<EditorTabsPanel> panel;
};

TEST_F(TabsPanelTest, ASelectionTakesTheSelectionTabAndClearingItReturnsToTheLastOtherTab) {
    Build();
    // A new panel opens on tab 1, because tab 0 is unusable while nothing is selected.
    EXPECT_EQ(panel->CurrentTab(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_TRUE(Tab(0).IsDisabledNow()) << "nothing selected";
    EXPECT_FALSE(Tab(1).IsDisabledNow());
    Tab(3).Activated();
    EXPECT_TRUE(Tab(3).EmphasisCheck());
    EXPECT_FALSE(Tab(1).EmphasisCheck());

    SelectEntity();
    EXPECT_EQ(panel->CurrentTab(), 0);
    EXPECT_FALSE(Tab(0).IsDisabledNow());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
    // With true the clearing also counts as committed, so no separate Raise is needed. The panel
    // goes back to tab 3, the last one chosen other than 0.
    tw->tool->ClearSelection(true);
    EXPECT_EQ(panel->CurrentTab(), 3);
    EXPECT_EQ(panel->LastTab(), 3);

    // Chosen by hand, tab 0 leaves the last tab alone; another tab chosen
    // while a selection is shown stays when it is cleared.
    SelectArea();
    // Choosing tab 1 during a selection makes it the last tab; going back to 0 does not overwrite
    // that.
    Tab(1).Activated();
    Tab(0).Activated();
    EXPECT_EQ(panel->LastTab(), 1);
    Tab(4).Activated();
    // The panel returns to the last tab only when it stands on tab 0. It stands on 4 here, so it
    // stays.
    tw->tool->ClearSelection(true);
    EXPECT_EQ(panel->CurrentTab(), 4);
    SelectArea();
    // An empty selection is set without raising the committed event, so tab 0 stays up although
    // nothing is selected any more.
    tw->tool->SetSelection(std::make_shared<const EditorSelection>());
    EXPECT_EQ(panel->CurrentTab(), 0) << "only committed changes are followed";
}

TEST_F(TabsPanelTest, AClickTakesTheKeyboardFocusAndAClosedPanelFollowsNoSelection) {
    // Taken before the panel exists, so the world's own handlers do not disturb the comparison.
    const std::size_t handlers = tw->tool->SelectionCommitted().Count();
    Build();
    EXPECT_EQ(tw->tool->SelectionCommitted().Count(), handlers + 1);
    // The field must really hold the focus first, or the null check after the click would prove
    // nothing.
    ASSERT_TRUE(field->TakeKeyboardFocus());
    Tab(2).Activated();
    EXPECT_EQ(WidgetRoot::Instance().KeyboardFocus(), nullptr);
    panel.reset();
    EXPECT_EQ(tw->tool->SelectionCommitted().Count(), handlers);
    SelectEntity();

    ContainerWidget lone;
    // This widget has neither a tab strip nor a parent to search.
    EXPECT_THROW(EditorTabsPanel{lone}, NullReferenceError);
    // Builds a fresh side bar with the strip and its buttons but without the containers, so the
    // constructor gets past the first lookup and fails at the next.
    WidgetNode& sideBar = Screen(1);
    auto& widget = Add<ContainerWidget>("tabs", sideBar);
    auto& strip = Add<ContainerWidget>(EditorTabsPanel::TabStripId, widget);
    for (auto id : EditorTabsPanel::ButtonIds) Add<ClickableControl>(id, strip);
    EXPECT_THROW(EditorTabsPanel{widget}, InvalidOperationError) << "no containers";
    EXPECT_EQ(tw->tool->SelectionCommitted().Count(), handlers) << "a failed construction leaves no handler";
}

TEST_F(TabsPanelTest, LayoutsMakeThePanelsByTheirDescriptionsAndDisposingLetsGoOfTheTools) {
    WidgetNode& sideBar = Screen(1);
    auto& widget = Add<ContainerWidget>("tabs", sideBar);
    auto& strip = Add<ContainerWidget>(EditorTabsPanel::TabStripId, widget);
    for (auto id : EditorTabsPanel::ButtonIds) Add<ClickableControl>(id, strip);
    for (auto id : EditorTabsPanel::ContainerIds) Add<ContainerWidget>(id, sideBar);
    const std::size_t committed = tw->tool->SelectionCommitted().Count();
    // std::any remembers the exact type stored in it. Without the cast it would hold a
    // ContainerWidget pointer, which does not read back as a WidgetNode pointer.
    const std::any widgetArgument(static_cast<WidgetNode*>(&widget));
    const std::any* tabsValues[] = {&widgetArgument};
    // Makes the panel through its type description, with arguments as a list of std::any pointers
    // in the constructor's order.
    std::unique_ptr<Object> tabs = EditorTabsPanel::StaticType().Constructors().at(0)->Invoke(tabsValues);
    ASSERT_NE(TypeCast<EditorTabsPanel>(tabs.get()), nullptr);
    EXPECT_EQ(tw->tool->SelectionCommitted().Count(), committed + 1);
    // Dispose must unsubscribe at once, while the object itself is still alive.
    TypeCast<WidgetLogic>(tabs.get())->Dispose();
    EXPECT_EQ(tw->tool->SelectionCommitted().Count(), committed);

    // The selection and marks panels take the world and its renderer.
    auto& area = Add<ContainerWidget>(EditorSelectionPanel::AreaPartId, widget);
    Add<ContainerWidget>(EditorSelectionPanel::EntityPartId, widget);
    for (auto id : {EditorSelectionPanel::SummaryLabelId, EditorSelectionPanel::DiagonalLabelId,
                    EditorSelectionPanel::ValueLabelId})
        Add<TextLabelControl>(id, area);
    for (auto id : {EditorSelectionPanel::CopyButtonId, EditorSelectionPanel::PasteButtonId,
                    EditorSelectionPanel::DeleteAreaButtonId, EditorSelectionPanel::ClearSelectionButtonId})
        Add<ClickableControl>(id, area);
    for (auto id : EditorSelectionPanel::FilterBoxIds) Add<ToggleBoxControl>(id, area);
    const std::size_t changed = tw->tool->SelectionChanged().Count();
    const std::any worldArgument(&tw->w.World());
    const std::any rendererArgument(tw->w.renderer.get());
    // The order is widget, world, renderer, as in the direct constructor calls above.
    const std::any* selectionValues[] = {&widgetArgument, &worldArgument, &rendererArgument};
    std::unique_ptr<Object> selection =
        EditorSelectionPanel::StaticType().Constructors().at(0)->Invoke(selectionValues);
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), changed + 1);
    TypeCast<WidgetLogic>(selection.get())->Dispose();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), changed);
    // Destroying a panel that was already disposed must not remove a second handler, so the count
    // stays where it was.
    selection.reset();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), changed);
}

// Fixture for the cell overlay panel, with a list for the colours and the buttons, sliders and
// labels around it.
class CellOverlayPanelTest : public EditorPanelConstructorsTest {
protected:
    void Build() {
        WidgetNode& widget = Screen(4);
        auto& list = Add<ScrollAreaControl>(EditorCellOverlayPanel::ColourListId, widget);
        // Both rows are templates. The panel makes the real rows from them, so the list's final
        // length depends on the layer's colours.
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
    // Colour rows come first, in colour order, and the eraser is the last child.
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
    EXPECT_NE(dynamic_cast<WrappingGridLayout*>(static_cast<ScrollAreaControl*>(listWidget)->Layout.get()), nullptr);
    ClickableControl& clearColour = Button(EditorCellOverlayPanel::ClearColourButtonId);
    // Without a chosen colour there is nothing that this button could clear.
    EXPECT_TRUE(clearColour.IsDisabledNow());
    const std::size_t before = tw->Entries();
    Button(EditorCellOverlayPanel::ClearAllButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before) << "nothing to clear";

    Row(1).Activated();
    EXPECT_EQ(panel->SelectedColour(), std::optional<int32_t>(1));
    EXPECT_TRUE(Row(1).SelectedCheck());
    EXPECT_FALSE(Row(0).SelectedCheck());
    EXPECT_NE(dynamic_cast<EditorOverlayBrush*>(tw->view->CurrentTool().get()), nullptr);
    // A colour is chosen now, but clearing it adds no entry as long as no cell carries it, which
    // keeps empty steps out of the history.
    clearColour.Activated();
    EXPECT_EQ(tw->Entries(), before) << "no marks of the colour";
    // Marks are set on the layer directly and make no entries, so each increase below comes from a
    // button alone.
    layer.SetCell({3, 3}, 1);
    layer.SetCell({4, 3}, 2);
    // Removes the mark of colour 1 at 3,3 and leaves colour 2 at 4,3 for the next button.
    clearColour.Activated();
    EXPECT_EQ(tw->Entries(), before + 1);
    EXPECT_EQ(layer.TypeAt({3, 3}), std::nullopt);
    EXPECT_EQ(layer.TypeAt({4, 3}), std::optional<int32_t>(2));
    Button(EditorCellOverlayPanel::ClearAllButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before + 2);
    EXPECT_EQ(layer.TypeAt({4, 3}), std::nullopt);

    const std::size_t eraser = listWidget->Children().size() - 1;
    // The eraser has no colour of its own, so the chosen colour is empty while its row is
    // selected.
    Row(eraser).Activated();
    EXPECT_EQ(panel->SelectedColour(), std::nullopt);
    EXPECT_TRUE(Row(eraser).SelectedCheck());
    Row(2).Activated();
    // Giving up the tool also empties the colour, the same value as with the eraser. The eraser
    // row must still not be highlighted, so its check cannot rest on an empty colour alone.
    tw->view->ClearTool();
    EXPECT_EQ(panel->SelectedColour(), std::nullopt) << "the selection tool took over";
    EXPECT_TRUE(clearColour.IsDisabledNow());
    EXPECT_FALSE(Row(eraser).SelectedCheck());
}

TEST_F(CellOverlayPanelTest, TheSlidersStoreTruncatedValuesAndTheModeShowsItsControls) {
    Build();
    CellOverlayLayer& layer = panel->Overlay();
    SliderControl& angle = Slider(EditorCellOverlayPanel::AngleSliderId);
    // The slider counts steps of 15: 7.6 is cut to 7, and 7 x 15 = 105. Rounding would give 8 and
    // 120.
    angle.ValueChanged.Raise(7.6f);
    EXPECT_EQ(layer.AxisAngle, 105);
    EXPECT_EQ(angle.ValueSource(), 7.0f);
    // Reading goes the other way with whole numbers: 20 / 15 is 1, so an angle between two steps
    // shows the lower one.
    layer.AxisAngle = 20;
    EXPECT_EQ(angle.ValueSource(), 1.0f);
    SliderControl& count = Slider(EditorCellOverlayPanel::CountSliderId);
    // Cut to 5, not rounded to 6; the label next to the slider reads the stored number.
    count.ValueChanged.Raise(5.9f);
    EXPECT_EQ(layer.SideCount, 5);
    EXPECT_EQ(screen->GetByIdOrFail<TextLabelControl>(EditorCellOverlayPanel::CountLabelId).TextSource(),
              std::optional<std::string>("5"));
    Slider(EditorCellOverlayPanel::AlphaSliderId).ValueChanged.Raise(200.4f);
    EXPECT_EQ(layer.Alpha(), 200);

    struct Case {
        int32_t Mode;
        bool CountCaption, CountSlider, CountButton, AngleSlider;
    };
    // Mode 0 hides all four controls, mode 1 picks the count by button and shows the angle, and
    // mode 2 picks the count by slider.
    for (const Case& c :
         {Case{0, false, false, false, false}, Case{1, true, false, true, true}, Case{2, true, true, false, false}}) {
        layer.SetMirrorMode(c.Mode);
        EXPECT_EQ(screen->GetByIdOrFail(EditorCellOverlayPanel::CountCaptionId).IsShown(), c.CountCaption) << c.Mode;
        EXPECT_EQ(count.IsShown(), c.CountSlider) << c.Mode;
        EXPECT_EQ(Button(EditorCellOverlayPanel::CountButtonId).IsShown(), c.CountButton) << c.Mode;
        EXPECT_EQ(angle.IsShown(), c.AngleSlider) << c.Mode;
    }
    // The layer accepts a mode outside 0 to 2; the error comes only when the button's text for it
    // is asked for.
    layer.SetMirrorMode(5);
    EXPECT_THROW(Button(EditorCellOverlayPanel::ModeButtonId).LabelTextSource(), ArgumentError);
}

TEST_F(CellOverlayPanelTest, AClosedPanelDropsItsToolChangedSubscription) {
    const std::size_t handlers = tw->view->ToolChanged().Count();
    // The view is present but the controls are missing, so the constructor fails and must not
    // leave its handler on the view.
    EXPECT_THROW(EditorCellOverlayPanel(Screen(4), tw->w.World(), *tw->w.renderer), InvalidOperationError);
    EXPECT_EQ(tw->view->ToolChanged().Count(), handlers) << "a failed construction leaves no handler";
    Build();
    EXPECT_EQ(tw->view->ToolChanged().Count(), handlers + 1);
    panel.reset();
    EXPECT_EQ(tw->view->ToolChanged().Count(), handlers);
    tw->view->ClearTool();
}

// A palette that counts its rebuilds.
class CountingPalette final : public EditorToolPanel {
public:
    // The ids name the list and the template row, and must match those that the fixture gives its
    // widgets.
    CountingPalette(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
        : EditorToolPanel(widget, nullptr, world, renderer, "PALETTE_LIST", "PALETTE_ROW") {}
    // Makes no rows, which lets the tests watch the base class without a real palette's content.
    void RebuildItems() override { ++rebuilds; }
    int rebuilds = 0;
};

class ToolPanelTest : public EditorPanelConstructorsTest {
protected:
    // Adds the search field and the category button too, since the base panel works with both.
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
    // Filled by hand, as this palette never collects categories itself. With none selected, the
    // button shows the text for none.
    palette->AllCategories = {"Rock", "Tree", "Water"};
    ChoiceButtonControl& button = screen->GetByIdOrFail<ChoiceButtonControl>(EditorToolPanel::CategoriesButtonId);
    auto summary = [&] { return button.LabelTextSource().value_or(""); };
    EXPECT_EQ(summary(), std::string(EditorToolPanel::NoneTextKey)) << "untranslated keys stand for the texts";
    palette->SelectAllCategories();
    EXPECT_EQ(palette->rebuilds, 1);
    EXPECT_EQ(summary(), std::string(EditorToolPanel::AllTextKey));
    // Two of three categories gives the text for several, while a single one is shown by its own
    // name.
    palette->SelectedCategories = {"Rock", "Tree"};
    EXPECT_EQ(summary(), std::string(EditorToolPanel::SeveralTextKey));
    palette->SelectedCategories = {"Tree"};
    EXPECT_EQ(summary(), "Tree");
    // A search text takes precedence over the selected categories in the summary.
    palette->SearchFilter = "oak";
    EXPECT_EQ(summary(), std::string(EditorToolPanel::SearchTextKey));
    // Gives the text for none although a search was set just before, so it does not leave the
    // search text in the summary.
    palette->SelectNoCategories();
    EXPECT_EQ(summary(), std::string(EditorToolPanel::NoneTextKey));

    TextInputControl& search = palette->SearchField();
    int edits = 0;
    // Replaces the field's edit callback with a counter, so the following checks see how often it
    // is called and not what the palette does.
    search.OnTextEdited = [&edits] { ++edits; };
    search.SetText("oak");
    EXPECT_TRUE(search.OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(search.Text(), "");
    EXPECT_EQ(edits, 1) << "the palette hears of the cleared search";
    // With the field already empty, Escape is still reported as handled, but there is no change to
    // announce, so the counter stays at 1.
    EXPECT_TRUE(search.OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(edits, 1);
}

} // namespace EditorPanelConstructorsTests
} // namespace Veltor::Common
