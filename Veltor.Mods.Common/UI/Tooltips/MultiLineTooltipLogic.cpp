/*
 * Lays out a changing text as a stack of cloned labels inside a tooltip. The constructor takes the
 * template and spacing widgets out of the tooltip, works out the side margin and installs a draw
 * callback on the host, but lays out nothing yet. Each draw then reaches State::Update, which asks
 * for the text and rebuilds the children only when it differs from the last one. The callback
 * holds the state weakly, so it does nothing once the logic is gone.
 */
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"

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

#include <utility>
#include <vector>

namespace Veltor::Common {

struct MultiLineTooltipLogic::State {
    TextCallback Text;
    // The tooltip widget owns the logic, which owns this state.
    WidgetNode* TooltipNode = nullptr;
    // Starts empty, so a first text that is empty counts as unchanged: no line is added and the
    // tooltip keeps its size.
    std::string LastText;
    const LabelFace* Font = nullptr;
    // Owning pointers, because the template and the spacing widget are removed from the tooltip's
    // children yet are read at every layout.
    std::shared_ptr<TextLabelControl> Template;
    std::shared_ptr<WidgetNode> Spacing;
    int32_t Margin = 0;

    void Update();
};

namespace {

// The widget of that id below the tooltip, held as its parent holds it;
// its absence is a null reference.
std::shared_ptr<WidgetNode> TooltipChild(WidgetNode& tooltip, std::string_view id) {
    // The lookup gives a plain pointer, so the owning one is searched for among the parent's
    // children. A widget without a parent ends at the same error as a missing one.
    if (WidgetNode* found = tooltip.GetById(id))
        if (std::shared_ptr<WidgetNode> parent = found->Parent())
            for (const std::shared_ptr<WidgetNode>& child : parent->Children())
                if (child.get() == found) return child;
    throw NullReferenceError(fmt::format("The tooltip {} has no widget '{}'.", tooltip.Label(), id));
}

} // namespace

void MultiLineTooltipLogic::State::Update() {
    std::optional<std::string> answered = Text();
    if (!answered) throw NullReferenceError("The tooltip's text callback gave no text.");
    const std::string& text = *answered;
    if (text == LastText) return;
    WidgetNode& tooltip = *TooltipNode;
    const std::vector<std::string> lines = TooltipLines::Split(text);
    const int32_t width = Font->Measure(text).X;
    tooltip.RemoveChildren();
    // Stays null when there are no lines, and the height below is read through it, so the split
    // has to give at least one line.
    const WidgetNode* last = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::shared_ptr<WidgetNode> clone = Template->Clone();
        auto* label = TypeCast<TextLabelControl>(clone.get());
        if (label == nullptr)
            throw InvalidCastError(
                fmt::format("The tooltip's template {} does not copy as a text label.", Template->Label()));
        // With a template Y of 2, a spacing Y of 5 and a spacing height of 18, three lines land at
        // 7, 25 and 43. If the labels are 16 high, the tooltip's height becomes 43 + 16 + 5 = 64.
        label->Bounds.Y = Template->Bounds.Y + Spacing->Bounds.Y + Spacing->Bounds.Height * static_cast<int32_t>(i);
        label->Bounds.Width = width;
        label->TextSource = [line = lines[i]]() -> std::optional<std::string> { return line; };
        tooltip.AddChild(clone);
        last = label;
    }
    tooltip.Bounds.Width = Margin + width;
    tooltip.Bounds.Height = last->Bounds.Y + last->Bounds.Height + Spacing->Bounds.Y;
    // Stored last, so a layout that throws part-way is tried again at the next update.
    LastText = text;
}

MultiLineTooltipLogic::MultiLineTooltipLogic(WidgetNode& tooltip, TooltipHostControl& host, TextCallback text)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.Text = std::move(text);
    if (!s.Text) throw NullReferenceError("A multi-line tooltip needs a text callback.");
    s.TooltipNode = &tooltip;
    std::shared_ptr<WidgetNode> label = TooltipChild(tooltip, LabelId);
    // Shares ownership with the looked-up widget while pointing at it as a text label. A failed
    // cast leaves a null pointer, which the next check catches.
    s.Template = std::shared_ptr<TextLabelControl>(label, TypeCast<TextLabelControl>(label.get()));
    if (s.Template == nullptr)
        throw NullReferenceError(fmt::format("The tooltip's widget '{}' is no text label.", LabelId));
    s.Spacing = TooltipChild(tooltip, SpacingId);
    // Must follow both lookups, which search these children.
    tooltip.RemoveChildren();
    s.Font = &LabelFonts::Get(s.Template->FontName);
    // A template 208 wide in a tooltip 200 wide gives a margin of 8. One 190 wide gives -10, so
    // twice its left offset is used instead: 12 for an X of 6.
    s.Margin = s.Template->Bounds.Width - tooltip.Bounds.Width;
    if (s.Margin < 1) s.Margin = 2 * s.Template->Bounds.X;
    // The host puts its idle callback back when it hides the tooltip.
    const std::weak_ptr<State> weak = state_;
    host.DrawCallback = [weak] {
        // Locking keeps the state alive for the whole update. Holding it strongly in the callback
        // could let it outlive the tooltip its plain pointer refers to.
        if (std::shared_ptr<State> live = weak.lock()) live->Update();
    };
}

std::unique_ptr<MultiLineTooltipLogic> MultiLineTooltipLogic::Create(WidgetNode& tooltip, TooltipHostControl& host,
                                                                     const TextCallback& text) {
    return std::make_unique<MultiLineTooltipLogic>(tooltip, host, text);
}

void MultiLineTooltipLogic::Update() { state_->Update(); }

int32_t MultiLineTooltipLogic::SideMargin() const noexcept { return state_->Margin; }

const TypeInfo& MultiLineTooltipLogic::StaticType() {
    // The argument keys follow the order of Create's parameters: tooltip, host, text.
    static const TypeInfo& info =
        TypeInfo::Describe<MultiLineTooltipLogic>("MultiLineTooltipLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument, TooltipHostControl::TextArgument},
                         &MultiLineTooltipLogic::Create);
    return info;
}

} // namespace Veltor::Common
