/*
 * Checks the base class that connects a named key binding to an action. Constructing a hotkey
 * looks up its binding through the widget's arguments and adds a handler to the key listener found
 * by name under the widget. The tests then send input through that listener, or call a handler
 * directly, and count how often the action ran. Failures of construction are checked with one of
 * the needed parts left out at a time.
 */
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "../FakeKeyBindings.h"
#include "../Layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Veltor::Common {
namespace HotkeyLogicBaseTests {

using LayoutTesting::Child;

// Counts its runs and returns an answer the test can set, so that a test can tell whether the
// action ran apart from what the listener reported.
class CountingHotkey final : public HotkeyLogicBase {
public:
    CountingHotkey(WidgetNode& widget, const KeyBindingLookup* bindings, const WidgetLogicSettings* arguments)
        : HotkeyLogicBase(widget, bindings, "CountKey", "LISTENER", arguments) {}
    bool OnHotkeyActivated(const KeyboardInput&) override {
        ++runs;
        return answer;
    }
    int runs = 0;
    bool answer = true;
};

class HotkeyLogicBaseTest : public ::testing::Test {
protected:
    // The lookup takes two steps: the argument "CountKey" holds the name "Count", and the bindings
    // map that name to Ctrl+C.
    HotkeyLogicBaseTest() {
        bindings.Chords["Count"] = KeyChord(Keycode::C, ModifierKeys::Ctrl);
        arguments.Add("CountKey", TextNode(SharedText(std::string("Count"))));
    }
    static KeyboardInput Key(KeyInputKind kind, Keycode key, ModifierKeys modifiers = ModifierKeys::Ctrl) {
        KeyboardInput input;
        input.Kind = kind;
        input.KeyCode = key;
        input.Modifiers = modifiers;
        return input;
    }

    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings arguments;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    // Declared after the widget because it is created as that widget's child, and members are
    // initialised in the order of their declaration.
    std::shared_ptr<KeyHandlerListControl> listener = Child<KeyHandlerListControl>(*widget, "LISTENER");
};

TEST_F(HotkeyLogicBaseTest, OnlyAPressOfTheBindingRunsTheAction) {
    CountingHotkey hotkey(*widget, &bindings, &arguments);
    ASSERT_EQ(listener->Handlers().size(), 1u);
    struct Case {
        KeyboardInput input;
        bool handled;
        int runs;
    };
    const Case cases[] = {
        {Key(KeyInputKind::Up, Keycode::C), false, 0},                       // the binding, released
        {Key(static_cast<KeyInputKind>(7), Keycode::C), false, 0},           // any other kind
        {Key(KeyInputKind::Down, Keycode::D), false, 0},                     // another key
        {Key(KeyInputKind::Down, Keycode::C, ModifierKeys::None), false, 0}, // other modifiers
        {Key(KeyInputKind::Down, Keycode::C), true, 1},
    };
    // One hotkey serves all cases, so runs is a running total: it stays 0 through the four refused
    // inputs and reaches 1 with the last.
    for (const Case& c : cases) {
        EXPECT_EQ(listener->HandleKeyPress(c.input), c.handled);
        EXPECT_EQ(hotkey.runs, c.runs);
    }
    hotkey.answer = false;
    EXPECT_FALSE(listener->HandleKeyPress(Key(KeyInputKind::Down, Keycode::C))) << "the action's own answer";
    EXPECT_EQ(hotkey.runs, 2);
}

TEST_F(HotkeyLogicBaseTest, BindingSourcesAndFailures) {
    {
        const WidgetLogicSettings none;
        CountingHotkey unbound(*widget, &bindings, &none);
        EXPECT_EQ(unbound.Binding().GetValue().Key(), KeyChord::Invalid.Key()) << "the default binding";
        // The newest handler belongs to the hotkey without a binding; calling it directly keeps
        // other handlers out of the answer.
        EXPECT_FALSE(listener->Handlers().back()(Key(KeyInputKind::Down, Keycode::C)));
        // A key the platform could not name, without modifiers, equals the
        // invalid chord field by field: it still runs nothing.
        EXPECT_FALSE(listener->HandleKeyPress(Key(KeyInputKind::Down, Keycode::Unknown, ModifierKeys::None)));
        EXPECT_EQ(unbound.runs, 0);
        // Without the argument no lookup is needed.
        CountingHotkey noLookup(*widget, nullptr, &none);
    }
    EXPECT_FALSE(listener->HandleKeyPress(Key(KeyInputKind::Down, Keycode::C))) << "gone hotkeys answer false";
    // Here the argument names a binding but there is no lookup to resolve it. The next two leave
    // out the arguments and then the child named "LISTENER".
    EXPECT_THROW(CountingHotkey(*widget, nullptr, &arguments), NullReferenceError);
    EXPECT_THROW(CountingHotkey(*widget, &bindings, nullptr), NullReferenceError);
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(CountingHotkey(*bare, &bindings, &arguments), NullReferenceError);
}

} // namespace HotkeyLogicBaseTests
} // namespace Veltor::Common
