#pragma once

// The logic of a tooltip whose text may have several lines: the tooltip
// widget holds a template label and a spacing widget (whose Y is the
// margin above the first line and below the last, and whose height is the
// line step); each time the host draws, a changed text is laid out again
// as one clone of the template per line, every clone as wide as the whole
// text, and the tooltip is sized around them. An unchanged text costs one
// call of the text callback and one comparison.
//
// Created by the panel loader for the tooltip widget, with the host that
// loaded it and the caller's text callback. A missing label or spacing
// widget is a NullReferenceError, a label font the font table lacks its
// KeyNotFoundError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class LabelFace;
class TextLabelControl;
class TooltipHostControl;

class MultiLineTooltipLogic final : public WidgetLogic {
public:
    // The template label (the label id the button strip shares) and the
    // spacing widget.
    static constexpr std::string_view LabelId = "LABEL";
    static constexpr std::string_view SpacingId = "LINE_HEIGHT";

    using TextCallback = std::function<std::optional<std::string>()>;

    MultiLineTooltipLogic(WidgetNode& tooltip, TooltipHostControl& host, TextCallback text);
    static std::unique_ptr<MultiLineTooltipLogic> Create(WidgetNode& tooltip, TooltipHostControl& host,
                                                         const TextCallback& text);

    // What the host runs while the tooltip shows.
    void Update();

    int32_t SideMargin() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The update's state, held by the host's callback.
    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
