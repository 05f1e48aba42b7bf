#pragma once

// The pointer world with a widget holding the hotkeys' key listeners and
// bindings a test names: every hotkey of the tests is bound to its own
// letter with Ctrl.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "../../World/PointerWorld.h"
#include "../FakeKeyBindings.h"
#include "../Layout/LayoutTestWidgets.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common::HotkeyTesting {

struct HotkeyWorld : ::Veltor::Testing::PointerWorld {
    using ::Veltor::Testing::PointerWorld::PointerWorld;

    // The logic arguments name the binding "Bound" under the argument name.
    const WidgetLogicSettings* Arguments(std::string_view argumentName) {
        bindings.Chords["Bound"] = KeyChord(Keycode::K, ModifierKeys::Ctrl);
        arguments = WidgetLogicSettings();
        arguments.Add(std::string(argumentName), TextNode(SharedText(std::string("Bound"))));
        return &arguments;
    }
    static KeyboardInput Key(KeyInputKind kind = KeyInputKind::Down) {
        KeyboardInput input;
        input.Kind = kind;
        input.KeyCode = Keycode::K;
        input.Modifiers = ModifierKeys::Ctrl;
        return input;
    }
    bool Press(KeyHandlerListControl& listener, KeyInputKind kind = KeyInputKind::Down) {
        return listener.HandleKeyPress(Key(kind));
    }
    std::vector<SimEntity*> Selected() const { return Selection().Selected(); }

    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings arguments;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<KeyHandlerListControl> listener =
        LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::Listener);
    std::shared_ptr<KeyHandlerListControl> groupListener =
        LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::GroupListener);
    std::shared_ptr<KeyHandlerListControl> editorListener =
        LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::EditorListener);
};

} // namespace Veltor::Common::HotkeyTesting
