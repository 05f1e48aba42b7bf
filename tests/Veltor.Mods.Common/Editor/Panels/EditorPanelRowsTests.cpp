/*
 * Drives the editor's drop-down panels and the page selector over small text layouts, and checks
 * the rows they build, the marks on them and what a click changes. The fixture makes a layout
 * registry the root's loader and fills the shared localization, and both must be in place before a
 * panel builds its rows. Two scene structs put the widgets a panel looks up by id in place first
 * and construct the panel last. The tests then press the button or call the panel, take the
 * attached list from the button and activate its rows directly.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorCellOverlayPanel.h"
#include "Veltor.Mods.Common/Editor/Panels/EditorViewOptionsPanel.h"
#include "Veltor.Mods.Common/UI/Controls/PageSelectPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlay.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlayConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"
#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorPanelRowsTests {

// The layout text names this type without its ending: PanelRowsList in Templates is served by
// PanelRowsListWidget. The other three types follow the same pattern, so a renamed type needs its
// layout key renamed with it.
const TypeInfo& ListType() {
    // A function-local static is described once, on the first call, so every registry filled by
    // these tests refers to the same description.
    static const TypeInfo& info =
        TypeInfo::Describe<ScrollAreaControl>("PanelRowsListWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& RowType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ListRowControl>("PanelRowsRowWidget").Base<ClickableControl>().Creatable();
    return info;
}
const TypeInfo& LabelType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("PanelRowsLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& BoxType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ToggleBoxControl>("PanelRowsBoxWidget").Base<ClickableControl>().Creatable();
    return info;
}
// Every widget type that Templates names must be added here, since the fixture's layout content
// gets its types from this function alone.
void RegisterTypes(TypeRegistry& registry) {
    registry.Add(ListType());
    registry.Add(RowType());
    registry.Add(LabelType());
    registry.Add(BoxType());
}

// Indentation carries the nesting. The ids after the @ are what the code searches for: Caption
// finds LABEL inside a row, and the view options test finds its template through
// CheckboxTemplateId. The first tree serves the drop-down lists and the second the view options
// panel.
constexpr const char* Templates = "PanelRowsList@LABEL_DROPDOWN_TEMPLATE:\n"
                                  "    Width: 100\n"
                                  "    Height: 500\n"
                                  "    Children:\n"
                                  "        PanelRowsRow@OPTION_TEMPLATE:\n"
                                  "            Height: 30\n"
                                  "            Children:\n"
                                  "                PanelRowsLabel@LABEL:\n"
                                  "                    Height: 30\n"
                                  "PanelRowsList@VIEW_OPTIONS_PANEL:\n"
                                  "    Width: 100\n"
                                  "    Height: 100\n"
                                  "    Children:\n"
                                  "        PanelRowsBox@VIEW_OPTION_TEMPLATE:\n"
                                  "            Height: 20\n";

class EditorPanelRowsTest : public ButtonTesting::ButtonTest {
public:
    // For the scenes below.
    template <class T>
    std::shared_ptr<T> MakeIn(IntRect bounds, WidgetNode* parent) {
        // The scene structs do not derive from the fixture, so they reach its widget factory
        // through this method and the parent panel through the next.
        return Make<T>(bounds, parent);
    }
    WidgetNode& Panel() { return *panel; }

protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the loader is set and cleared while the
        // base's root is ready for use.
        ButtonTest::SetUp();
        // Drop-down buttons need arrow and separator images besides the plain button chrome, so a
        // dropdown collection is appended. The joined string is a temporary that lives until the
        // call ends, which is long enough for its c_str pointer.
        UiTesting::LoadTestChrome(content, (std::string(ButtonTesting::ButtonChrome) +
                                            "dropdown:\n    Image: ui.png\n    Regions:\n        arrow: 50, 50, 6, "
                                            "4\n        separator: 60, 50, 2, 10\n")
                                               .c_str());
        root.SetLoader(&registry);
        // The view options' rows show these messages.
        ::Veltor::Testing::MemoryFileSystem texts{
            {"view.ftl", "editor-view-terrain-geometry = Terrain slopes\neditor-view-buildable-terrain = "
                         "Unbuildable terrain\neditor-view-cell-marks = Cell marks\n"}};
        // The localization object is shared, and the page test initializes it again with a file of
        // its own. Doing this in SetUp gives the next test these messages whatever ran before it.
        Localization::Shared().Initialize("en", std::vector<std::string>{"view.ftl"}, texts);
    }
    void TearDown() override {
        // The registry is a member of this class and is destroyed before the base's part. Clearing
        // the loader first keeps the root from holding a pointer to a registry that is gone.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    // The child at i must be a ListRowControl, because the cast result is dereferenced directly.
    // The list goes on owning the row, so the reference lasts as long as the row stays in it.
    static ListRowControl& Row(const WidgetNode& list, std::size_t i) {
        return *std::dynamic_pointer_cast<ListRowControl>(list.Children().at(i));
    }
    // A label without text gives an empty string, so a missing caption shows up as a plain
    // mismatch in the comparison.
    static std::string Caption(ListRowControl& row) {
        return row.GetByIdOrFail<TextLabelControl>("LABEL").TextSource().value_or("");
    }
    // Asks each row afresh and returns one flag per child in list order. Calling it again on an
    // open list therefore shows whether the marks follow the layer, with no need to reopen the
    // list.
    static std::vector<bool> Selected(const WidgetNode& list) {
        std::vector<bool> selected;
        for (std::size_t i = 0; i < list.Children().size(); ++i) selected.push_back(Row(list, i).SelectedCheck());
        return selected;
    }

    // Must stay above the registry, which is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/editor.yaml", Templates}}, &RegisterTypes};
    LayoutRegistry registry{layouts};
};

TEST_F(EditorPanelRowsTest, TheSideCountRowsOfferTwoAndFourAndMakeTheClickedOneTheLayers) {
    Testing::EditorToolWorld t;
    EditorCellOverlayPanel overlays(t.w.World());
    auto button = Make<ChoiceButtonControl>({10, 10, 100, 20});
    overlays.ShowAxisOptions(*button);
    auto list = std::dynamic_pointer_cast<ScrollAreaControl>(button->AttachedPanel());
    // A fatal check, since the lines after it dereference the list.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 2u);
    EXPECT_EQ(Caption(Row(*list, 0)), "2");
    EXPECT_EQ(Caption(Row(*list, 1)), "4");
    // 6 is not among the offered counts, so neither row is marked. The rows were built before this
    // change, which shows that a mark is computed from the layer when asked for and is not stored
    // in the row.
    overlays.Overlay().SideCount = 6;
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, false}));
    Row(*list, 1).Activated();
    EXPECT_EQ(overlays.Overlay().SideCount, 4);
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, true})) << "the clicked row alone";
}

TEST_F(EditorPanelRowsTest, TheModeRowsNameTheThreeModesAndMirroringKeepsAnAllowedSideCount) {
    Testing::EditorToolWorld t;
    EditorCellOverlayPanel overlays(t.w.World());
    CellOverlayLayer& layer = overlays.Overlay();
    auto button = Make<ChoiceButtonControl>({10, 10, 100, 20});
    overlays.ShowModeOptions(*button);
    auto list = std::dynamic_pointer_cast<ScrollAreaControl>(button->AttachedPanel());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Caption(Row(*list, i)), EditorCellOverlayPanel::ModeName(static_cast<int32_t>(i)));
    EXPECT_EQ(Selected(*list), (std::vector<bool>{true, false, false}));
    // 6 is set so that the two mode changes differ: row 2 leaves it at 6, while row 1 does not
    // allow it and replaces it with 2.
    layer.SideCount = 6;
    Row(*list, 2).Activated();
    EXPECT_EQ(layer.SideCount, 6) << "rotation takes any count";
    Row(*list, 1).Activated();
    EXPECT_EQ(layer.MirrorMode(), 1);
    EXPECT_EQ(layer.SideCount, 2) << "the first allowed count";
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, true, false}));

    // A marks file is outside input: a mode no name exists for is not taken.
    try {
        // Caught by hand and not with EXPECT_THROW because the message is examined as well. The
        // valid modes are 0 to 2, so 3 is the first one past the end.
        EditorCellOverlayPanel::ModeName(3);
        ADD_FAILURE() << "no name for mode 3";
    } catch (const ArgumentError& e) {
        // Only the length of the message is compared, 59 characters in all; the text itself is
        // printed if that differs.
        EXPECT_EQ(e.Text().size(), 58u + 1u) << e.Text();
    }
    // The layer is in mode 1 with 2 sides here. Mode 7 falls back to 0 and does not leave the 1
    // standing, and the other two values are still applied, so one bad field does not reject the
    // text.
    EXPECT_TRUE(layer.ApplySavedText(R"({"MirrorMode": 7, "SideCount": 4, "AxisAngle": 30})"));
    EXPECT_EQ(layer.MirrorMode(), 0);
    EXPECT_EQ(layer.SideCount, 4);
    EXPECT_EQ(layer.AxisAngle, 30);
    // Moves the mode off 0 first, so that the 0 after the negative value can only come from the
    // fallback.
    EXPECT_TRUE(layer.ApplySavedText(R"({"MirrorMode": 2})"));
    EXPECT_EQ(layer.MirrorMode(), 2);
    EXPECT_TRUE(layer.ApplySavedText(R"({"MirrorMode": -1})"));
    EXPECT_EQ(layer.MirrorMode(), 0);
}

// A page panel over a button and page 0, with a second page added by hand
// as the panels that grow it will.
struct PageScene {
    // The order matters: the button and the first page get their ids and their place in the widget
    // before the panel is constructed, because its constructor looks for the button and throws
    // when there is none.
    explicit PageScene(EditorPanelRowsTest& test) {
        button = test.MakeIn<ChoiceButtonControl>({10, 10, 100, 20}, widget.get());
        button->Id = std::string(PageSelectPanel::PageButtonId);
        first->Id = std::string(PageSelectPanel::FirstPageId);
        widget->AddChild(first);
        test.Panel().AddChild(widget);
        pages.emplace(*widget);
    }
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> first = std::make_shared<ContainerWidget>();
    std::shared_ptr<ChoiceButtonControl> button;
    // Optional so that it can be built at the end of the constructor, and declared last so that it
    // is destroyed before the widgets it was built over.
    std::optional<PageSelectPanel> pages;
};

TEST_F(EditorPanelRowsTest, ThePageRowsShowTheTitlesAndChoosingTheShownPageKeepsItShown) {
    ::Veltor::Testing::MemoryFileSystem texts{{"pages.ftl", "page-select-first-page = Map\n"}};
    const std::vector<std::string> manifest = {"pages.ftl"};
    // Done before the scene exists, so the title reads Map from the moment the panel sets the
    // button's text.
    Localization::Shared().Initialize("en", manifest, texts);
    PageScene s(*this);
    EXPECT_EQ(s.button->LabelTextSource(), "Map");
    // Page 0 is already the current page. Hiding it by hand makes the later check meaningful:
    // choosing the current page must still show it.
    s.first->Visible = false;
    s.button->PressStarted(PointerInput{});
    auto list = s.button->AttachedPanel();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 1u) << "page 0 alone";
    ListRowControl& row = Row(*list, 0);
    EXPECT_EQ(Caption(row), "Map");
    EXPECT_TRUE(row.SelectedCheck());
    row.Activated();
    EXPECT_TRUE(s.first->Visible) << "shown again, hidden nowhere";
    EXPECT_EQ(s.pages->CurrentPage(), 0);
    // The lookup fails before any page is hidden, so a wrong key leaves the current page visible.
    EXPECT_THROW(s.pages->MarkSelectedEntry(3), KeyNotFoundError);
    EXPECT_TRUE(s.first->Visible) << "an unknown page hides nothing";

    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(PageSelectPanel{*bare}, InvalidOperationError) << "no button";
}

// The editor world with the two display parts, and the screen's key
// listener beside the panel's widget.
struct ViewScene {
    // Delegates to the constructor that builds the world and the widgets, so everything the panel
    // looks up exists when it is created here.
    ViewScene(EditorPanelRowsTest& test, std::array<KeyChordRef, 3> hotkeys) : ViewScene(test) {
        view.emplace(*widget, w.World(), std::move(hotkeys));
    }
    ViewScene(EditorPanelRowsTest& test, const WidgetLogicSettings& arguments, const KeyBindingLookup& bindings)
        : ViewScene(test) {
        view.emplace(*widget, w.World(), &arguments, &bindings);
    }
    // The world is given both overlay configs because the panel needs the parts they create; over
    // a world without them its constructor throws. The key listener is a sibling of the panel's
    // widget and not a child, and is recognised by its id.
    explicit ViewScene(EditorPanelRowsTest& test)
        : w("", Testing::EditorPlayers, WorldKind::MapEditing, 20,
            Testing::ToolWorldConfigs(true, {std::make_shared<TerrainSlopeOverlayConfig>(),
                                             std::make_shared<RestrictedTerrainOverlayConfig>()})) {
        keys->Id = std::string(EditorViewOptionsPanel::KeyListenerId);
        test.Panel().AddChild(keys);
        test.Panel().AddChild(widget);
        button = test.MakeIn<ChoiceButtonControl>({10, 10, 100, 20}, widget.get());
        button->Id = std::string(EditorViewOptionsPanel::OptionsButtonId);
    }
    // Calls the first registered handler directly, without keyboard focus or dispatch. The result
    // tells whether the handler used the key.
    bool Key(Keycode key, KeyInputKind kind = KeyInputKind::Down) {
        KeyboardInput input;
        input.Kind = kind;
        input.KeyCode = key;
        return keys->Handlers().at(0)(input);
    }
    // The flags follow the order of the hotkeys: first, second, marks. A new scene gives false,
    // false, true.
    std::vector<bool> Switches() const { return {view->IsFirstShown(), view->IsSecondShown(), view->IsOverlayShown()}; }

    // Never shown: the cover over restricted terrain would want its
    // sprites then.
    Testing::MapEntityWorld w;
    std::shared_ptr<KeyHandlerListControl> keys = std::make_shared<KeyHandlerListControl>();
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ChoiceButtonControl> button;
    std::optional<EditorViewOptionsPanel> view;
};

// The key is captured by value, so the reference can still produce its chord after this function
// has returned.
KeyChordRef Bound(Keycode key) {
    return KeyChordRef([key] { return KeyChord(key); });
}

TEST_F(EditorPanelRowsTest, TheSwitchHotkeysActOnPressesAndTheFirstMatchWins) {
    // Two switches share A on purpose: one press must flip the first and leave the second alone.
    ViewScene s(*this, {Bound(Keycode::A), Bound(Keycode::A), Bound(Keycode::C)});
    ASSERT_EQ(s.Switches(), (std::vector<bool>{false, false, true})) << "the marks start shown";
    EXPECT_FALSE(s.Key(Keycode::A, KeyInputKind::Up));
    EXPECT_EQ(s.Switches(), (std::vector<bool>{false, false, true})) << "a release toggles nothing";
    EXPECT_TRUE(s.Key(Keycode::A));
    EXPECT_EQ(s.Switches(), (std::vector<bool>{true, false, true})) << "only the first of two matches";
    EXPECT_TRUE(s.Key(Keycode::C));
    EXPECT_EQ(s.Switches(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(s.Key(Keycode::B));
    EXPECT_FALSE(s.Key(Keycode::Unknown)) << "the unset hotkey matches nothing";
    EXPECT_EQ(s.Switches(), (std::vector<bool>{true, false, false}));
}

TEST_F(EditorPanelRowsTest, TheLayoutNamesTheHotkeysAndASwitchWithoutOneHasItsBoxAlone) {
    UiTesting::FakeKeyBindings bindings;
    bindings.Chords = {{"editor-slopes", KeyChord(Keycode::G)},
                       {"editor-marks", KeyChord(Keycode::M)},
                       {"editor-cover", KeyChord(Keycode::B)}};
    WidgetLogicSettings arguments;
    // Only arguments 0 and 2 are set. The bindings do know editor-cover on B, but no argument
    // names it, so pressing B does nothing.
    arguments.Set(std::string(EditorViewOptionsPanel::HotkeyArguments[0]), TextNode(SharedText("editor-slopes")));
    arguments.Set(std::string(EditorViewOptionsPanel::HotkeyArguments[2]), TextNode(SharedText("editor-marks")));
    auto s = std::make_unique<ViewScene>(*this, arguments, bindings);
    EXPECT_TRUE(s->Key(Keycode::G));
    EXPECT_TRUE(s->Key(Keycode::M));
    EXPECT_FALSE(s->Key(Keycode::B)) << "the second switch has no hotkey argument";
    // G turned the first switch on and M turned the marks, which start shown, off.
    EXPECT_EQ(s->Switches(), (std::vector<bool>{true, false, false}));
    s->view->ToggleSecond();
    EXPECT_TRUE(s->view->IsSecondShown());

    // With the current bindings cleared and null passed in, the named hotkey cannot be resolved
    // from either place. The previous bindings are kept so they can be put back for later tests.
    const std::shared_ptr<const KeyBindingLookup> before = KeyBindingLookup::SetCurrent(nullptr);
    EXPECT_THROW(EditorViewOptionsPanel::HotkeysFrom(&arguments, nullptr), NullReferenceError)
        << "a named binding and no content bindings";
    KeyBindingLookup::SetCurrent(before);
    // Without arguments there is nothing to look up, so no bindings are needed and every hotkey
    // comes back unset.
    for (const KeyChordRef& none : EditorViewOptionsPanel::HotkeysFrom(nullptr))
        EXPECT_FALSE(none.GetValue().IsValid());

    // The screen's key listener outlives the panel: its handler then does
    // nothing.
    std::shared_ptr<KeyHandlerListControl> keys = s->keys;
    // Destroys the panel while the listener still holds its handler. G flipped a switch earlier,
    // so a false result now shows that the handler noticed the panel is gone.
    s->view.reset();
    KeyboardInput press;
    press.KeyCode = Keycode::G;
    EXPECT_FALSE(keys->Handlers().at(0)(press));
}

TEST_F(EditorPanelRowsTest, TheOptionsPanelIsAttachedOnceAndItsBoxesFlipTheSwitches) {
    // The empty braces give three unset hotkeys.
    ViewScene s(*this, {});
    s.button->PressStarted(PointerInput{});
    s.button->PressStarted(PointerInput{});
    EXPECT_EQ(s.button->AttachedPanel(), s.view->OptionsPanel()) << "the same panel, attached once";
    WidgetNode& rowTemplate = s.view->OptionsPanel()->GetByIdOrFail(EditorViewOptionsPanel::CheckboxTemplateId);
    EXPECT_FALSE(rowTemplate.IsShown());
    std::vector<ToggleBoxControl*> boxes;
    // The hidden template stays among the panel's children and is itself a toggle box, so it has
    // to be skipped to count only the three built rows.
    for (const auto& child : s.view->OptionsPanel()->Children())
        if (child.get() != &rowTemplate)
            if (auto* box = TypeCast<ToggleBoxControl>(child.get())) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->LabelTextSource(), "Terrain slopes");
    EXPECT_EQ(boxes[2]->LabelTextSource(), "Cell marks");
    EXPECT_TRUE(boxes[1]->IsVisible());
    boxes[1]->Activated();
    EXPECT_TRUE(boxes[1]->CheckedSource());
    boxes[2]->Activated();
    // From false, false, true, box 1 turned the second switch on and box 2 turned the marks off.
    EXPECT_EQ(s.Switches(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(s.Key(Keycode::A)) << "no hotkeys given: the boxes alone";

    Testing::EditorToolWorld plain;
    auto widget = std::make_shared<ContainerWidget>();
    EXPECT_THROW(EditorViewOptionsPanel(*widget, plain.w.World()), NullReferenceError) << "no display parts";
}

} // namespace EditorPanelRowsTests
} // namespace Veltor::Common
