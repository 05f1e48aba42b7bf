/*
 * Opens the confirmation and text input dialogs from small inline layouts and checks their rows,
 * geometry, buttons, keys and errors. StandardDialogsTest puts a LayoutRegistry over those layouts
 * behind root, so a dialog opened in a test becomes root's top window, and Rows and Part read
 * whichever window is on top at that moment. Button actions report into events or a local list,
 * which the tests compare after pressing a button through Activated or a key. The loader has to be
 * set before a dialog is opened, and a window has to be open before Rows or Part is called.
 */
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StandardDialogsTests {

using TextFieldTesting::Key;

// The dialog parts under layout names of their own.
class DialogLabelWidget final : public TextLabelControl {
public:
    // The description is built on the first call and kept by the function's static, so StaticType
    // and the Type override hand out the same object. It is marked creatable because the layouts
    // ask for this type by name.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DialogLabelWidget>("DialogLabelWidget").Base<TextLabelControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Part looks buttons up as ClickableControl, its default type, so the tests need not name this
// class outside the registration.
class DialogButtonWidget final : public ClickableControl {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DialogButtonWidget>("DialogButtonWidget").Base<ClickableControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The tests reach this one as TextInputControl, for its cursor, focus and validity.
class DialogFieldWidget final : public TextInputControl {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DialogFieldWidget>("DialogFieldWidget").Base<TextInputControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Passed as a function pointer to each TestLayoutContent here, the broken one included, so that
// both layouts know the same parts. The layouts write the names without their ending: DialogLabel
// stands for the type described as DialogLabelWidget.
void RegisterDialogTypes(TypeRegistry& registry) {
    registry.Add<DialogLabelWidget>();
    registry.Add<DialogButtonWidget>();
    registry.Add<DialogFieldWidget>();
}

// The expected geometry rests on these numbers: in the two-button prompt the window is at Y 200
// and 100 high, the text row at Y 30 and 20 high, the buttons at Y 70. The buttons of both
// confirmation prompts start hidden, so a visible one proves that the dialog showed it. Changing a
// number here means changing the sums in the tests.
constexpr const char* Templates = "Container@TWOBUTTON_PROMPT:\n"
                                  "    X: 100\n"
                                  "    Y: 200\n"
                                  "    Width: 300\n"
                                  "    Height: 100\n"
                                  "    Children:\n"
                                  "        DialogLabel@PROMPT_TITLE:\n"
                                  "            Height: 20\n"
                                  "        DialogLabel@PROMPT_TEXT:\n"
                                  "            Y: 30\n"
                                  "            Height: 20\n"
                                  "        DialogButton@CONFIRM_BUTTON:\n"
                                  "            Y: 70\n"
                                  "            Height: 20\n"
                                  "            Visible: false\n"
                                  "        DialogButton@CANCEL_BUTTON:\n"
                                  "            Y: 70\n"
                                  "            Height: 20\n"
                                  "            Visible: false\n"
                                  "Container@THREEBUTTON_PROMPT:\n"
                                  "    Height: 100\n"
                                  "    Children:\n"
                                  "        DialogLabel@PROMPT_TITLE:\n"
                                  "        DialogLabel@PROMPT_TEXT:\n"
                                  "            Height: 20\n"
                                  "        DialogButton@CONFIRM_BUTTON:\n"
                                  "            Visible: false\n"
                                  "        DialogButton@CANCEL_BUTTON:\n"
                                  "            Visible: false\n"
                                  "        DialogButton@OTHER_BUTTON:\n"
                                  "            Y: 70\n"
                                  "            Visible: false\n"
                                  "Container@TEXT_INPUT_PROMPT:\n"
                                  "    Width: 300\n"
                                  "    Height: 120\n"
                                  "    Children:\n"
                                  "        DialogLabel@PROMPT_TITLE:\n"
                                  "        DialogLabel@PROMPT_TEXT:\n"
                                  "        DialogField@INPUT_TEXT:\n"
                                  "            Y: 40\n"
                                  "            Width: 200\n"
                                  "            Height: 20\n"
                                  "        DialogButton@ACCEPT_BUTTON:\n"
                                  "        DialogButton@CANCEL_BUTTON:\n"
                                  "Container@BROKEN_PROMPT:\n"
                                  "    Children:\n"
                                  "        DialogLabel@PROMPT_TITLE:\n";

class StandardDialogsTest : public TextFieldTesting::TextFieldTest {
protected:
    // The base fixture goes first on the way in and last on the way out, so root is used only
    // while the base has it set up.
    void SetUp() override {
        TextFieldTest::SetUp();
        root.SetLoader(&registry);
    }
    // The windows go before the loader they came from, and the loader pointer is cleared because
    // registry is a member and ends with the test object.
    void TearDown() override {
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const std::shared_ptr<WidgetNode>& child : root.TopWindow()->Children())
            if (child->Id == StandardDialogIds::TextRow && child->Parent() == root.TopWindow()) {
                const std::optional<std::string> text = static_cast<TextLabelControl&>(*child).TextSource();
                rows.push_back(text.value_or("<none>"));
            }
        return rows;
    }
    // The reference points into the top window, so it has to be fetched again once another dialog
    // is opened. Asking for a part that isn't there fails instead of returning null.
    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        return root.TopWindow()->GetByIdOrFail<T>(id);
    }

    // Declared before registry, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    Veltor::Testing::TestLayoutContent content{{{"ui/dialogs.yaml", Templates}}, &RegisterDialogTypes};
    LayoutRegistry registry{content};
    std::vector<std::string> events;
};

TEST_F(StandardDialogsTest, MessageLinesBecomeRowsAndTheWindowGrowsAroundThem) {
    struct Case {
        const char* name;
        std::string message;
        std::vector<std::string> rows;
    };
    // An empty message still makes one row, with empty text, so the window grows by one row height
    // for it as well.
    const std::vector<Case> cases = {
        {"one line", "just this", {"just this"}},
        {"empty", "", {""}},
        {"three lines", "one\ntwo\nthree", {"one", "two", "three"}},
    };
    for (const Case& c : cases) {
        ShowConfirmationDialog("title", c.message, {}, {}, [this] { events.push_back("confirm"); });
        const std::shared_ptr<WidgetNode> window = root.TopWindow();
        // The template row stays and the clones follow it.
        const std::vector<std::string> rows = Rows();
        // This has to stop the test on a mismatch, because the next line steps past the first
        // element and needs it to exist.
        ASSERT_EQ(rows.size(), c.rows.size() + 1) << c.name;
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows) << c.name;
        // The sum is the height of the rows added. Three lines give 60: the window goes from 100
        // to 160 high and from Y 200 to 170, which keeps its middle at 250, and the confirm button
        // moves from 70 to 130.
        const int32_t sum = 20 * static_cast<int32_t>(c.rows.size());
        std::vector<int32_t> ys;
        for (const std::shared_ptr<WidgetNode>& child : window->Children())
            if (child->Id == StandardDialogIds::TextRow) ys.push_back(child->Bounds.Y);
        // Index 0 is the template row, so the clone at index i belongs at 30 + 20 * (i - 1). Three
        // lines land at 30, 50 and 70, the first at the template row's own Y.
        for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i], 30 + 20 * static_cast<int32_t>(i - 1)) << c.name;
        EXPECT_EQ(window->Bounds.Height, 100 + sum) << c.name;
        EXPECT_EQ(window->Bounds.Y, 200 - sum / 2) << c.name;
        EXPECT_EQ(Part(StandardDialogIds::Confirm).Bounds.Y, 70 + sum) << c.name;
        EXPECT_EQ(static_cast<TextLabelControl&>(Part<TextLabelControl>(StandardDialogIds::Title)).TextSource(),
                  "title")
            << c.name;
        // Closes this case's window so that the dialogs don't pile up from case to case.
        root.CloseWindow();
    }
}

TEST_F(StandardDialogsTest, TheButtonsCloseTheDialogBeforeTheirActionsExceptTheThird) {
    ShowConfirmationDialog(
        "quit-title", "m", {"who", "now"}, {}, [this] { events.push_back("confirm"); }, "ok-label");
    // The title is a text key filled with the argument pair who and now, and ok-label is a key
    // too. A name without a text of its own, such as "other-label" further down, is shown as it
    // stands.
    EXPECT_EQ(Part<TextLabelControl>(StandardDialogIds::Title).TextSource(), "Quit now?");
    EXPECT_EQ(Part(StandardDialogIds::Confirm).LabelTextSource(), "Fine");
    EXPECT_TRUE(Part(StandardDialogIds::Confirm).Visible);
    EXPECT_FALSE(Part(StandardDialogIds::Cancel).Visible) << "no cancel action: the template's state";
    // The one message line adds 20, which would put a moved button at 90. The hidden button keeps
    // its template position.
    EXPECT_EQ(Part(StandardDialogIds::Cancel).Bounds.Y, 70);
    Part(StandardDialogIds::Confirm).Activated();
    EXPECT_EQ(events, std::vector<std::string>{"confirm"});
    EXPECT_EQ(root.WindowCount(), 0u);

    // A third action selects the three-button prompt, the one layout here with an OTHER_BUTTON.
    // The events vector is not cleared in between, so the "confirm" of the first dialog still
    // leads the final list.
    ShowConfirmationDialog(
        "t", "m", {}, {}, [this] { events.push_back("confirm"); }, {}, [this] { events.push_back("cancel"); }, {},
        [this] { events.push_back("other"); }, "other-label");
    EXPECT_EQ(root.WindowCount(), 1u);
    EXPECT_EQ(Part(StandardDialogIds::Other).Bounds.Y, 90);
    EXPECT_EQ(Part(StandardDialogIds::Other).LabelTextSource(), "other-label");
    Part(StandardDialogIds::Other).Activated();
    EXPECT_EQ(root.WindowCount(), 1u) << "the third button leaves the window to its action";
    Part(StandardDialogIds::Cancel).Activated();
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"confirm", "other", "cancel"}));
}

TEST_F(StandardDialogsTest, TheTextInputDialogValidatesAndAnswersEnterAndEscape) {
    std::vector<std::string> accepted;
    ShowTextInputDialog(
        "title", "prompt", "ab", [&](const std::string& text) { accepted.push_back(text); }, {}, {}, {},
        [](const std::string& text) { return text.size() >= 3; });
    // Both references belong to the open dialog and are used only until Return closes it.
    TextInputControl& input = Part<TextInputControl>(StandardDialogIds::Input);
    ClickableControl& accept = Part(StandardDialogIds::Accept);
    EXPECT_TRUE(input.HasKeyboardFocus());
    // The cursor starts behind the initial "ab", so the "c" typed later is appended and makes
    // "abc", the first text of the three letters the validator asks for.
    EXPECT_EQ(input.CursorPosition, 2);
    EXPECT_TRUE(accept.Disabled);
    EXPECT_FALSE(input.IsTextValid());
    // Earlier draws are dropped so that the front entry is the field's own text from this pass.
    regular.draws.clear();
    input.DrawPassA();
    ASSERT_FALSE(regular.draws.empty());
    EXPECT_EQ(regular.draws.front().Text, "ab");
    EXPECT_EQ(regular.draws.front().Colour, input.InvalidTextColour);
    EXPECT_FALSE(input.OnEnterKey(Key(Keycode::Return))) << "Enter does nothing while rejected";
    // Activated is called directly on the disabled button, and the window still has to stay open.
    accept.Activated();
    EXPECT_EQ(root.WindowCount(), 1u);

    EXPECT_TRUE(Type("c"));
    EXPECT_FALSE(accept.Disabled);
    EXPECT_TRUE(input.IsTextValid());
    EXPECT_TRUE(Press(Keycode::Return));
    EXPECT_EQ(accepted, std::vector<std::string>{"abc"});
    EXPECT_EQ(root.WindowCount(), 0u);

    // Escape cancels through the cancel button, also without a cancel
    // action.
    ShowTextInputDialog("title", "prompt", "", [&](const std::string& text) { accepted.push_back(text); });
    EXPECT_TRUE(Part<TextInputControl>(StandardDialogIds::Input).IsTextValid()) << "no validator accepts all";
    EXPECT_TRUE(Press(Keycode::Escape));
    EXPECT_EQ(root.WindowCount(), 0u);
    // The count is still the one from the first dialog, so Escape closed the window without
    // accepting the text.
    EXPECT_EQ(accepted.size(), 1u);
}

TEST_F(StandardDialogsTest, AMissingRequiredPartFailsNamingIt) {
    // This runs while the complete layouts are still loaded, so the error can come only from the
    // empty accept action and not from a lost part.
    EXPECT_THROW(ShowTextInputDialog("t", "p", "", {}), ArgumentNullError);
    // Each prompt lacks one part: the two-button prompt has no text row, the text input prompt no
    // accept button.
    Veltor::Testing::TestLayoutContent broken{{{"ui/broken.yaml", "Container@TWOBUTTON_PROMPT:\n"
                                                                  "    Children:\n"
                                                                  "        DialogLabel@PROMPT_TITLE:\n"
                                                                  "Container@TEXT_INPUT_PROMPT:\n"
                                                                  "    Children:\n"
                                                                  "        DialogLabel@PROMPT_TITLE:\n"
                                                                  "        DialogLabel@PROMPT_TEXT:\n"
                                                                  "        DialogField@INPUT_TEXT:\n"
                                                                  "        DialogButton@CANCEL_BUTTON:\n"}},
                                              &RegisterDialogTypes};
    LayoutRegistry brokenRegistry{broken};
    root.SetLoader(&brokenRegistry);
    // Expects open to throw InvalidOperationError with the id in its message. An error of another
    // type isn't caught here and fails the test by itself.
    const auto expectNamed = [](const std::function<void()>& open, std::string_view id) {
        try {
            open();
            ADD_FAILURE() << "no error for " << id;
        } catch (const InvalidOperationError& error) {
            EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
        }
    };
    expectNamed([] { ShowConfirmationDialog("t", "m"); }, StandardDialogIds::TextRow);
    // The accept action is a real, empty function, since a null one would be refused before the
    // missing button is noticed.
    expectNamed([] { ShowTextInputDialog("t", "p", "", [](const std::string&) {}); }, StandardDialogIds::Accept);
    // brokenRegistry is a local and ends with this test, before TearDown resets root, so root must
    // be pointed back at the member first.
    root.SetLoader(&registry);
}

} // namespace StandardDialogsTests
} // namespace Veltor::Common
