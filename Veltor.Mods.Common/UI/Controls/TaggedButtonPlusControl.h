#pragma once

// A tagged button with one more object that the owning screen sets and
// reads; the button never uses it. A copy keeps both objects, and a clone
// is a button of this class.

#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"

#include <any>
#include <memory>

namespace Veltor::Common {

class TaggedButtonPlusControl : public TaggedButtonControl {
public:
    TaggedButtonPlusControl() = default;
    explicit TaggedButtonPlusControl(std::any tag) : TaggedButtonControl(std::move(tag)) {}
    TaggedButtonPlusControl(const TaggedButtonPlusControl& source) = default;

    std::any Extra;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
