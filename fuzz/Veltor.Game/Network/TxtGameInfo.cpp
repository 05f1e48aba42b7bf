// Bytes as a TXT record (entries split at NUL bytes, key and value at the
// first '='): reading the game info never raises, and a refusal gives a
// reason.

#include "Veltor.Game/Network/Discovery/LanGameInfo.h"

#include "FuzzSupport.h"

#include <map>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> txt;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos) txt.emplace(entry.substr(0, equals), entry.substr(equals + 1));
        start = end + 1;
    }
    std::string info, reason;
    if (!Veltor::LanGameInfo::TryParseTxt(txt, info, reason)) Check(!reason.empty());
    return 0;
}
