/*
 * Splits the label text into plain and marked segments and draws them side by side through the
 * base label. The segments come from the segments_ cache, keyed by the text, and each one starts
 * where the measured widths of those before it end.
 */
#include "Veltor.Mods.Common/UI/Displays/MarkupLabelControl.h"

#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"

namespace Veltor::Common {

namespace {

ArgbColor MarkupMarkColourMetric() {
    ArgbColor colour;
    return UiValueTable::TryGet(MarkupLabelControl::MarkColourMetric, colour) ? colour : ArgbColor(0xFFFFD700u);
}

std::vector<MarkupLabelControl::Segment> SplitMarkupOf(const std::string& text) {
    return MarkupLabelControl::SplitMarkedSegments(text);
}

} // namespace

MarkupLabelControl::MarkupLabelControl() : MarkColour(MarkupMarkColourMetric()), segments_(&SplitMarkupOf) {}

MarkupLabelControl::MarkupLabelControl(const MarkupLabelControl& source)
    : TextLabelControl(source), MarkColour(source.MarkColour), segments_(&SplitMarkupOf) {}

std::vector<MarkupLabelControl::Segment> MarkupLabelControl::SplitMarkedSegments(std::string_view text) {
    std::vector<Segment> segments;
    // An empty piece, as between two separators, adds no segment. The last piece puts start at
    // size + 1, which ends the loop, so empty text gives no segments at all.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of(Separators, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty()) {
            const std::size_t open = piece.find('<');
            const std::size_t close = piece.find('>');
            // Looks at the first '<' and the first '>' of what is left. "Buy <two> now" gives "Buy
            // " plain and "two" marked, then goes on with " now", which is plain. In "a<b><c>" the
            // rest after the first mark is "<c>", whose '<' is at index 0, so it stays plain with
            // its brackets. A '>' ahead of the first '<' also makes the whole rest plain.
            if (open != std::string_view::npos && open >= 1 && close != std::string_view::npos && close > open) {
                segments.push_back({std::string(piece.substr(0, open)), false});
                segments.push_back({std::string(piece.substr(open + 1, close - open - 1)), true});
                piece = piece.substr(close + 1);
            } else {
                segments.push_back({std::string(piece), false});
                break;
            }
        }
        start = end + 1;
    }
    return segments;
}

void MarkupLabelControl::DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor colour,
                                       Int2Pair position) {
    // Valid until the cache's next use, which the base's drawing never makes.
    const std::vector<Segment>& segments = segments_.Get(std::string(text));
    int32_t x = 0;
    for (const Segment& segment : segments) {
        TextLabelControl::DrawLabelText(segment.Text, font, segment.Marked ? MarkColour : colour,
                                        Int2Pair(position.X + x, position.Y));
        // Measured with the font that draws, so after a first segment 30 wide the next starts at
        // position.X + 30.
        x += font.Measure(segment.Text).X;
    }
}

const TypeInfo& MarkupLabelControl::StaticType() {
    using T = MarkupLabelControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("MarkupLabelControl")
                                      .Base<TextLabelControl>()
                                      .Field("MarkColour", &T::MarkColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
