#pragma once

// A label whose text may mark passages between '<' and '>': they are drawn
// in MarkColour, the rest in the label's colour, all on one line. A '<' at
// the very start of a piece, or one without a '>' after it, is plain text.
// The text is first split at the separator characters, which are dropped.

#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class MarkupLabelControl final : public TextLabelControl {
public:
    static constexpr std::string_view MarkColourMetric = "LabelMarkColour";
    static constexpr std::string_view Separators = "\t\r";

    struct Segment {
        std::string Text;
        bool Marked = false;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    MarkupLabelControl();
    MarkupLabelControl(const MarkupLabelControl& source);

    ArgbColor MarkColour;

    static std::vector<Segment> SplitMarkedSegments(std::string_view text);

    void DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor colour, Int2Pair position) override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    LastResultCache<std::string, std::vector<Segment>> segments_;
};

} // namespace Veltor::Common
