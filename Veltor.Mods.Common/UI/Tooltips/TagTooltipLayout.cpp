/*
 * Fills and sizes a tag tooltip once, while the logic is constructed. The name sets the width
 * first, since the details are cut to fit it; then the lines below the name are hidden, and each
 * part that is present is revealed from top to bottom, growing the tooltip as it goes. The text
 * callbacks hold their own copies, so the record need not outlive the constructor, and later
 * changes to it do not show.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TagTooltipLayout.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

namespace {

const std::function<bool()>& TagLabelShown() {
    static const std::function<bool()> shown = [] { return true; };
    return shown;
}

const std::function<bool()>& TagLabelHidden() {
    static const std::function<bool()> hidden = [] { return false; };
    return hidden;
}

TextLabelControl& RequireTagLabel(WidgetNode& tooltip, std::string_view id) {
    TextLabelControl* label = tooltip.GetById<TextLabelControl>(id);
    if (label == nullptr)
        throw NullReferenceError(fmt::format("The tag tooltip {} has no label '{}'.", tooltip.Label(), id));
    return *label;
}

} // namespace

TagTooltipLayout::TagTooltipLayout(WidgetNode& tooltip, const TagTooltipRecord& record) {
    TextLabelControl& name = RequireTagLabel(tooltip, NameLabelId);
    const int32_t nameWidth = LabelFonts::Get(name.FontName).Measure(record.Name).X;
    // A name 90 wide with a left offset of 7 gives a width of 104. Long details never widen it.
    tooltip.Bounds.Width = nameWidth + 2 * name.Bounds.X;
    name.TextSource = [text = record.Name]() -> std::optional<std::string> { return text; };

    TextLabelControl* fourth = tooltip.GetById<TextLabelControl>(FourthLineLabelId);
    // Listed from top to bottom, because revealing a line moves the entries after it. The last
    // entry may be null; a missing detail label throws here.
    std::vector<TextLabelControl*> lines = {&RequireTagLabel(tooltip, FirstDetailLabelId),
                                            &RequireTagLabel(tooltip, SecondDetailLabelId), fourth};
    // Each part shown pushes the lines below it down by its height.
    auto show = [&](std::size_t index) {
        TextLabelControl& label = *lines[index];
        label.IsVisible = TagLabelShown();
        tooltip.Bounds.Height += label.Bounds.Height;
        // If the first detail is 14 high, the two lines after it move down by 14. When the second
        // detail is absent it adds nothing, so the fourth line closes the gap.
        for (std::size_t later = index + 1; later < lines.size(); ++later)
            if (lines[later] != nullptr) lines[later]->Bounds.Y += label.Bounds.Height;
    };
    // Has to run before the first reveal, or it would hide lines already shown.
    for (TextLabelControl* label : lines)
        if (label != nullptr) label->IsVisible = TagLabelHidden();

    const std::optional<std::string>* details[] = {&record.FirstDetail, &record.SecondDetail};
    for (std::size_t i = 0; i < 2; ++i) {
        // Tests for presence and not for content: a detail that is an empty string still takes up
        // its label's height.
        if (!*details[i]) continue;
        TextLabelControl& label = *lines[i];
        // The label's left offset is kept free on both sides: a tooltip 104 wide and an offset of
        // 10 leave 84 for the text.
        const int32_t width = tooltip.Bounds.Width - 2 * label.Bounds.X;
        std::string cut = TruncateTextToWidth(**details[i], width, LabelFonts::Get(label.FontName));
        label.TextSource = [cut = std::move(cut)]() -> std::optional<std::string> { return cut; };
        show(i);
    }
    // Only visibility and position change here; the label keeps the text it already had.
    if (record.ShowFourthLine && fourth != nullptr) show(2);
}

const TypeInfo& TagTooltipLayout::StaticType() {
    // Content names logic by the class name without its "Logic" ending.
    static const TypeInfo& info =
        TypeInfo::Describe<TagTooltipLayout>("TagTooltipLayoutLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TaggedButtonControl::TagArgument}, &TagTooltipLayout::Create);
    return info;
}

} // namespace Veltor::Common
