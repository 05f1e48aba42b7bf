/*
 * Fits text by trial: a candidate is built from whole grapheme clusters, measured by the callback
 * and kept or shortened. Input is repaired and its written-out line breaks are replaced before it
 * is measured, because both can change the width. The box version wraps first, fits each line
 * again, and then drops lines from the end until the joined text fits the height. The two checked
 * operations report a missing callback as a bad argument before they look at the text, so even an
 * empty text needs one.
 */
#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/GraphemeClusters.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <vector>

namespace Veltor::Common {

namespace {

void RequireBoxMeasure(const TextMeasure& measure) {
    if (!measure) throw ArgumentNullError("measure", "A text cannot be fitted without a measuring callback.");
}

// The unchecked operations meet a missing callback like any null object.
const TextMeasure& UsedBoxMeasure(const TextMeasure& measure) {
    if (!measure) throw NullReferenceError("The measuring callback is not set.");
    return measure;
}

// The search goes on behind the inserted text, so a replacement is not itself replaced. The
// searched text must not be empty, or the loop would not end.
std::string ReplaceAllOf(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsWhiteCluster(std::string_view cluster) {
    std::u32string codePoints;
    // A cluster that cannot be decoded or is empty does not count as white space, so a line break
    // does not swallow it.
    if (!TryDecodeCodePoints(cluster, codePoints) || codePoints.empty()) return false;
    for (char32_t c : codePoints)
        if (!IsUnicodeWhiteSpace(c)) return false;
    return true;
}

// Keeps leading white space: "  ab " becomes "  ab". The length comes from pointer distance, so
// the trimmed view must point into the text; an all-white text returns earlier and needs no such
// distance.
std::string_view TrimBoxLineEnd(std::string_view text) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    if (trimmed.empty()) return {};
    return text.substr(0, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

bool FitsBox(const TextMeasure& measure, std::string_view text, int32_t width, int32_t height) {
    const Int2Pair size = measure(text);
    return size.X <= width && size.Y <= height;
}

// An empty text gives one empty line, and a separator at the end gives an empty last line, so
// joining the lines restores the text exactly.
std::vector<std::string> SplitBoxLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(TextBoxFitting::LineSeparator, start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + TextBoxFitting::LineSeparator.size();
    }
}

std::string JoinBoxLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += TextBoxFitting::LineSeparator;
        joined += lines[i];
    }
    return joined;
}

} // namespace

std::string TextBoxFitting::EllipsizeToWidth(std::string_view text, int32_t width, const TextMeasure& measure) {
    const TextMeasure& measured = UsedBoxMeasure(measure);
    if (measured(Ellipsis).X > width) return {};
    const std::string repaired = DecodeUtf8(text);
    const std::string_view trimmed = TrimBoxLineEnd(repaired);
    const std::vector<std::string_view> clusters = SplitGraphemeClusters(trimmed);
    // Each kept start ends where a cluster ends, so it is whole characters.
    std::string candidate;
    // Tries the longest start first and measures once per step. With 10 pixels for each character
    // and for the ellipsis, "abcd" in a width of 30 is tried at 50 and 40 pixels before "ab" with
    // the ellipsis fits. An all-white text has no clusters and gives the ellipsis alone.
    for (std::size_t kept = clusters.size(); kept > 0; --kept) {
        const std::string_view& last = clusters[kept - 1];
        candidate.assign(trimmed.substr(0, static_cast<std::size_t>(last.data() + last.size() - trimmed.data())));
        candidate += Ellipsis;
        if (measured(candidate).X <= width) return candidate;
    }
    return std::string(Ellipsis);
}

std::string TextBoxFitting::SingleLineTextToWidth(std::string_view text, int32_t width, const TextMeasure& measure) {
    RequireBoxMeasure(measure);
    if (text.empty() || width <= 0) return {};
    std::string line = ReplaceAllOf(DecodeUtf8(text), LineBreakText, NameSuffix);
    // Going byte by byte is fine in UTF-8, where these two values do not occur inside a longer
    // character.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    if (measure(line).X > width) return EllipsizeToWidth(line, width, measure);
    return line;
}

std::string TextBoxFitting::WrapTextToWidth(std::string_view text, int32_t width, const TextMeasure& measure) {
    const TextMeasure& measured = UsedBoxMeasure(measure);
    std::string normalised = ReplaceAllOf(DecodeUtf8(text), LineBreakText, LineSeparator);
    for (char& c : normalised)
        if (c == '\r') c = '\n';

    std::vector<std::string> lines;
    std::string current, trial;
    const auto finishLine = [&] {
        lines.emplace_back(TrimBoxLineEnd(current));
        current.clear();
    };
    for (const std::string& paragraph : SplitBoxLines(normalised)) {
        const std::size_t linesBefore = lines.size();
        current.clear();
        for (std::string_view element : SplitGraphemeClusters(paragraph)) {
            if (!current.empty()) {
                // The whole trial line is measured, so the widths of its characters need not add
                // up. At 10 pixels a character and a width of 30, "abc de" overflows at the space,
                // which is dropped, and gives "abc" and "de"; "abcd" gives "abc" and "d".
                trial.assign(current).append(element);
                if (measured(trial).X <= width) {
                    current.swap(trial);
                    continue;
                }
                finishLine();
                if (IsWhiteCluster(element)) continue;
                if (measured(element).X <= width)
                    current.assign(element);
                else
                    lines.emplace_back(Ellipsis);
                continue;
            }
            if (measured(element).X <= width)
                current.assign(element);
            else if (!IsWhiteCluster(element))
                lines.emplace_back(Ellipsis);
        }
        // A paragraph that gave no line still adds an empty one, which keeps blank lines. One that
        // ended in an ellipsis line has nothing left in current and adds no more.
        if (!current.empty() || lines.size() == linesBefore) finishLine();
    }
    return JoinBoxLines(lines);
}

std::string TextBoxFitting::WrapTextToLines(std::string_view text, int32_t width, int32_t height,
                                            const TextMeasure& measure) {
    RequireBoxMeasure(measure);
    if (text.empty() || width < 1 || height <= 0) return {};
    // Checked up front so that the ellipsis returned at the end is known to fit the box.
    if (!FitsBox(measure, Ellipsis, width, height)) return {};

    const LineFit fit{measure, width};
    std::vector<std::string> lines = SplitBoxLines(WrapTextToWidth(text, width, measure));
    for (std::string& line : lines) line = fit(line);
    std::string joined = JoinBoxLines(lines);
    if (FitsBox(measure, joined, width, height)) return joined;

    // The last line gets an ellipsis even if it is short, to show that text is missing after it.
    // Lines "aa", "bb" and "cc", 20 pixels high each, in a height of 45 lose "cc", and "bb" then
    // ends in the ellipsis, provided that fits the width.
    while (!lines.empty()) {
        lines.back() = EllipsizeToWidth(lines.back(), width, measure);
        joined = JoinBoxLines(lines);
        if (!joined.empty() && FitsBox(measure, joined, width, height)) return joined;
        lines.pop_back();
    }
    return std::string(Ellipsis);
}

} // namespace Veltor::Common
