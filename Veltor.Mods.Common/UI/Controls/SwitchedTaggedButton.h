#pragma once

// A tagged button with a text and two switches that its layout sets and the
// code that owns the button reads; it adds no behaviour of its own.

#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class SwitchedTaggedButton : public TaggedButtonControl {
public:
    static constexpr std::string_view DefaultVariantText = "default";

    SwitchedTaggedButton() = default;
    explicit SwitchedTaggedButton(std::any tag) : TaggedButtonControl(std::move(tag)) {}
    SwitchedTaggedButton(const SwitchedTaggedButton& source) = default;

    std::string VariantText{DefaultVariantText};
    bool FirstSwitch = true;
    bool SecondSwitch = true;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
