/*
 * Tests a drop-down button by opening real option panels from small layout templates and sending
 * pointer and key input through the widget root. An opened panel brings a catcher that covers the
 * screen beneath it; the two are attached and removed together, so many checks count the root's
 * children, where one means that only the test panel is left. The fixture supplies the layouts,
 * the row factory and a record of the chosen options. Some tests switch on the responsive layout
 * and change the view metrics, which are global and are put back in TearDown.
 */
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickCatcherControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackHandlers.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChoiceButtonControlTests {

using ButtonTesting::Pointer;

// The option panel parts under layout names: the classes themselves (with
// their base's fields), so that the panel is exactly a scroll area.
const TypeInfo& OptionPanelType() {
    // Gives the scroll area a second type name for the layouts. The templates write it without the
    // ending, as "OptionPanel@OPTIONS". The function-local static makes the description once, on
    // first use.
    static const TypeInfo& info =
        TypeInfo::Describe<ScrollAreaControl>("OptionPanelWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& OptionRowType() {
    // The base is the clickable control and not the plain node, so the row also takes the fields a
    // layout can set on a button.
    static const TypeInfo& info =
        TypeInfo::Describe<ListRowControl>("OptionRowWidget").Base<ClickableControl>().Creatable();
    return info;
}
const TypeInfo& OptionLabelType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("OptionLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& OptionIconType() {
    static const TypeInfo& info = TypeInfo::Describe<PictureControl>("OptionIconWidget").Base<WidgetNode>().Creatable();
    return info;
}

// Handed to the test content, which needs these names before it can build the templates below.
void RegisterOptionTypes(TypeRegistry& registry) {
    registry.Add(OptionPanelType());
    registry.Add(OptionRowType());
    registry.Add(OptionLabelType());
    registry.Add(OptionIconType());
}

// Four panels for four situations: OPTIONS has a header row, an icon and a label; PLAIN_OPTIONS
// lacks the header template and the icon; NO_TEMPLATE has no row to copy; NOT_A_PANEL exists but
// is a container instead of a scroll area. The width of the first follows the button: 100 + 20
// gives 120.
constexpr const char* Templates = "OptionPanel@OPTIONS:\n"
                                  "    Width: DROPDOWN_WIDTH + 20\n"
                                  "    Height: 300\n"
                                  "    Children:\n"
                                  "        OptionRow@HEADER_TEMPLATE:\n"
                                  "            Height: 15\n"
                                  "            Children:\n"
                                  "                OptionLabel@HEADER_LABEL:\n"
                                  "                    Height: 15\n"
                                  "        OptionRow@OPTION_TEMPLATE:\n"
                                  "            Height: 20\n"
                                  "            Children:\n"
                                  "                OptionIcon@OPTION_ICON:\n"
                                  "                    Width: 10\n"
                                  "                    Height: 10\n"
                                  "                OptionLabel@LABEL:\n"
                                  "                    X: 5\n"
                                  "                    Width: 50\n"
                                  "                    Height: 20\n"
                                  "OptionPanel@PLAIN_OPTIONS:\n"
                                  "    Width: 80\n"
                                  "    Children:\n"
                                  "        OptionRow@OPTION_TEMPLATE:\n"
                                  "            Height: 20\n"
                                  "            Children:\n"
                                  "                OptionLabel@LABEL:\n"
                                  "OptionPanel@NO_TEMPLATE:\n"
                                  "    Width: 80\n"
                                  "Container@NOT_A_PANEL:\n"
                                  "    Width: 80\n";

// The normal and the pressed arrow have the same size but different source rows, 50 and 56, so a
// drawn sprite's source tells which of the two was chosen.
const std::string DropDownChrome = std::string(ButtonTesting::ButtonChrome) + "dropdown:\n"
                                                                              "    Image: ui.png\n"
                                                                              "    Regions:\n"
                                                                              "        arrow: 50, 50, 6, 4\n"
                                                                              "        arrow-pressed: 50, 56, 6, 4\n"
                                                                              "        separator: 60, 50, 2, 10\n";

class ChoiceButtonControlTest : public ButtonTesting::ButtonTest {
protected:
    // The base sets up the root and the test panel first, as the button is added to them. The
    // chrome is then replaced by one that also holds the drop-down images.
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content, DropDownChrome.c_str());
        root.SetLoader(&registry);
        button = Make<ChoiceButtonControl>({20, 30, 100, 20}); // (120, 80) on the screen
    }
    // The layout switch and the view metrics outlive a test, so they are restored even for tests
    // that never changed them. The root lets go of the registry before the base is torn down,
    // since the registry is a member of this fixture.
    void TearDown() override {
        CompactLayoutSwitch::Install(nullptr);
        DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    // Rows with the option as their label, recording the options chosen.
    ChoiceButtonControl::RowFactory<std::string> Rows() {
        // The option is captured by value in both functions: it arrives as a reference, while the
        // row keeps its action and its text for as long as it lives.
        return [this](const std::string& option, const WidgetNode& rowTemplate) {
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [] { return false; }, [this, option] { chosen.push_back(option); });
            row->GetByIdOrFail<TextLabelControl>("LABEL").TextSource = [option]() -> std::optional<std::string> {
                return option;
            };
            return row;
        };
    }
    // Collects the label texts in row order and puts "#" before those from the header template, so
    // a single list shows both the order and the kind of the rows. Rows without a label add
    // nothing.
    static std::vector<std::string> Texts(const WidgetNode& panel) {
        std::vector<std::string> texts;
        for (const std::shared_ptr<WidgetNode>& row : panel.Children())
            for (const std::shared_ptr<WidgetNode>& child : row->Children())
                if (auto* label = TypeCast<TextLabelControl>(child.get()))
                    texts.push_back((label->Id == "HEADER_LABEL" ? "#" : "") + label->TextSource().value_or("?"));
        return texts;
    }
    // Responsive at scale 2 (the 800 x 600 screen is 400 x 300 points):
    // a row unit of 96.
    void Responsive() {
        ResponsiveLayoutSwitch::Use(true);
        DisplayState::SetViewMetrics({400, 300}, SafeAreaInsets::Zero);
    }

    // The order of these members matters: the registry is built from the layouts and so has to
    // come after them.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/options.yaml", Templates}}, &RegisterOptionTypes};
    LayoutRegistry registry{layouts};
    std::shared_ptr<ChoiceButtonControl> button;
    std::vector<std::string> chosen;
};

// Three rows give 2 + 3 * 20 + 2 = 64, which a maximum of 50 cuts to 50. The button's lower edge
// is at 80 + 20 = 100, where the panel starts.
TEST_F(ChoiceButtonControlTest, AFlatListIsAsHighAsItsRowsUpToTheMaximumAndOpensBelowTheButton) {
    struct Case {
        std::vector<std::string> options;
        int32_t maximum;
        int32_t height;
    };
    // Content: 2 + 20 per row + 2.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 1000, 64}, {{"a", "b", "c"}, 50, 50}, {{}, 1000, 0}, // an empty area has no content height
    };
    for (const Case& c : cases) {
        const auto panel = button->ShowOptions<std::string>("OPTIONS", c.maximum, c.options, Rows());
        EXPECT_EQ(Texts(*panel), c.options);
        EXPECT_EQ(panel->Bounds, IntRect(120, 100, 120, c.height)) << "the width of the button and 20";
        ASSERT_NE(button->Catcher(), nullptr);
        EXPECT_EQ(button->Catcher()->Bounds, IntRect(0, 0, 800, 600));
        // The order among the children is the stacking order. The panel has to come after the
        // catcher, or the catcher would take the presses meant for the rows.
        const auto& children = root.Root().Children();
        ASSERT_GE(children.size(), 2u);
        EXPECT_EQ(children[children.size() - 2], button->Catcher()) << "the catcher lies under the panel";
        EXPECT_EQ(children.back(), panel);
        button->RemovePanel();
        EXPECT_EQ(button->AttachedPanel(), nullptr);
        EXPECT_EQ(root.Root().Children().size(), 1u) << "only the test panel is left";
    }
}

// Alignment 0 joins the left edges at 120, 1 centres the panel at 120 + (100 - 160) / 2 = 90, and
// 2 joins the right edges at 220 - 160 = 60. The button's Y is relative to the test panel, so 500
// means 550 on the screen.
TEST_F(ChoiceButtonControlTest, ThePanelOpensAboveWhenItWouldPassTheBottomAndFollowsTheAlignment) {
    struct Case {
        int32_t buttonY;
        int32_t alignment;
        bool responsive;
        IntRect bounds;
    };
    // A 160 x 100 panel under a 100 x 20 button at X 120 of an 800 x 600
    // screen.
    const std::vector<Case> cases = {
        {30, 0, false, {120, 100, 160, 100}},  {30, 1, false, {90, 100, 160, 100}}, {30, 2, false, {60, 100, 160, 100}},
        {500, 0, false, {120, 450, 160, 100}}, // 570 + 100 > 600: above, 550 - 100
        {500, 0, true, {120, 450, 160, 100}},
    };
    for (const Case& c : cases) {
        // The responsive case stands last because its settings stay in force until TearDown.
        if (c.responsive) Responsive();
        button->Bounds.Y = c.buttonY;
        button->PanelAlignment = c.alignment;
        auto widget = std::make_shared<WidgetNode>();
        widget->Bounds = IntRect(0, 0, 160, 100);
        EXPECT_EQ(button->AttachPanel(widget), widget);
        EXPECT_EQ(widget->Bounds, c.bounds) << c.buttonY << " " << c.alignment;
        button->RemovePanel();
    }
}

// Two ways to close are compared. A press outside plays the sound and runs the callback; choosing
// a row runs the row's action and closes without the callback given to the earlier panel, so the
// count stays at 1.
TEST_F(ChoiceButtonControlTest, APressOutsideClosesWithTheSoundAndTheCallbackWhileARowClosesWithoutIt) {
    int32_t closed = 0;
    auto widget = std::make_shared<WidgetNode>();
    widget->Bounds = IntRect(0, 0, 50, 50);
    button->AttachPanel(widget, [&] {
        ++closed;
        // A callback may want to open another panel, and AttachPanel throws while one is attached,
        // so the old one must be gone by the time it runs.
        EXPECT_EQ(button->AttachedPanel(), nullptr) << "the panel is gone before the callback";
    });
    // The release is sent before any press, to show that it is taken without closing the panel or
    // playing a sound.
    EXPECT_TRUE(Send(PointerEventKind::Up, 700, 500)) << "a release is swallowed";
    EXPECT_FALSE(Send(PointerEventKind::Move, 700, 500)) << "moves pass";
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Send(PointerEventKind::Down, 700, 500));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"press"});
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_EQ(root.Root().Children().size(), 1u);

    // Choosing a row: its action, then the panel closes.
    const auto panel = button->ShowOptions<std::string>("OPTIONS", 1000, {"a", "b"}, Rows());
    // The row is held by a shared pointer, since choosing it takes the panel down and with it the
    // panel's own reference.
    const std::shared_ptr<WidgetNode> second = panel->Children()[1];
    const UiRect rect = second->RenderBounds();
    Send(PointerEventKind::Down, rect.X + 5, rect.Y + 5);
    Send(PointerEventKind::Up, rect.X + 5, rect.Y + 5);
    EXPECT_EQ(chosen, std::vector<std::string>{"b"});
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(root.Root().Children().size(), 1u);
}

KeyboardInput EscapeKey(KeyInputKind kind) {
    KeyboardInput input;
    input.Kind = kind;
    input.KeyCode = Keycode::Escape;
    return input;
}

// Escape closes the open list first, even while a field of the window under
// it holds the keyboard (a chat line) or a button there answers Escape; the
// next Escape is the window's again.
TEST_F(ChoiceButtonControlTest, EscapeClosesTheOpenPanelBeforeTheFocusedFieldOrTheWindowSeesIt) {
    int32_t closed = 0, fieldEscapes = 0, leaves = 0;
    auto field = std::make_shared<TextInputControl>();
    field->Bounds = IntRect(0, 100, 100, 20);
    // The count is above 0 after the increment, so the field both records the key and claims it as
    // handled.
    field->OnEscapeKey = [&](const KeyboardInput&) { return ++fieldEscapes > 0; };
    panel->AddChild(field);
    auto leave = std::make_shared<ClickableControl>();
    leave->Bounds = IntRect(200, 100, 50, 20);
    leave->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::Escape); });
    leave->SetClickAction([&] { ++leaves; });
    panel->AddChild(leave);

    // The first pass leaves the keyboard with the field, the second leaves it free so that the
    // button's shortcut can answer. In both, the first Escape belongs to the list and the second
    // reaches the window.
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused);
        if (focused) {
            ASSERT_TRUE(field->TakeKeyboardFocus());
        }
        button->ShowOptions<std::string>("OPTIONS", 1000, {"a", "b"}, Rows());
        // The handler is added after each opening because every opening has its own catcher. Two
        // passes therefore bring the count to 2.
        button->Catcher()->EscapePressed.Add([&](const KeyboardInput&) { ++closed; });
        EXPECT_TRUE(root.HandleKeyInput(EscapeKey(KeyInputKind::Down)));
        EXPECT_EQ(button->AttachedPanel(), nullptr);
        EXPECT_EQ(root.Root().Children().size(), 1u) << "the catcher went with the panel";
        EXPECT_EQ(fieldEscapes + leaves, 0) << "only the list saw it";
        EXPECT_EQ(field->HasKeyboardFocus(), focused);
        // The release ends the first key press, so the next Down is a new one.
        root.HandleKeyInput(EscapeKey(KeyInputKind::Up));
        EXPECT_TRUE(root.HandleKeyInput(EscapeKey(KeyInputKind::Down)));
        EXPECT_EQ(fieldEscapes, focused ? 1 : 0);
        EXPECT_EQ(leaves, focused ? 0 : 1);
        // Gives up the focus taken in the first pass, since the second must begin without it; the
        // counters are cleared for the same reason.
        field->ForceYieldKeyboardFocus();
        fieldEscapes = leaves = 0;
    }
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(chosen.empty());

    // The on-closed callback of an attached panel runs as on a press outside,
    // but without the press sound; other keys pass the catcher.
    auto widget = std::make_shared<WidgetNode>();
    widget->Bounds = IntRect(0, 0, 50, 50);
    button->AttachPanel(widget, [&] { ++closed; });
    const std::size_t sounds = Sounds().size();
    KeyboardInput other = EscapeKey(KeyInputKind::Down);
    other.KeyCode = Keycode::A;
    // Asked directly, the catcher declines the letter A, which leaves it to whatever handles keys
    // after it.
    EXPECT_FALSE(button->Catcher()->HandleKey(other));
    EXPECT_TRUE(root.HandleKeyInput(EscapeKey(KeyInputKind::Down)));
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_EQ(Sounds().size(), sounds);
}

// The choices read and write the current id through two functions instead of holding a copy: the
// getter marks "desert" as selected, and a click on the third row sends "snow" to the setter.
TEST_F(ChoiceButtonControlTest, MediaChoiceRowsShowTheCurrentIdAndApplyTheChosenOne) {
    std::string current = "desert";
    const auto panel = MediaPlaybackHandlers::ShowChoices(
        *button, "OPTIONS", 1000, {"all", "desert", "snow"}, [&] { return current; },
        [&](const std::string& id) { current = id; });
    EXPECT_EQ(Texts(*panel), (std::vector<std::string>{"all", "desert", "snow"}));
    std::vector<bool> selected;
    for (const std::shared_ptr<WidgetNode>& row : panel->Children())
        selected.push_back(TypeCast<ListRowControl>(row.get())->SelectedCheck());
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false}));

    const UiRect rect = panel->Children()[2]->RenderBounds();
    Send(PointerEventKind::Down, rect.X + 5, rect.Y + 5);
    Send(PointerEventKind::Up, rect.X + 5, rect.Y + 5);
    EXPECT_EQ(current, "snow");
    EXPECT_EQ(button->AttachedPanel(), nullptr);
}

// A failed opening must not leave half a panel behind. While one is open, both ways of opening
// another throw and keep the first; with none open, a failure leaves neither panel nor catcher.
TEST_F(ChoiceButtonControlTest, FaultsLeaveTheOpenPanelOrNothingAttached) {
    auto first = std::make_shared<WidgetNode>();
    button->AttachPanel(first);
    EXPECT_THROW(button->AttachPanel(std::make_shared<WidgetNode>()), InvalidOperationError);
    EXPECT_THROW(button->ShowOptions<std::string>("OPTIONS", 100, {"a"}, Rows()), InvalidOperationError);
    EXPECT_EQ(button->AttachedPanel(), first);
    // Three children: the test panel, the catcher and the first widget.
    EXPECT_EQ(root.Root().Children().size(), 3u);
    button->RemovePanel();
    button->RemovePanel(); // nothing attached: nothing happens

    // The container cannot be cast to a scroll area, while the second template is one but has no
    // option row to copy, so the two layout faults raise different errors.
    EXPECT_THROW(button->ShowOptions<std::string>("NOT_A_PANEL", 100, {"a"}, Rows()), InvalidCastError);
    EXPECT_THROW(button->ShowOptions<std::string>("NO_TEMPLATE", 100, {"a"}, Rows()), InvalidOperationError);
    button->PanelContainerId = "nowhere";
    // The named container is looked up from the root and does not exist. The check of the children
    // below shows that the catcher was not left behind either.
    EXPECT_THROW(button->AttachPanel(first), NullReferenceError);
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_EQ(root.Root().Children().size(), 1u);
}

TEST_F(ChoiceButtonControlTest, GroupsShowHeadersForTitledGroupsWhereTheStyleAllows) {
    using Groups = ChoiceButtonControl::OptionGroups<std::string>;
    // "Colours" has two options and "Single" has one, because compact groups treat these
    // differently: the header of a group of one is dropped, while a longer group keeps its own.
    Groups groups;
    groups.Set("Colours", {"red", "blue"});
    groups.Set("", {"plain"});
    groups.Set("Single", {"one"});
    struct Case {
        const char* name;
        const char* templateId;
        bool responsive;
        OptionPanelStyle style;
        std::vector<std::string> texts;
    };
    // The Touch style alone does not make the groups compact; the second case expects the same
    // rows as the default style until the responsive layout is on. Without a header template the
    // options are listed with no headers at all.
    const std::vector<Case> cases = {
        {"titled groups",
         "OPTIONS",
         false,
         OptionPanelStyle::Default,
         {"#Colours", "red", "blue", "plain", "#Single", "one"}},
        {"compact without the responsive layout",
         "OPTIONS",
         false,
         OptionPanelStyle::Touch,
         {"#Colours", "red", "blue", "plain", "#Single", "one"}},
        {"compact", "OPTIONS", true, OptionPanelStyle::Touch, {"#Colours", "red", "blue", "plain", "one"}},
        {"no header template", "PLAIN_OPTIONS", false, OptionPanelStyle::Default, {"red", "blue", "plain", "one"}},
    };
    for (const Case& c : cases) {
        if (c.responsive) Responsive();
        const auto panel = button->ShowGroupedOptions<std::string>(c.templateId, 1000, groups, Rows(), c.style);
        EXPECT_EQ(Texts(*panel), c.texts) << c.name;
        button->RemovePanel();
        // Clears the switch after each case. The view metrics set by Responsive() are left as they
        // are until TearDown.
        CompactLayoutSwitch::Install(nullptr);
    }
}

// The limits apply in a fixed rank: two rows win over a lower maximum, the usable screen height
// wins over the two rows, and a style's row cap holds even when the maximum is far larger.
TEST_F(ChoiceButtonControlTest, TheResponsivePanelIsTwoRowsAtLeastAndAStyleLimitCapsIt) {
    Responsive();
    // Short lists: at least two rows of 96 even under a lower maximum.
    auto panel = button->ShowOptions<std::string>("OPTIONS", 10, {"a"}, Rows());
    EXPECT_EQ(panel->ScrollbarWidth, 96);
    EXPECT_EQ(panel->Bounds.Height, 192);
    EXPECT_TRUE(panel->TouchDragScrolling);
    EXPECT_EQ(panel->DragThreshold, 16);
    EXPECT_EQ(panel->Bounds.Width, 3 * 96) << "the default style's least width";
    button->RemovePanel();

    // The usable height wins when it is lower than two rows.
    DisplayState::SetViewMetrics({400, 300}, SafeAreaInsets{0, 100, 0, 110}); // 600 - 420 = 180 left
    // The insets count in points: (100 + 110) * 2 = 420 pixels are lost, and the 180 that remain
    // are fewer than the 192 of two rows.
    panel = button->ShowOptions<std::string>("OPTIONS", 10, {"a"}, Rows());
    EXPECT_EQ(panel->Bounds.Height, 180);
    button->RemovePanel();
    // The insets are removed again, as the six-row check needs the full 600 pixels.
    DisplayState::SetViewMetrics({400, 300}, SafeAreaInsets::Zero);

    // (0, 6, 0, 0, 0, true): laid out by the default style, but with the
    // six-row cap and compact groups.
    ChoiceButtonControl::OptionGroups<std::string> groups;
    std::vector<std::string> many;
    for (int32_t i = 0; i < 9; ++i) many.push_back(std::to_string(i));
    groups.Set("Lone", {"x"});
    groups.Set("Many", many);
    const OptionPanelStyle style(0, 6, 0, 0, 0, true);
    // There are eleven rows to show, ten options and the header of "Many", so the content is
    // higher than the cap. Six rows of 96 make 576, which is below the screen's 600 and so
    // decides.
    panel = button->ShowGroupedOptions<std::string>("OPTIONS", 100000, groups, Rows(), style);
    EXPECT_EQ(panel->Bounds.Height, std::min(600, 6 * 96));
    EXPECT_EQ(panel->Bounds.Width, 3 * 96);
    EXPECT_EQ(panel->TopBottomSpacing, 2) << "the default style keeps the spacing";
    EXPECT_EQ(Texts(*panel).front(), "x") << "a group of one goes without its header";
    const auto& icon = panel->Children()[0]->GetByIdOrFail<PictureControl>("OPTION_ICON");
    EXPECT_FALSE(icon.Stretch) << "the default style has no icons";
}

// Calls the row layout directly with metrics made here, so the numbers do not depend on the global
// display state or on an open panel.
TEST_F(ChoiceButtonControlTest, TheRowLayoutPlacesTheIconAndTheLabelsFromTheScreenUnits) {
    const DisplayMetrics metrics({800, 600}, {400, 300}, SafeAreaInsets::Zero); // scale 2
    auto panel = std::make_shared<ScrollAreaControl>();
    panel->Bounds = IntRect(0, 0, 500, 100);
    panel->ScrollbarWidth = 96;
    auto row = std::make_shared<ListRowControl>();
    row->Bounds = IntRect(0, 0, 10, 20);
    auto icon = std::make_shared<PictureControl>();
    icon->Id = "OPTION_ICON";
    auto label = std::make_shared<TextLabelControl>();
    label->Bounds = IntRect(5, 3, 50, 20);
    row->AddChild(icon);
    row->AddChild(label);

    ChoiceButtonControl::LayoutOptionRow(*row, *panel, metrics, false, OptionPanelStyle::Touch);
    // 500 - 96 = 404 available, 2 on each side.
    EXPECT_EQ(row->Bounds, IntRect(2, 0, 400, 96));
    EXPECT_EQ(row->FontName, ChoiceButtonControl::ItemFontName);
    // 40 x 20 units: 80 x 40, centred vertically; the label starts after
    // the icon and the gap (8 points on this compact screen, 16 pixels).
    EXPECT_EQ(icon->Bounds, IntRect(0, 28, 80, 40));
    EXPECT_TRUE(icon->Stretch);
    // The label begins at 80 + 16 = 96 and takes the rest of the row, 400 - 96 = 304. Its own X of
    // 5 is not used when there is an icon.
    EXPECT_EQ(label->Bounds, IntRect(96, 0, 304, 96));
    EXPECT_EQ(label->FontName, ChoiceButtonControl::ItemFontName);

    // A header: the style's header height; no icon, so the label keeps its
    // margin on both sides.
    label->Bounds = IntRect(5, 3, 50, 20);
    // The first call overwrote the label's bounds, so they were put back beforehand: a header
    // takes its margin from the label's X. With 5 on each side, 400 - 10 leaves 390.
    ChoiceButtonControl::LayoutOptionRow(*row, *panel, metrics, true, OptionPanelStyle::Touch);
    EXPECT_EQ(row->Bounds.Height, 48);
    EXPECT_EQ(row->FontName, ChoiceButtonControl::HeaderFontName);
    EXPECT_EQ(label->Bounds, IntRect(5, 0, 390, 48));

    // A panel narrower than its scroll bar leaves an empty row.
    panel->Bounds.Width = 50;
    // 50 - 96 would be negative, so the width stops at 0 and the inset on the left is dropped as
    // well.
    ChoiceButtonControl::LayoutOptionRow(*row, *panel, metrics, false, OptionPanelStyle::Default);
    EXPECT_EQ(row->Bounds.X, 0);
    EXPECT_EQ(row->Bounds.Width, 0);
}

// The arrow and the separator are the last two sprites drawn, in that order, which is why they are
// read from the end of the list. The separator is centred like the arrow: 80 + (20 - 10) / 2 = 85.
// The square takes 20 off the text's width, leaving 80.
TEST_F(ChoiceButtonControlTest, TheArrowSitsInTheSquareAtTheRightEndWithItsSeparator) {
    target.sprites.clear();
    button->DrawPassA();
    ASSERT_GE(target.sprites.size(), 2u);
    const UiTesting::SpriteDraw& arrow = target.sprites[target.sprites.size() - 2];
    const UiTesting::SpriteDraw& separator = target.sprites.back();
    // (120, 80, 100, 20): 120 + 100 - trunc((6 + 20) / 2), 80 + trunc((20 - 4) / 2).
    EXPECT_EQ(arrow.Source, IntRect(50, 50, 6, 4));
    EXPECT_EQ(arrow.Position.X, 207.0f);
    EXPECT_EQ(arrow.Position.Y, 88.0f);
    EXPECT_EQ(separator.Position.X, 201.0f); // 120 + 100 - 20 + 1
    EXPECT_EQ(separator.Position.Y, 85.0f);
    EXPECT_EQ(button->TextAreaWidth(), 80);

    // Holding the button down moves both sprites right by the shift, from 207 to 209 and from 201
    // to 203, and switches the arrow to its pressed image.
    button->PressShift = 2;
    button->HeldDown = true;
    target.sprites.clear();
    button->DrawPassA();
    EXPECT_EQ(target.sprites[target.sprites.size() - 2].Source, IntRect(50, 56, 6, 4));
    EXPECT_EQ(target.sprites[target.sprites.size() - 2].Position.X, 209.0f);
    EXPECT_EQ(target.sprites.back().Position.X, 203.0f);

    button->SeparatorImage = "missing"; // read when the caches are made: a copy
    auto copy = std::static_pointer_cast<ChoiceButtonControl>(button->Clone());
    target.sprites.clear();
    copy->Bounds = button->Bounds;
    panel->AddChild(copy);
    copy->DrawPassA();
    // With the separator skipped, the arrow is the last sprite. It is the pressed one, so the copy
    // has taken over the held state.
    EXPECT_EQ(target.sprites.back().Source, IntRect(50, 56, 6, 4)) << "no separator drawn";
    copy->ArrowImage = "missing";
    // A second copy is needed because the first has drawn already and made its caches. A missing
    // separator is simply left out, but a missing arrow is an error.
    auto broken = std::static_pointer_cast<ChoiceButtonControl>(copy->Clone());
    broken->Bounds = button->Bounds;
    panel->AddChild(broken);
    EXPECT_THROW(broken->DrawPassA(), NullReferenceError);
}

// Covers a panel placed in a named container away from the button. Bounds are relative to the
// parent, so the container's position is subtracted from both the panel's place and the catcher's.
TEST_F(ChoiceButtonControlTest, LeavingTheTreeClosesThePanelAndACopyStartsClosed) {
    button->PanelContainerId = "container";
    button->PanelAlignment = 2;
    auto container = std::make_shared<ContainerWidget>();
    container->Id = "container";
    container->Bounds = IntRect(300, 200, 100, 100);
    root.Root().AddChild(container);
    auto widget = std::make_shared<WidgetNode>();
    widget->Bounds = IntRect(0, 0, 100, 50);
    button->AttachPanel(widget);
    EXPECT_EQ(widget->Parent(), container);
    EXPECT_EQ(widget->Bounds, IntRect(120 - 300, 100 - 200, 100, 50)) << "relative to the container";
    EXPECT_EQ(button->Catcher()->Bounds, IntRect(-300, -200, 800, 600)) << "still the whole screen";

    // Copied while the panel is open. The container id is carried over, but the attached panel is
    // not, and the alignment goes back to 0.
    auto copy = std::static_pointer_cast<ChoiceButtonControl>(button->Clone());
    EXPECT_EQ(copy->AttachedPanel(), nullptr);
    EXPECT_EQ(copy->PanelContainerId, "container");
    EXPECT_EQ(copy->PanelAlignment, 0);

    // The panel hangs under the container and not under the button, so removing the button would
    // leave it there if the button did not close it on the way out.
    panel->RemoveChild(button.get());
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_TRUE(container->Children().empty());
}

// Handling an event and raising Clicked are separate: the press, the release and the scroll are
// taken, a move is passed on, and only the press raises Clicked.
TEST_F(ChoiceButtonControlTest, TheCatcherTakesEveryPressAndKeepsItsHandlersInACopy) {
    ClickCatcherControl catcher;
    std::vector<int32_t> kinds;
    catcher.Clicked.Add([&](const PointerInput& input) { kinds.push_back(static_cast<int32_t>(input.Kind)); });
    // Copied after the handler is added, so that the copy has it too. Both write to the same list,
    // which ends with one entry from each catcher, the 0 being the number of Down.
    const auto copy = std::static_pointer_cast<ClickCatcherControl>(catcher.Clone());
    for (PointerEventKind kind :
         {PointerEventKind::Down, PointerEventKind::Move, PointerEventKind::Up, PointerEventKind::Scroll}) {
        EXPECT_EQ(catcher.HandleMouse(Pointer(kind, 1, 1)), kind != PointerEventKind::Move);
        copy->HandleMouse(Pointer(kind, 1, 1));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(catcher.GetHint({1, 1}), std::nullopt);
}

} // namespace ChoiceButtonControlTests
} // namespace Veltor::Common
