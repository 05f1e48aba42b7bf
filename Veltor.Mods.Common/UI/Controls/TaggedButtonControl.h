#pragma once

// A button that carries one object, its tag, from whoever made it into the
// arguments of its tooltip, so that the tooltip's layout can show facts
// about the tagged object (TagTooltipLayout). A copy keeps the same tag.

#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <any>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class TaggedButtonControl : public ClickableControl {
public:
    // The tooltip argument of the tag (whatever the tag holds).
    static constexpr std::string_view TagArgument = "tag";

    // Without a tag (a button a layout made); screens make theirs with one.
    TaggedButtonControl() = default;
    explicit TaggedButtonControl(std::any tag);
    TaggedButtonControl(const TaggedButtonControl& source) = default;

    const std::any& Tag() const noexcept { return tag_; }

    // Shows the tooltip with the tag beside the button's three arguments,
    // when there is a host id and the hint text source answers a text.
    void MouseEntered() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::any tag_;
};

} // namespace Veltor::Common
