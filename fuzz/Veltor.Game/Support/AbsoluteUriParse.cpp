// Bytes to the URI reader: nothing may crash, the only failure is a
// FormatError, TryParse agrees with Parse, and what is read is usable (a port
// of -1 or 1..65535 digits, a host without white space or brackets).

#include "Veltor.Game/Support/Text/AbsoluteUri.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool parsed = false;
    try {
        Veltor::AbsoluteUri uri = Veltor::AbsoluteUri::Parse(text);
        parsed = true;
        if (uri.Port < -1 || uri.Port > 65535 || uri.Scheme.empty()) std::abort();
        for (char c : uri.Host)
            if (static_cast<unsigned char>(c) <= 0x20 || c == '[' || c == ']' || c == '/') std::abort();
    } catch (const Veltor::FormatError&) {
    }
    if (Veltor::AbsoluteUri::TryParse(text).has_value() != parsed) std::abort();
    return 0;
}
