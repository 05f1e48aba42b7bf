#pragma once

// The logic of a tooltip with a header line and a free text of several
// lines: the text is cut at every line feed (empty lines kept), each line
// becomes one clone of the line template stacked in the lines container,
// and the tooltip is sized around the header and the lines. The layout is
// made once, when the logic is created.
//
// A missing child is the widget's lookup error; a template that does not
// copy as a text label an InvalidCastError; a font the font table lacks
// its KeyNotFoundError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TextTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view LinesId = "LINES";
    static constexpr std::string_view LineTemplateId = "LINE";
    static constexpr std::string_view HeaderId = "HEADER";

    using TextCallback = std::function<std::optional<std::string>()>;

    TextTooltipPanel(WidgetNode& tooltip, const TextCallback& text);
    static std::unique_ptr<TextTooltipPanel> Create(WidgetNode& tooltip, const TextCallback& text) {
        return std::make_unique<TextTooltipPanel>(tooltip, text);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
