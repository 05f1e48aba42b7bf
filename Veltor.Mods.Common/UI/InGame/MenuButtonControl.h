#pragma once

// A button of the match screen that opens a menu over the match (see
// MenuOverlayPanel): the widget id of the menu it opens, and whether the
// match pauses, the screen's frame hides and the sounds go silent while
// that menu is open.

#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MenuButtonControl : public ClickableControl {
public:
    // The match menu's own root id.
    static constexpr std::string_view DefaultMenuId = "MATCH_MENU";

    MenuButtonControl() = default;
    MenuButtonControl(const MenuButtonControl& source) = default;

    std::string MenuId{DefaultMenuId};
    bool Pauses = true;
    bool HidesFrame = true;
    bool Silences = false;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
