/*
 * Builds the predicates, handlers and small measurements that layouts and popups pass around as
 * function objects. The closing handlers hold the popup weakly and share one removal step that
 * runs before their actions. The two text-width methods share one measuring helper, which reads
 * the label's text source at the time of the call.
 */
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <utility>

namespace Veltor::Common {

namespace {

int32_t LabelTextWidth(const TextLabelControl& label) {
    std::optional<std::string> text = label.TextSource ? label.TextSource() : std::nullopt;
    return LabelFonts::Get(label.FontName).Measure(text.value_or(std::string())).X;
}

void RemoveFromParent(const std::weak_ptr<WidgetNode>& weak) {
    // The locked pointer keeps the widget alive until RemoveChild has returned, even if the parent
    // held the last other reference.
    const std::shared_ptr<WidgetNode> widget = weak.lock();
    if (widget == nullptr) return;
    if (const std::shared_ptr<WidgetNode> parent = widget->Parent()) parent->RemoveChild(widget.get());
}

} // namespace

WidgetPredicate LayoutCallbacks::IdIs(std::string id) {
    // A widget without an identifier never matches, not even an empty id.
    return [id = std::move(id)](const WidgetNode* widget) {
        return widget != nullptr && widget->Id.has_value() && *widget->Id == id;
    };
}

const WidgetPredicate& LayoutCallbacks::IsPresent() {
    static const WidgetPredicate predicate = [](const WidgetNode* widget) { return widget != nullptr; };
    return predicate;
}

const WidgetPredicate& LayoutCallbacks::IsShownNow() {
    static const WidgetPredicate predicate = [](const WidgetNode* widget) {
        return widget != nullptr && widget->IsShown();
    };
    return predicate;
}

int32_t LayoutCallbacks::VisibleTextWidth(const TextLabelControl* label) {
    // The predicate also rejects null, which makes the dereference below valid.
    if (!IsShownNow()(label)) return 0;
    return LabelTextWidth(*label);
}

std::function<void()> LayoutCallbacks::CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void()> action) {
    // A popup that is already gone or has no parent skips the removal, but the action still runs.
    // An empty action is skipped.
    return [widget = std::move(widget), action = std::move(action)] {
        RemoveFromParent(widget);
        if (action) action();
    };
}

std::function<void()> LayoutCallbacks::CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void(bool)> action,
                                                   bool value) {
    return [widget = std::move(widget), action = std::move(action), value] {
        RemoveFromParent(widget);
        if (action) action(value);
    };
}

std::function<void()> LayoutCallbacks::CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void()> first,
                                                   std::function<void()> second) {
    return [widget = std::move(widget), first = std::move(first), second = std::move(second)] {
        RemoveFromParent(widget);
        if (first) first();
        if (second) second();
    };
}

LayoutCallbacks::Toggle LayoutCallbacks::MakeToggle(bool initial) {
    // Both callbacks and their copies share this one value, so an inversion through one shows in
    // the other. It lives as long as any of them.
    auto value = std::make_shared<bool>(initial);
    return {[value] { return *value; }, [value] { *value = !*value; }};
}

ArgbColor LayoutCallbacks::StatusColour(int32_t level) noexcept {
    switch (level) {
    case 0: return ArgbColor(0xFF32CD32u);
    case 1: return ArgbColor(0xFFFFA500u);
    case 2: return ArgbColor(0xFFFF0000u);
    default: return ArgbColor(0xFF808080u);
    }
}

void LayoutCallbacks::FitWidthToText(WidgetNode& widget, const TextLabelControl& label, int32_t spacing) {
    if (!widget.IsShown()) return;
    // With a label X of 10, a spacing of 8 and a text 50 wide, the width becomes 68. A hidden
    // widget keeps its old width.
    widget.Bounds.Width = label.Bounds.X + spacing + LabelTextWidth(label);
}

} // namespace Veltor::Common
