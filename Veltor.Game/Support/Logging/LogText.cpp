/*
 * Turns arbitrary bytes into UTF-8 text without raw control characters, shortened when too long.
 * EscapeForLog walks the input piece by piece: LoggedSequenceLength tells how many bytes form an
 * acceptable character, and EscapeByte spells out the rest.
 */
#include "Veltor.Game/Support/Logging/LogText.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The length of the well-formed UTF-8 sequence at the start of the text, or
// 0 when it is not one.
std::size_t LoggedSequenceLength(std::string_view text) noexcept {
    // Read unchecked, so the text must not be empty; the loop in EscapeForLog ensures that.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so the later overlong test needs just lengths
    // 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    // C1 controls are as invisible as C0 ones.
    if (codePoint >= 0x80 && codePoint <= 0x9F) return 0;
    return length;
}

std::string EscapeByte(unsigned char byte) {
    switch (byte) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    // Doubled so that a backslash in the input cannot be mistaken for the start of an escape.
    case '\\': return "\\\\";
    default: return fmt::format("\\x{:02X}", byte);
    }
}

} // namespace

std::string EscapeForLog(std::string_view text, std::size_t maxLength) {
    constexpr std::string_view Ellipsis = "...";
    std::string result;
    // Where the escaped text may be cut: the ends of its pieces that leave
    // room for the ellipsis.
    std::size_t cut = 0;
    const std::size_t cutRoom = maxLength > Ellipsis.size() ? maxLength - Ellipsis.size() : 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::size_t length = LoggedSequenceLength(text.substr(at));
        if (length == 0) {
            result += EscapeByte(byte);
            // Only the lead byte is consumed and the next one is examined afresh: C2 85 becomes
            // \xC2\x85.
            length = 1;
        } else if (length == 1 && (byte < 0x20 || byte == 0x7F || byte == '\\')) {
            result += EscapeByte(byte);
        } else {
            result.append(text.substr(at, length));
        }
        at += length;
        // With a maxLength of 10, cutRoom is 7: a piece ending at 8 leaves the cut where it was,
        // yet stays if the text ends within 10.
        if (result.size() <= cutRoom) cut = result.size();
        if (result.size() > maxLength) {
            result.resize(cut);
            result += Ellipsis;
            return result;
        }
    }
    return result;
}

} // namespace Veltor
