#pragma once

// Base64 in the standard alphabet with padding, as keys, signatures and
// encrypted texts travel.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Decodes base64 text; spaces, tabs and line breaks anywhere are ignored.
// FormatError when the rest is not whole groups of four characters of the
// alphabet with at most two '=' of padding at the end.
std::vector<uint8_t> Base64Decode(std::string_view text);

} // namespace Veltor
