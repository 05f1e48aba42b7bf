/*
 * Ties a named binding to a key handler that can outlive the logic object. The constructor
 * resolves the binding, then appends a handler to the listener; key events reach HandleKey through
 * a shared anchor, and HandleKey passes on just the presses that activate the binding. The
 * destructor clears the anchor, which turns a handler still held by the listener into one that
 * answers false.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

struct HotkeyLogicBase::Anchor {
    HotkeyLogicBase* Owner;
};

HotkeyLogicBase::HotkeyLogicBase(WidgetNode& widget, const KeyBindingLookup* bindings, std::string_view argumentName,
                                 std::string_view listenerId, const WidgetLogicSettings* arguments)
    : anchor_(std::make_shared<Anchor>(Anchor{this})) {
    if (arguments == nullptr) throw NullReferenceError("A hotkey needs its logic arguments.");
    if (const TextNode* named = arguments->Find(std::string(argumentName))) {
        if (bindings == nullptr)
            throw NullReferenceError(
                fmt::format("The hotkey argument '{}' names a binding, and there are no key bindings.", argumentName));
        binding_ = bindings->Get(named->Value().View());
    }
    // Attached last, so a throw above leaves no handler behind. If a derived constructor throws
    // later, this base's destructor still runs and clears the anchor.
    RequiredWidget<KeyHandlerListControl>(widget, listenerId, "The hotkey's widget")
        .AddHandler([anchor = anchor_](const KeyboardInput& input) {
            return anchor->Owner != nullptr && anchor->Owner->HandleKey(input);
        });
}

// Nothing here takes the handler out of the listener; without this reset it would call into a
// destroyed object.
HotkeyLogicBase::~HotkeyLogicBase() { anchor_->Owner = nullptr; }

bool HotkeyLogicBase::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down) return false;
    // An unbound hotkey holds the invalid chord, whose key is Unknown: a key
    // event the platform could not name must not run it.
    if (!binding_.GetValue().IsValid() || !binding_.IsActivatedBy(input)) return false;
    return OnHotkeyActivated(input);
}

const TypeInfo& HotkeyLogicBase::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HotkeyLogicBase>("HotkeyLogicBase").Base<WidgetLogic>();
    return info;
}

} // namespace Veltor::Common
