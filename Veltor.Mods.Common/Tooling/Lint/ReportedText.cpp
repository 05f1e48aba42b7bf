/*
 * Copies the text byte by byte without ASCII control characters, then repairs the end and adds an
 * ellipsis if input was left over.
 */
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

namespace Veltor::Common {

std::string ReportedText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() < MaxReportedText ? text.size() : MaxReportedText);
    std::size_t at = 0;
    // Only kept bytes count towards the limit; removed ones do not.
    for (; at < text.size() && shown.size() < MaxReportedText; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7f) continue;
        shown.push_back(static_cast<char>(byte));
    }
    if (at < text.size()) {
        // Do not leave half a UTF-8 sequence at the cut.
        std::size_t start = shown.size();
        // Steps back over continuation bytes to the lead byte. With 159 letters then a two-byte
        // character, only its lead fits: 1 < 2, so the text shrinks to 159 before the dots.
        while (start > 0 && shown.size() - start < 4 && (static_cast<unsigned char>(shown[start - 1]) & 0xc0) == 0x80)
            --start;
        if (start > 0) {
            const auto lead = static_cast<unsigned char>(shown[start - 1]);
            const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
            if (shown.size() - (start - 1) < length) shown.resize(start - 1);
        }
        shown += "...";
    }
    return shown;
}

} // namespace Veltor::Common
