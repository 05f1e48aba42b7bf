// Bytes as a width, a height and a text (repaired to UTF-8, so combining
// marks, emoji sequences and line breaks come through) fitted to one line
// and to a box, measured per character (advance 0 to 6, 10 a line): each
// result is valid UTF-8, fits or is the ellipsis or empty, and holds only
// whole characters of the text (a line may break at a space that belongs
// to the cluster of the character before it).

#include "Veltor.Game/Support/Text/GraphemeClusters.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace {

using Veltor::Int2Pair;

Int2Pair BoxFuzzMeasure(std::string_view text) {
    int32_t widest = 0, line = 0, lines = 1;
    for (std::string_view cluster : Veltor::SplitGraphemeClusters(text)) {
        if (cluster == "\n") {
            line = 0;
            ++lines;
            continue;
        }
        line += static_cast<unsigned char>(cluster[0]) % 7;
        widest = std::max(widest, line);
    }
    return {widest, 10 * lines};
}

std::string ReplaceEvery(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool AllCharactersOf(std::string_view line, const std::set<std::string, std::less<>>& characters) {
    for (std::string_view cluster : Veltor::SplitGraphemeClusters(line))
        if (cluster != " " && !characters.contains(cluster)) return false;
    return true;
}

// Every character of every line, the ellipsis at a line's end aside, is a
// character of the text. Dots at a line's end may be the text's own, joined
// to the character before them (after a prepended mark, say): such a line
// holds whole characters as it stands.
bool HoldsWholeCharacters(std::string_view result, const std::set<std::string, std::less<>>& characters) {
    constexpr std::string_view ellipsis = Veltor::Common::TextBoxFitting::Ellipsis;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = result.find('\n', start);
        const std::string_view line =
            result.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!AllCharactersOf(line, characters) &&
            !(line.ends_with(ellipsis) && AllCharactersOf(line.substr(0, line.size() - ellipsis.size()), characters)))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Common::TextBoxFitting;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    const int32_t width = static_cast<int8_t>(in.Byte());
    const int32_t height = static_cast<int8_t>(in.Byte());
    const std::string text = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data) + in.At, size - in.At));
    const Common::TextMeasure measure = BoxFuzzMeasure;
    // The characters of the text as the operations normalise it: on one
    // line, and split into paragraphs.
    std::string normalised = ReplaceEvery(text, TextBoxFitting::LineBreakText, TextBoxFitting::NameSuffix);
    for (char& c : normalised)
        if (c == '\r' || c == '\n') c = ' ';
    std::string paragraphs = ReplaceEvery(text, TextBoxFitting::LineBreakText, "\n");
    std::set<std::string, std::less<>> characters;
    // A space stays a place to break a line even where it joins the
    // character before it into one cluster (after a prepended mark, say):
    // the parts between its spaces count as characters too.
    auto add = [&characters](std::string_view cluster) {
        characters.emplace(cluster);
        if (cluster.find(' ') == std::string_view::npos) return;
        for (std::size_t from = 0; from <= cluster.size();) {
            const std::size_t space = std::min(cluster.find(' ', from), cluster.size());
            if (space > from) characters.emplace(cluster.substr(from, space - from));
            from = space + 1;
        }
    };
    for (std::string_view cluster : SplitGraphemeClusters(normalised)) add(cluster);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= paragraphs.size(); ++i) {
        if (i < paragraphs.size() && paragraphs[i] != '\r' && paragraphs[i] != '\n') continue;
        for (std::string_view cluster : SplitGraphemeClusters(std::string_view(paragraphs).substr(start, i - start)))
            add(cluster);
        start = i + 1;
    }

    const std::string line = TextBoxFitting::SingleLineTextToWidth(text, width, measure);
    Check(IsValidUtf8(line));
    Check(line.find('\n') == std::string::npos);
    Check(line.empty() || line == TextBoxFitting::Ellipsis || measure(line).X <= width);
    Check(HoldsWholeCharacters(line, characters));

    const std::string box = TextBoxFitting::WrapTextToLines(text, width, height, measure);
    Check(IsValidUtf8(box));
    const Int2Pair boxSize = measure(box);
    Check(box.empty() || box == TextBoxFitting::Ellipsis || (boxSize.X <= width && boxSize.Y <= height));
    Check(HoldsWholeCharacters(box, characters));
    return 0;
}
