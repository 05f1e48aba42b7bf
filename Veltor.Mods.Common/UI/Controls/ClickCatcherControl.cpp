/*
 * Each handler's return value settles whether input stops at the catcher (true) or travels on
 * (false), and the two events are raised on the down half of a press alone.
 */
#include "Veltor.Mods.Common/UI/Controls/ClickCatcherControl.h"

namespace Veltor::Common {

bool ClickCatcherControl::HandleMouse(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Move) return false;
    if (input.Kind == PointerEventKind::Down) Clicked.Raise(input);
    return true;
}

bool ClickCatcherControl::HandleKey(const KeyboardInput& input) {
    if (input.KeyCode != Keycode::Escape) return false;
    // The key's release is taken as well, without a second raise.
    if (input.Kind == KeyInputKind::Down) EscapePressed.Raise(input);
    return true;
}

std::optional<std::string> ClickCatcherControl::GetHint(Int2Pair) const { return std::nullopt; }

const TypeInfo& ClickCatcherControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClickCatcherControl>("ClickCatcherControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common
