#pragma once

// The store's one UTF-8 form: no byte-order mark, nothing replaced. Texts
// are UTF-8 already, so encoding is a check that the text is well-formed
// (the counterpart of refusing an unpaired surrogate), and decoding refuses
// bytes that are not UTF-8 instead of substituting U+FFFD.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

struct StrictUtf8 {
    // The text's bytes; ArgumentError (naming paramName) when it is not
    // well-formed UTF-8.
    static std::span<const uint8_t> Encode(std::string_view text, std::string_view paramName = "text");
    // The number of bytes Encode gives.
    static int64_t ByteCount(std::string_view text, std::string_view paramName = "text");
    // The bytes as text; InvalidDataError when they are not well-formed UTF-8.
    static std::string Decode(std::span<const uint8_t> bytes);
    // The same check, the bytes seen as text in place.
    static std::string_view Check(std::span<const uint8_t> bytes);
};

} // namespace Veltor::Yarv2
