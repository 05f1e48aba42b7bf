#pragma once

// Free text made to fit a fixed area: one line shortened with an ellipsis,
// or lines wrapped to a width and cut to a height. Fonts are unknown here:
// the caller passes a measuring callback that answers the drawn size of a
// text (lines separated by line feeds) in its font. Texts are handled as
// user-perceived characters (grapheme clusters), so no cut or break splits a
// character made of several code points; ill-formed input is repaired
// first, so every result is valid UTF-8.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Veltor::Common {

// (text) -> its drawn (width, height) in pixels.
using TextMeasure = std::function<Int2Pair(std::string_view)>;

class TextBoxFitting {
public:
    TextBoxFitting() = delete;

    static constexpr std::string_view Ellipsis = TruncationEllipsis;
    // Joins wrapped lines; results are split again at it.
    static constexpr std::string_view LineSeparator = "\n";
    // The line break that content texts write out as two characters.
    static constexpr std::string_view LineBreakText = "\\n";
    // What a one-line text shows in place of LineBreakText; the chat's name
    // completion ends a completed name with the same text.
    static constexpr std::string_view NameSuffix = ": ";

    // The text on one line (LineBreakText becomes NameSuffix, carriage
    // returns and line feeds spaces), ellipsized when wider than width.
    // The empty text for an empty text or a width <= 0; ArgumentNullError
    // "measure" without a callback.
    static std::string SingleLineTextToWidth(std::string_view text, int32_t width, const TextMeasure& measure);
    // The text wrapped to width and cut to height, the last kept line
    // ellipsized; the empty text for an empty text, a width < 1, a height
    // <= 0 or a box too small for the ellipsis. ArgumentNullError "measure"
    // without a callback.
    static std::string WrapTextToLines(std::string_view text, int32_t width, int32_t height,
                                       const TextMeasure& measure);
    // The text broken into lines of at most width between any two
    // characters, white space at the breaks dropped; each paragraph gives at
    // least one line, and a character wider than width a line of Ellipsis.
    static std::string WrapTextToWidth(std::string_view text, int32_t width, const TextMeasure& measure);
    // The longest start of the text (trailing white space removed) that fits
    // width with Ellipsis after it, always followed by Ellipsis; the empty
    // text when Ellipsis alone is wider.
    static std::string EllipsizeToWidth(std::string_view text, int32_t width, const TextMeasure& measure);

    // The wrapper's per-line step: a line fitted to the captured width.
    struct LineFit {
        TextMeasure Measure;
        int32_t Width = 0;
        std::string operator()(std::string_view line) const { return SingleLineTextToWidth(line, Width, Measure); }
    };
};

} // namespace Veltor::Common
