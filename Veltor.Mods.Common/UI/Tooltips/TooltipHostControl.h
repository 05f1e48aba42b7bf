#pragma once

// The one place of a screen where tooltips appear. A control hands it a
// widget template id and arguments; the host keeps one tooltip at a time,
// builds its widget (as its only child) once the pointer has rested for
// more than ShowDelayMs, places it beside the pointer inside the screen,
// and drops it when its owner hides it by id. While the pointer moves the
// host is hidden, so a shown tooltip comes back when it rests again.
//
// The host never takes pointer events or the hover: a tooltip under the
// pointer must not make the control that asked for it lose the hover.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GraphicsSettings;
}

namespace Veltor::Common {

class TooltipHostControl final : public WidgetNode {
public:
    // The tooltip template's argument that holds the host
    // (TooltipHostControl*).
    static constexpr std::string_view HostArgument = "tooltipHost";
    // The argument under which controls hand their tooltip's text callback
    // (std::function<std::optional<std::string>()>).
    static constexpr std::string_view TextArgument = "tooltipText";

    // The graphics settings of the process (their defaults before there are
    // settings) decide whether distances double.
    TooltipHostControl();

    // Invoked each time the host draws, before the tooltip; the do-nothing
    // callback again whenever a tooltip is hidden.
    std::function<void()> DrawCallback;
    Int2Pair CursorOffset{0, 20};
    // The vertical gap above the pointer of a tooltip moved above it.
    int32_t FlipGap = -5;
    int32_t ShowDelayMs = 200;

    // Replaces the current tooltip (its widget goes at once) with a pending
    // one; the new id.
    int32_t ShowTooltip(std::string templateId, WidgetArgs arguments);
    // Nothing unless the id is the current one; hiding it twice is harmless.
    void HideTooltip(int32_t id);
    void HideCurrent() { HideTooltip(currentId_); }

    int32_t CurrentId() const noexcept { return currentId_; }
    // Null until the widget of the current tooltip is built.
    WidgetNode* TooltipWidget() const noexcept { return tooltip_.get(); }
    const std::optional<std::string>& TemplateId() const noexcept { return templateId_; }
    bool DoublesDistances() const noexcept;

    // The host's visibility: the pointer rested for more than ShowDelayMs
    // (by the user-interface root's clock); builds the pending tooltip's
    // widget when it did.
    bool IsShowing();

    void DrawPassA() override;
    // Where the tooltip's bounds start: beside the pointer, inside the
    // screen once the tooltip is built.
    Int2Pair ChildOrigin() const override;
    bool HitTest(Int2Pair point) const override;
    bool HandleMouse(const PointerInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void CreateTooltipWidget();

    const GraphicsSettings* settings_;
    std::shared_ptr<WidgetNode> tooltip_;
    std::optional<std::string> templateId_;
    std::optional<WidgetArgs> arguments_;
    int32_t nextId_ = 1;
    int32_t currentId_ = 0;
};

} // namespace Veltor::Common
