#pragma once

// The shared part of the logic objects that tie one named key binding to
// one action: the member's constructor attaches a key handler to a key
// listener below its widget (AttachNamedKeyHandler), and a key press that
// activates the binding runs the member's OnHotkeyActivated. Releases and
// any other kind of key event never reach the action.
//
// The binding is the one the logic arguments name under the member's
// argument name, looked up in the content's key bindings; without that
// argument a default binding, which nothing activates.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class KeyBindingLookup;
class WidgetNode;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class HotkeyLogicBase : public WidgetLogic {
public:
    ~HotkeyLogicBase() override;
    HotkeyLogicBase(const HotkeyLogicBase&) = delete;
    HotkeyLogicBase& operator=(const HotkeyLogicBase&) = delete;

    // The member's action; true when it handled the key.
    virtual bool OnHotkeyActivated(const KeyboardInput& input) = 0;

    const KeyChordRef& Binding() const noexcept { return binding_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Anchor;

protected:
    // AttachNamedKeyHandler: finds the binding and appends the key handler
    // to the KeyHandlerListControl with the listener id below the widget.
    // A missing listener, or an argument present without key bindings to
    // look it up in, is a NullReferenceError.
    HotkeyLogicBase(WidgetNode& widget, const KeyBindingLookup* bindings, std::string_view argumentName,
                    std::string_view listenerId, const WidgetLogicSettings* arguments);

    // The handler the listener runs: false unless the input is a key press
    // that activates the binding, else OnHotkeyActivated's answer.
    bool HandleKey(const KeyboardInput& input);

private:
    KeyChordRef binding_;
    // The handler holds it; it forgets this object when it goes.
    std::shared_ptr<Anchor> anchor_;
};

} // namespace Veltor::Common
