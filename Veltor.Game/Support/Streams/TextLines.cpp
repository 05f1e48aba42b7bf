/*
 * Cuts each piece from StreamLines at its carriage returns and decodes one part per MoveNext.
 * begin() takes the first step itself, so its iterator starts on a line.
 */
#include "Veltor.Game/Support/Streams/TextLines.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor {

void TextLines::Reset() { throw NotSupportedError("A line enumeration cannot be reset."); }

TextLines::Iterator TextLines::begin() {
    if (stepped_) {
        lines_.Restart();
        hasRest_ = false;
        rest_ = {};
    }
    MoveNext();
    return Iterator(this);
}

bool TextLines::MoveNext() {
    stepped_ = true;
    if (!hasRest_) {
        if (!lines_.MoveNext()) {
            current_.clear();
            return false;
        }
        // Only a view, so lines_ advances only once hasRest_ is false.
        rest_ = lines_.Current().Text();
        hasRest_ = true;
    }
    std::size_t cr = rest_.find('\r');
    if (cr == std::string_view::npos) {
        current_ = DecodeUtf8(rest_);
        hasRest_ = false;
        return true;
    }
    current_ = DecodeUtf8(rest_.substr(0, cr));
    // For "a\rb" this step gives "a" and leaves "b" for the next.
    rest_.remove_prefix(cr + 1);
    // A last line that ends in a carriage return has no empty line after it.
    if (rest_.empty() && lines_.CurrentIsUnterminated()) hasRest_ = false;
    return true;
}

} // namespace Veltor
