/*
 * Expands a file-name template in one pass from left to right, copying plain text, undoing doubled
 * braces and putting the number in for each placeholder. Anything else ends in a FormatError, so
 * no partial name is returned.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/SequenceNameTemplate.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

namespace SequenceNameTemplateDetail {

constexpr int32_t MaxPaddedDigits = 32;

// The position counts from 0 and, for a bad placeholder, is that of its opening brace. The braces
// are doubled in the message because fmt reads them as escapes too.
[[noreturn]] void ThrowBadTemplate(std::string_view text, std::size_t at) {
    throw FormatError(fmt::format("The name template '{}' has something other than {{0}}, {{0:Dn}}, {{{{ or }}}} at "
                                  "position {}.",
                                  text, at));
}

} // namespace SequenceNameTemplateDetail

std::string FormatSequenceNameTemplate(std::string_view text, int32_t number) {
    using namespace SequenceNameTemplateDetail;
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '}') {
            if (at + 1 >= text.size() || text[at + 1] != '}') ThrowBadTemplate(text, at);
            result += '}';
            at += 2;
            continue;
        }
        if (c != '{') {
            result += c;
            ++at;
            continue;
        }
        // The escape has to be tested before the search for a closing brace, or "{{" would be
        // taken for a placeholder.
        if (at + 1 < text.size() && text[at + 1] == '{') {
            result += '{';
            at += 2;
            continue;
        }
        const std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) ThrowBadTemplate(text, at);
        const std::string_view inner = text.substr(at + 1, close - at - 1);
        // Width 0 means no padding. "{0:D2}" has the inner text "0:D2", giving width 2, so 7
        // becomes "07" while 123 stays "123".
        int32_t width = 0;
        if (inner != "0") {
            // "0:D" and one or two digits.
            if (inner.size() < 4 || inner.size() > 5 || !inner.starts_with("0:D")) ThrowBadTemplate(text, at);
            for (const char digit : inner.substr(3)) {
                if (digit < '0' || digit > '9') ThrowBadTemplate(text, at);
                width = width * 10 + (digit - '0');
            }
            if (width < 1 || width > MaxPaddedDigits) ThrowBadTemplate(text, at);
        }
        result += fmt::format("{:0{}}", number, width);
        at = close + 1;
    }
    return result;
}

} // namespace Veltor::Tesk
