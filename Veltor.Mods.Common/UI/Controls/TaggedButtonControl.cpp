/*
 * Hands the button's tag to its tooltip when the pointer enters, and describes the class as a
 * creatable type.
 */
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"

#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common {

TaggedButtonControl::TaggedButtonControl(std::any tag) : tag_(std::move(tag)) {}

void TaggedButtonControl::MouseEntered() {
    // The order matters: the source is tested for being empty before it is called, as calling an
    // empty std::function throws.
    if (!TooltipHostWidgetId || !HintTextSource || !HintTextSource()) return;
    WidgetArgs arguments = TooltipArguments();
    arguments.Set(std::string(TagArgument), tag_);
    TooltipHost().ShowTooltip(TooltipLayoutId, std::move(arguments));
}

const TypeInfo& TaggedButtonControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TaggedButtonControl>("TaggedButtonControl").Base<ClickableControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
