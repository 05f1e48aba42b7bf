#pragma once

// The password field: a text field whose text is shown and measured as
// asterisks, one per UTF-16 code unit, so that cursor placement, selection
// and scrolling work on the masked form while the real text stays in the
// control. Its text never goes to the clipboard: copy and cut do nothing
// (pasting still works).

#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

namespace Veltor::Common {

class MaskedInputControl : public TextInputControl {
public:
    MaskedInputControl() = default;
    MaskedInputControl(const MaskedInputControl& source) = default;

    std::string DisplayText() const override;
    bool CanCopyText() const override { return false; }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
