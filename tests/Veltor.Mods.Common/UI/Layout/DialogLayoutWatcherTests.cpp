/*
 * Checks how a computed DialogLayout reaches the widgets of a dialog, how a watcher repeats that
 * when the screen or the text changes, and the small callbacks that layouts use. Widgets are found
 * by their identifiers, so the tests build a dialog from children with standard ids, apply a
 * layout and compare the bounds with a DialogLayout made for the expected line and button counts.
 * The watcher tests also depend on two pieces of global state, the display state and
 * ResponsiveLayoutSwitch, which the fixture sets up and resets around each test.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/DialogLayout.h"
#include "Veltor.Mods.Common/UI/Layout/DialogLayoutWatcher.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../UiDrawingFakes.h"
#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DialogLayoutWatcherTests {

using LayoutTesting::Child;

const DisplayMetrics Screen({1024, 768}, {1024, 768}, SafeAreaInsets::Zero);

class DialogApplicationTest : public ::testing::Test {
protected:
    // Only the heading and regular fonts are registered. The emphasised one is left out on purpose
    // for the button test, which expects the fallback. The members below are initialised before
    // this body runs, so the dialog already exists when the title is added.
    DialogApplicationTest() {
        fonts.Add(std::string(UiMetrics::HeadingFontName));
        fonts.Add(std::string(UiMetrics::RegularFontName));
        title = Child<TextLabelControl>(*dialog, StandardDialogIds::Title);
    }
    std::vector<std::shared_ptr<TextLabelControl>> AddLines(int count) {
        std::vector<std::shared_ptr<TextLabelControl>> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(Child<TextLabelControl>(*dialog, StandardDialogIds::TextRow));
            // Arbitrary bounds that no layout is expected to produce, so a row that was skipped
            // can be told from one that was placed.
            lines.back()->Bounds = {1, 2, 3, 4};
        }
        return lines;
    }

    UiTesting::FakeFonts fonts;
    std::shared_ptr<ContainerWidget> dialog = std::make_shared<ContainerWidget>();
    std::shared_ptr<TextLabelControl> title;
};

TEST_F(DialogApplicationTest, MessageLinesShareTheBodyAndTheTemplateIsSkipped) {
    auto lines = AddLines(1);
    ApplyMessageDialogLayout(*dialog, Screen);
    // The arguments after the screen are the line count, the button count and whether there is an
    // input field. The dialog has no buttons here, yet the layout is made for one.
    const DialogLayout one = LayoutMath::CreateDialogLayout(Screen, 1, 1, false);
    EXPECT_EQ(dialog->Bounds, one.PanelRect());
    EXPECT_EQ(title->Bounds, one.TitleRect());
    EXPECT_EQ(title->FontName, UiMetrics::HeadingFontName);
    EXPECT_EQ(lines[0]->Bounds, one.LineRect(0)) << "the template is the only line";
    EXPECT_TRUE(lines[0]->WordWrap);
    EXPECT_EQ(lines[0]->FontName, UiMetrics::RegularFontName);

    auto more = AddLines(3);
    ApplyMessageDialogLayout(*dialog, Screen);
    // Four rows exist now, but the first becomes the template once others follow it, so the body
    // is shared by 3 lines.
    const DialogLayout four = LayoutMath::CreateDialogLayout(Screen, 3, 1, false);
    EXPECT_EQ(lines[0]->Bounds, one.LineRect(0)) << "the template keeps its bounds";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(more[static_cast<std::size_t>(i)]->Bounds, four.LineRect(i));
    EXPECT_GE(more[0]->Bounds.Height, more[2]->Bounds.Height) << "extra pixels go first";

    // The title is required: without it the layout throws instead of placing the rest.
    dialog->RemoveChild(title.get());
    EXPECT_THROW(ApplyMessageDialogLayout(*dialog, Screen), NullReferenceError);
}

TEST_F(DialogApplicationTest, ShownButtonsShareTheRowUnlessAllAreHidden) {
    // The dialog's id decides which buttons are looked up. The same three children give three
    // buttons under this template and two under TwoButtonTemplate, which ignores Other.
    dialog->Id = std::string(StandardDialogIds::ThreeButtonTemplate);
    auto confirm = Child<ClickableControl>(*dialog, StandardDialogIds::Confirm);
    auto other = Child<ClickableControl>(*dialog, StandardDialogIds::Other);
    auto cancel = Child<ClickableControl>(*dialog, StandardDialogIds::Cancel);
    EXPECT_EQ(FindDialogButtons(*dialog).size(), 3u);
    other->IsVisible = [] { return false; };
    ApplyMessageDialogLayout(*dialog, Screen);
    // Hiding Other leaves two buttons, so cancel moves up to slot 1 and no gap stays where Other
    // was.
    const DialogLayout two = LayoutMath::CreateDialogLayout(Screen, 1, 2, false);
    EXPECT_EQ(confirm->Bounds, two.ButtonRect(0));
    EXPECT_EQ(cancel->Bounds, two.ButtonRect(1));
    EXPECT_EQ(confirm->FontName, UiMetrics::EmphasisMarker) << "the fallback for a missing emphasised font";

    // Copies the predicate that answers false to the other two buttons. With none shown, the
    // visibility filter is dropped and the full set comes back, in the template's order and not by
    // visibility.
    confirm->IsVisible = cancel->IsVisible = other->IsVisible;
    EXPECT_EQ(FindDialogButtons(*dialog), (std::vector<ClickableControl*>{confirm.get(), other.get(), cancel.get()}));
    dialog->Id = std::string(StandardDialogIds::TwoButtonTemplate);
    EXPECT_EQ(FindDialogButtons(*dialog), (std::vector<ClickableControl*>{confirm.get(), cancel.get()}));
}

TEST_F(DialogApplicationTest, TheTextInputDialogNeedsItsParts) {
    dialog->Id = std::string(StandardDialogIds::TextInputTemplate);
    auto prompt = Child<TextLabelControl>(*dialog, StandardDialogIds::TextRow);
    auto input = Child<TextInputControl>(*dialog, StandardDialogIds::Input);
    // A font set beforehand, to show that the layout replaces it with the regular one.
    input->FontName = "Typewriter";
    auto accept = Child<ClickableControl>(*dialog, StandardDialogIds::Accept);
    // Cancel is still missing at this point. The dialog needs both of its buttons, so the call
    // throws until the next line adds it.
    EXPECT_THROW(ApplyTextInputDialogLayout(*dialog, Screen), NullReferenceError);
    auto cancel = Child<ClickableControl>(*dialog, StandardDialogIds::Cancel);
    ApplyTextInputDialogLayout(*dialog, Screen);
    const DialogLayout layout = LayoutMath::CreateDialogLayout(Screen, 1, 2, true);
    EXPECT_EQ(prompt->Bounds, layout.BodyRect());
    EXPECT_EQ(input->Bounds, layout.InputRect());
    EXPECT_EQ(input->FontName, UiMetrics::RegularFontName);
    EXPECT_EQ(accept->Bounds, layout.ButtonRect(0));
    EXPECT_EQ(cancel->Bounds, layout.ButtonRect(1));
}

class DialogLayoutWatcherTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        Window().pixelSize = {1024, 768};
        // A view size of zero makes the logical size equal to the window's pixels. The expected
        // layouts below rely on this when they pass one size twice.
        DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
        fonts.Add(std::string(UiMetrics::RegularFontName));
        Child<TextLabelControl>(*dialog, StandardDialogIds::Title);
    }
    void TearDown() override {
        // The switch is global and would stay on for later tests, so it is turned off even when a
        // test fails halfway.
        ResponsiveLayoutSwitch::Use(false);
        RendererTest::TearDown();
    }

    UiTesting::FakeFonts fonts;
    std::shared_ptr<ContainerWidget> dialog = std::make_shared<ContainerWidget>();
};

TEST_F(DialogLayoutWatcherTest, FollowsTheScreenAndTheLinesOnlyWhileOn) {
    // Made while the switch is off: neither the constructor, a tick after a rotation nor a direct
    // ApplyDialogLayout may touch the bounds.
    DialogLayoutWatcher off(*dialog);
    Window().pixelSize = {768, 1024};
    off.Tick();
    ApplyDialogLayout(*dialog);
    EXPECT_EQ(dialog->Bounds, IntRect()) << "off, nothing changes";

    ResponsiveLayoutSwitch::Use(true);
    // With the switch on, the constructor lays the dialog out at once, before any tick. The window
    // is still 768 by 1024 from the step above.
    DialogLayoutWatcher watcher(*dialog);
    auto expected = [](Int2Pair size, int32_t lines) {
        return LayoutMath::CreateDialogLayout(DisplayMetrics(size, size, SafeAreaInsets::Zero), lines, 1, false);
    };
    EXPECT_EQ(dialog->Bounds, expected({768, 1024}, 1).PanelRect());
    // Cleared bounds serve as a marker: if the tick laid out again, they would be filled in.
    dialog->Bounds = {};
    watcher.Tick();
    EXPECT_EQ(dialog->Bounds, IntRect()) << "an unchanged screen is left alone";
    Window().pixelSize = {1024, 768};
    watcher.Tick();
    EXPECT_EQ(dialog->Bounds, expected({1024, 768}, 1).PanelRect()) << "a rotation lays out again";
    // The first of the three rows acts as the template, so 2 lines are expected. The screen stays
    // the same here, which shows that a change in the rows alone is enough to lay out again.
    for (int i = 0; i < 3; ++i) Child<TextLabelControl>(*dialog, StandardDialogIds::TextRow);
    dialog->Bounds = {};
    watcher.Tick();
    EXPECT_EQ(dialog->Bounds, expected({1024, 768}, 2).PanelRect()) << "lines added later";
}

TEST(LayoutCallbacksTest, PredicatesWidthsAndHandlers) {
    UiTesting::FakeFonts fonts;
    fonts.Add("Body");
    auto parent = std::make_shared<ContainerWidget>();
    auto label = Child<TextLabelControl>(*parent, "NAME");
    label->FontName = "Body";
    label->TextSource = []() -> std::optional<std::string> { return "abcd"; };
    EXPECT_TRUE(LayoutCallbacks::IdIs("NAME")(label.get()));
    EXPECT_FALSE(LayoutCallbacks::IdIs("NAME")(parent.get()));
    EXPECT_FALSE(LayoutCallbacks::IsPresent()(nullptr));
    // A widget passes when it is of any one of the listed classes. The extra parentheses keep the
    // comma between the template arguments from splitting the macro's argument.
    EXPECT_TRUE((LayoutCallbacks::IsOfClass<ClickableControl, TextLabelControl>()(label.get())));
    EXPECT_FALSE(LayoutCallbacks::IsOfClass<ClickableControl>()(label.get()));
    EXPECT_EQ(LayoutCallbacks::VisibleTextWidth(label.get()), 4);
    label->Bounds.X = 3;
    LayoutCallbacks::FitWidthToText(*parent, *label, 2);
    // The label's left edge, its text and the padding add up: 3 + 4 + 2 = 9.
    EXPECT_EQ(parent->Bounds.Width, 9);
    label->IsVisible = [] { return false; };
    EXPECT_EQ(LayoutCallbacks::VisibleTextWidth(label.get()), 0);
    EXPECT_EQ(LayoutCallbacks::VisibleTextWidth(nullptr), 0);

    std::vector<std::string> calls;
    // CloseAndAct only builds the handler; the trailing () runs it. Closing removes the label from
    // its parent, so the second handler below runs on a label that is already detached and must
    // still carry out both actions in order.
    LayoutCallbacks::CloseAndAct(
        label, [&](bool value) { calls.push_back(value ? "yes" : "no"); }, true)();
    EXPECT_TRUE(parent->Children().empty()) << "closed before acting";
    LayoutCallbacks::CloseAndAct(
        label, [&] { calls.push_back("first"); }, [&] { calls.push_back("second"); })();
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "first", "second"}));

    const LayoutCallbacks::Toggle toggle = LayoutCallbacks::MakeToggle(false);
    // The toggle is const and still changes, so its value is not part of the object's own constant
    // state.
    toggle.Invert();
    EXPECT_TRUE(toggle.Get());
    EXPECT_EQ(LayoutCallbacks::StatusColour(1), ArgbColor(0xFFFFA500u));
    EXPECT_EQ(LayoutCallbacks::StatusColour(7), ArgbColor(0xFF808080u));
}

} // namespace DialogLayoutWatcherTests
} // namespace Veltor::Common
