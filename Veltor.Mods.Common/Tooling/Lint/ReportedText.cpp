#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

namespace Veltor::Common {

std::string ReportedText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() < MaxReportedText ? text.size() : MaxReportedText);
    std::size_t at = 0;
    for (; at < text.size() && shown.size() < MaxReportedText; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7f) continue;
        shown.push_back(static_cast<char>(byte));
    }
    if (at < text.size()) {
        // Do not leave half a UTF-8 sequence at the cut.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xc0) == 0x80) shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xc0) shown.pop_back();
        shown += "...";
    }
    return shown;
}

} // namespace Veltor::Common
