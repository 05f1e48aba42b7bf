#include "Veltor.Mods.Common/UI/Displays/TaggedHintLabelControl.h"

#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common {

TaggedHintLabelControl::TaggedHintLabelControl(std::any tag) : tag_(std::move(tag)) {}

void TaggedHintLabelControl::MouseEntered() {
    if (!TooltipHostWidgetId || !TooltipLayoutId) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    arguments.Set(std::string(TooltipHostControl::TextArgument), HintTextSource);
    arguments.Set(std::string(TaggedButtonControl::TagArgument), tag_);
    host.ShowTooltip(*TooltipLayoutId, std::move(arguments));
}

const TypeInfo& TaggedHintLabelControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TaggedHintLabelControl>("TaggedHintLabelControl").Base<HintLabelControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
