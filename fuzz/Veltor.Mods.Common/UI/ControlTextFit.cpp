// Arbitrary text and widths into the controls' word wrap and truncation,
// measured by a face whose advances (0 to 8 pixels per UTF-16 unit) depend
// on the input: both end, a text that fits comes back unchanged, a
// truncation is the text or a start of it (never a split code point of
// well-formed text) with the ellipsis, and a wrap only turns spaces into
// line breaks. The text also goes through the markup label's splitter.

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Displays/MarkupLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ControlTextFitFuzz {

using namespace Veltor;

class SeededFace final : public Common::TextFace {
public:
    explicit SeededFace(uint8_t seed) : seed_(seed) {}
    Int2Pair Measure(std::string_view text) const override {
        int32_t widest = 0, line = 0, lines = 1;
        for (char16_t c : ToUtf16Units(text)) {
            if (c == u'\n') {
                ++lines;
                line = 0;
                continue;
            }
            line += static_cast<int32_t>((static_cast<uint32_t>(c) * (seed_ | 1u) + seed_) % 9u);
            widest = std::max(widest, line);
        }
        return {widest, lines * 10};
    }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }

private:
    uint32_t seed_;
};

} // namespace ControlTextFitFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    if (size < 3) return 0;
    const int32_t width = static_cast<int16_t>(data[0] | (data[1] << 8));
    const ControlTextFitFuzz::SeededFace face(data[2]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, std::min<size_t>(size - 3, 2048));
    const bool wellFormed = IsValidUtf8(text);
    const bool fits = face.Measure(text).X <= width;

    const std::string cut = Common::TruncateTextToWidth(text, width, face);
    if (fits) Check(cut == text);
    if (cut != text) {
        Check(cut.size() >= Common::TruncationEllipsis.size());
        const std::string_view kept = std::string_view(cut).substr(0, cut.size() - Common::TruncationEllipsis.size());
        Check(std::string_view(cut).substr(kept.size()) == Common::TruncationEllipsis);
        Check(text.substr(0, kept.size()) == kept);
        if (wellFormed) Check(IsValidUtf8(cut));
    }

    const std::string wrapped = Common::WrapTextToWidth(text, width, face);
    if (fits) Check(wrapped == text);
    Check(wrapped.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        Check(wrapped[i] == text[i] || (text[i] == ' ' && wrapped[i] == '\n'));

    std::size_t segmentBytes = 0;
    for (const Common::MarkupLabelControl::Segment& segment : Common::MarkupLabelControl::SplitMarkedSegments(text))
        segmentBytes += segment.Text.size();
    Check(segmentBytes <= text.size());
    return 0;
}
