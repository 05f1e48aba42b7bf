#pragma once

// A label with a tooltip that carries one object, its tag, into the
// tooltip's arguments beside the hint text (see TaggedButtonControl). A
// copy keeps the same tag.

#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"

#include <any>
#include <memory>

namespace Veltor::Common {

class TaggedHintLabelControl : public HintLabelControl {
public:
    TaggedHintLabelControl() = default;
    explicit TaggedHintLabelControl(std::any tag);
    TaggedHintLabelControl(const TaggedHintLabelControl& source) = default;

    const std::any& Tag() const noexcept { return tag_; }

    // Nothing without a host id and a tooltip template; otherwise the hint
    // text and the tag (TaggedButtonControl::TagArgument) go to the host.
    void MouseEntered() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::any tag_;
};

} // namespace Veltor::Common
