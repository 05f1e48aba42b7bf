/*
 * Every conversion here rests on one IsValidUtf8 test, and the bytes themselves are never changed.
 * Encode and Check hand back views into the caller's memory, which must outlive them, while Decode
 * makes an owned copy.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Yarv2 {

std::span<const uint8_t> StrictUtf8::Encode(std::string_view text, std::string_view paramName) {
    if (!IsValidUtf8(text)) throw ArgumentError("The text is not well-formed UTF-8.", std::string(paramName));
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

int64_t StrictUtf8::ByteCount(std::string_view text, std::string_view paramName) {
    return static_cast<int64_t>(Encode(text, paramName).size());
}

// Bad stored bytes raise InvalidDataError, unlike Encode, which blames the caller's argument.
std::string_view StrictUtf8::Check(std::span<const uint8_t> bytes) {
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!IsValidUtf8(view)) throw InvalidDataError("The stored text is not well-formed UTF-8.");
    return view;
}

std::string StrictUtf8::Decode(std::span<const uint8_t> bytes) { return std::string(Check(bytes)); }

} // namespace Veltor::Yarv2
