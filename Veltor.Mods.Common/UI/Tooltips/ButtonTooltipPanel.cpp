/*
 * Fills a button's tooltip and sizes it to the content, all within the constructor. The texts are
 * read from the button once and captured by value in the labels' sources, so later changes on the
 * button do not reach this tooltip. Width is settled in stages, by the text, then the hotkey, then
 * the widest description line, each stage building on the one before.
 */
#include "Veltor.Mods.Common/UI/Tooltips/ButtonTooltipPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipLines.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

ButtonTooltipPanel::ButtonTooltipPanel(WidgetNode& tooltip, ClickableControl& button) {
    TextLabelControl& label = tooltip.GetByIdOrFail<TextLabelControl>(LabelId);
    const LabelFace& labelFont = LabelFonts::Get(label.FontName);
    const std::string text = button.HintTextSource ? button.HintTextSource().value_or(std::string()) : std::string();
    const int32_t textWidth = labelFont.Measure(text).X;
    label.Bounds.Width = textWidth;
    label.TextSource = [text]() -> std::optional<std::string> { return text; };
    // The label's X serves as the margin on both sides: X 5 and a text 40 wide give 50.
    tooltip.Bounds.Width = textWidth + 2 * label.Bounds.X;

    const KeyChord key = button.ShortcutBinding.GetValue();
    if (key.IsValid()) {
        TextLabelControl& hotkey = tooltip.GetByIdOrFail<TextLabelControl>(HotkeyId);
        const std::string hotkeyText = fmt::format("{}{}{}", HotkeyPrefix, KeyChordDisplayText(key), HotkeySuffix);
        hotkey.Visible = true;
        hotkey.IsVisible = [] { return true; };
        hotkey.TextSource = [hotkeyText]() -> std::optional<std::string> { return hotkeyText; };
        // The hotkey starts where the tooltip would have ended. Continuing the example, it sits at
        // X 50, and a hotkey text 20 wide makes the tooltip 50 + 5 + 20 = 75.
        hotkey.Bounds.X = textWidth + 2 * label.Bounds.X;
        tooltip.Bounds.Width =
            hotkey.Bounds.X + label.Bounds.X + LabelFonts::Get(hotkey.FontName).Measure(hotkeyText).X;
    }

    const std::optional<std::string> description =
        button.HintDetailSource ? button.HintDetailSource() : std::optional<std::string>();
    if (!description || description->empty()) return;
    TextLabelControl& lineTemplate = tooltip.GetByIdOrFail<TextLabelControl>(DescriptionId);
    // Kept alive while it leaves the tree: every line copies it.
    const std::shared_ptr<WidgetNode> held = lineTemplate.shared_from_this();
    const LabelFace& lineFont = LabelFonts::Get(lineTemplate.FontName);
    // The template leaves the tree so that only its copies show; its bounds are still read below.
    if (std::shared_ptr<WidgetNode> parent = lineTemplate.Parent()) parent->RemoveChild(&lineTemplate);
    const std::vector<std::string> lines = TooltipLines::Split(*description);
    int32_t widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::shared_ptr<WidgetNode> clone = lineTemplate.Clone();
        // The exact type is compared because the static_cast below does no check of its own.
        if (clone == nullptr || &clone->Type() != &TextLabelControl::StaticType())
            throw InvalidCastError(
                fmt::format("The tooltip's line template {} does not copy as a text label.", lineTemplate.Label()));
        auto& line = static_cast<TextLabelControl&>(*clone);
        line.TextSource = [text = lines[i]]() -> std::optional<std::string> { return text; };
        // With the template at Y 30 and 20 high, the third line (i = 2) lands at 70.
        line.Bounds.Y = lineTemplate.Bounds.Y + static_cast<int32_t>(i) * lineTemplate.Bounds.Height;
        tooltip.AddChild(clone);
        widest = std::max(widest, lineFont.Measure(lines[i]).X);
    }
    // The description can widen the tooltip but not narrow it below the text and hotkey.
    tooltip.Bounds.Width = std::max(tooltip.Bounds.Width, widest + 2 * lineTemplate.Bounds.X);
    tooltip.Bounds.Height += static_cast<int32_t>(lines.size()) * lineTemplate.Bounds.Height + lineTemplate.Bounds.X;
}

std::unique_ptr<ButtonTooltipPanel> ButtonTooltipPanel::Create(WidgetNode& tooltip, ClickableControl* const& button) {
    // Checked here because the constructor takes a reference, which cannot express a missing
    // button.
    if (button == nullptr) throw ArgumentNullError("button");
    return std::make_unique<ButtonTooltipPanel>(tooltip, *button);
}

const TypeInfo& ButtonTooltipPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ButtonTooltipPanel>("ButtonTooltipPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ClickableControl::ControlArgument}, &ButtonTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
