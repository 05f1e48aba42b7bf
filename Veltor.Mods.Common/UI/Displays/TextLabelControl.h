#pragma once

// A control that shows one text: by default the localised text of TextKey,
// or whatever a screen's TextSource answers, in a named font of the font
// table, aligned in the control's rectangle, optionally word-wrapped, and
// drawn plain, outlined or with a shadow (the outline wins when both are
// set). Every visible property is a replaceable callback.
//
// The font, the colours, the outline and shadow flags and the outline width
// start from the user-interface values under the metric keys below (the
// text colours are the ones buttons use too).
//
// The default sources read the label's own fields through a small shared
// anchor, so a copy that keeps them (a row cloned from a template) goes on
// showing its source's key and colours; once the source is gone, what it
// last had.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/TextSourceLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class LabelFace;

class TextLabelControl : public WidgetNode, public TextSourceLabel {
public:
    static constexpr std::string_view FontMetric = "LabelFont";
    static constexpr std::string_view TextColourMetric = "LabelTextColour";
    static constexpr std::string_view InactiveColourMetric = "LabelInactiveColour";
    static constexpr std::string_view OutlineMetric = "LabelOutline";
    static constexpr std::string_view ShadowMetric = "LabelShadow";
    static constexpr std::string_view OutlineDarkMetric = "LabelOutlineDark";
    static constexpr std::string_view OutlineLightMetric = "LabelOutlineLight";
    static constexpr std::string_view OutlineWidthMetric = "LabelOutlineWidth";

    // None: nothing is drawn.
    using TextCallback = std::function<std::optional<std::string>()>;
    using ColourCallback = std::function<ArgbColor()>;

    TextLabelControl();
    TextLabelControl(const TextLabelControl& source);
    ~TextLabelControl() override;

    std::optional<std::string> TextKey;
    // 0 left, 1 centred, 2 right; anything else is left.
    int32_t HorizontalAlignment = 0;
    // 0 top, 1 middle, 2 bottom; anything else leaves the text at the
    // render origin.
    int32_t VerticalAlignment = 1;
    std::string FontName;
    ArgbColor TextColour;
    bool OutlineText = false;
    bool ShadowText = false;
    ArgbColor OutlineDarkColour;
    ArgbColor OutlineLightColour;
    int32_t OutlineWidth = 1;
    bool WordWrap = false;
    TextCallback TextSource;
    ColourCallback TextColourSource;
    ColourCallback OutlineDarkSource;
    ColourCallback OutlineLightSource;

    // The rules' text function as the text source; an empty one shows
    // nothing.
    void SetTextSource(TextSourceLabel::TextSource source) override;
    // An empty function keeps the colour as it is.
    void SetColourSource(TextSourceLabel::ColourSource source) override;

    // At least as high as the text (never lower).
    void FitHeightToText();

    // Draws a text already measured and placed.
    virtual void DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor colour, Int2Pair position);

    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Anchor;

private:
    // The text to show, wrapped when asked; none for a null text.
    std::optional<std::string> ShownText(const LabelFace& font) const;

    std::shared_ptr<Anchor> anchor_;
};

} // namespace Veltor::Common
