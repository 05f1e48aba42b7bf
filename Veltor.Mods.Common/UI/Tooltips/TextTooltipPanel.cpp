/*
 * Builds a header-and-lines tooltip in one pass when the logic is constructed. A line template is
 * copied out of the lines container, the container is emptied, and one clone per text line is
 * added while the container's height serves as the running position. The widest entry and the
 * final height then size the tooltip. Both text callbacks are read once for this layout, so later
 * answers do not resize it.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TextTooltipPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipLines.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Veltor::Common {

TextTooltipPanel::TextTooltipPanel(WidgetNode& tooltip, const TextCallback& text) {
    ContainerWidget& lines = tooltip.GetByIdOrFail<ContainerWidget>(LinesId);
    // Held while the container is emptied: the clones copy it.
    const std::shared_ptr<WidgetNode> lineTemplate = lines.GetByIdOrFail<TextLabelControl>(LineTemplateId).Clone();
    TextLabelControl& header = tooltip.GetByIdOrFail<TextLabelControl>(HeaderId);
    lines.RemoveChildren();
    const LabelFace& lineFont = LabelFonts::Get(TypeCast<TextLabelControl>(lineTemplate.get())->FontName);
    const LabelFace& headerFont = LabelFonts::Get(header.FontName);

    // A missing callback and a callback without an answer are both treated as an empty text.
    const std::optional<std::string> answered = text ? text() : std::nullopt;
    const std::vector<std::string> parts = TooltipLines::Split(answered.value_or(std::string()));
    const std::optional<std::string> headerText = header.TextSource ? header.TextSource() : std::nullopt;
    // Starts from the header's width, so a long header keeps the tooltip wide even when the lines
    // are short.
    int32_t width = headerFont.Measure(headerText.value_or(std::string())).X;
    const int32_t margin = header.Bounds.X;
    // Taken before the loop grows the container; it is added again at the end as space below the
    // lines.
    const int32_t baseHeight = lines.Bounds.Height;

    for (const std::string& line : parts) {
        std::shared_ptr<WidgetNode> clone = lineTemplate->Clone();
        // Compares the exact type, so a class derived from the text label is refused too. This
        // check is what makes the static_cast below valid.
        if (clone == nullptr || &clone->Type() != &TextLabelControl::StaticType())
            throw InvalidCastError(
                fmt::format("The tooltip's line template {} does not copy as a text label.", lineTemplate->Label()));
        auto& label = static_cast<TextLabelControl&>(*clone);
        label.TextSource = [line]() -> std::optional<std::string> { return line; };
        // The container's height is the next free position: starting at 5 with labels 12 high,
        // three lines land at 5, 17 and 29 and leave the height at 41.
        label.Bounds.Y = lines.Bounds.Height;
        label.Bounds.Width = lineFont.Measure(line).X;
        lines.AddChild(clone);
        lines.Bounds.Height += label.Bounds.Height;
        // Counts the label's left offset as well, so indented lines still fit.
        width = std::max(width, label.Bounds.X + label.Bounds.Width);
    }
    tooltip.Bounds.Width = width + 2 * margin;
    // With a base height of 5, a container Y of 20 and a final container height of 41, the tooltip
    // is 66 high.
    tooltip.Bounds.Height = baseHeight + lines.Bounds.Y + lines.Bounds.Height;
}

const TypeInfo& TextTooltipPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextTooltipPanel>("TextTooltipPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::TextArgument}, &TextTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
