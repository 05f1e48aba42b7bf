// Bytes as a set of keyed texts (lines "key=value") to the chunk decoder: it
// never raises, a failure always says why, and a decoded text is UTF-8 of at
// most 64 KiB that encodes and decodes to itself.

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Veltor::DiscoveryCodec::KeyedTexts texts;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        texts.Set(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }

    std::string text, error;
    if (Veltor::DiscoveryCodec::TryDecodeChunks(texts, text, error)) {
        Check(error.empty() && Veltor::IsValidUtf8(text) && text.size() <= 65536);
        try {
            std::string again, againError;
            Check(Veltor::DiscoveryCodec::TryDecodeChunks(Veltor::DiscoveryCodec::EncodeChunks(text, 220), again,
                                                          againError));
            Check(again == text);
        } catch (const Veltor::InvalidOperationError&) {
            // more than 64 chunks at the longest chunk length
        }
    } else {
        Check(!error.empty() && text.empty());
    }
    return 0;
}
