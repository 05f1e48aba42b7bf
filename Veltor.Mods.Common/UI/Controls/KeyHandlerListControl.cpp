#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

namespace Veltor::Common {

bool KeyHandlerListControl::HandleKeyPress(const KeyboardInput& input) {
    // By index: a handler may add another, which then comes last.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        const KeyHandler handler = handlers_[i];
        if (handler(input)) return true;
    }
    return false;
}

const TypeInfo& KeyHandlerListControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<KeyHandlerListControl>("KeyHandlerListControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common
