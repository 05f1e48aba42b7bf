#pragma once

// The layout logic of a tagged control's tooltip: it fills the tooltip's
// labels from the tagged record and sizes the tooltip to them. The tooltip
// is as wide as the record's name plus the name label's left offset on
// each side; each detail text present shows in its label, cut to that
// width, and adds the label's height to the tooltip's, moving the labels
// below it down by as much; the fourth line shows when the record asks.
// Labels whose part is absent stay hidden.
//
// Content attaches it to the tooltip template (Logic: TagTooltipLayout);
// the tooltip host hands the tagged control's tag over as the template's
// "tag" argument.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

// What the tooltip shows of a tagged object.
struct TagTooltipRecord {
    std::string Name;
    std::optional<std::string> FirstDetail;
    std::optional<std::string> SecondDetail;
    bool ShowFourthLine = false;
};

class TagTooltipLayout final : public WidgetLogic {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view FirstDetailLabelId = "DETAIL_FIRST";
    static constexpr std::string_view SecondDetailLabelId = "DETAIL_SECOND";
    // Optional.
    static constexpr std::string_view FourthLineLabelId = "DETAIL_LINE";

    // NullReferenceError naming a missing name or detail label; the font
    // table's KeyNotFoundError for a label's unknown font.
    TagTooltipLayout(WidgetNode& tooltip, const TagTooltipRecord& record);

    static std::unique_ptr<TagTooltipLayout> Create(WidgetNode& tooltip, const TagTooltipRecord& tag) {
        return std::make_unique<TagTooltipLayout>(tooltip, tag);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
