#pragma once

// The store's orders of texts and its digest text test. None raises.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// -1, 0 or 1 by UTF-16 code units (the order name lists are kept in): above
// U+FFFF this differs from code point order, as surrogates sort below
// U+E000..U+FFFF.
int CompareOrdinal(std::string_view a, std::string_view b);
// The first eight bytes of a text as one big-endian word, zero-padded: a
// pad sorts as the end of the shorter text does, so two texts whose words
// differ are ordered by their words alone.
inline uint64_t EncodedOrderPrefix(std::string_view text) noexcept {
    const std::size_t n = text.size();
    if (n >= 8) {
        uint64_t word;
        std::memcpy(&word, text.data(), 8);
        return std::endian::native == std::endian::big ? word : __builtin_bswap64(word);
    }
    if (n >= 4) {
        // Two words of four bytes that overlap; the shared bytes land on the same place.
        uint32_t first, last;
        std::memcpy(&first, text.data(), 4);
        std::memcpy(&last, text.data() + n - 4, 4);
        if constexpr (std::endian::native != std::endian::big) {
            first = __builtin_bswap32(first);
            last = __builtin_bswap32(last);
        }
        return static_cast<uint64_t>(first) << 32 | static_cast<uint64_t>(last) << (64 - 8 * n);
    }
    uint64_t word = 0;
    for (std::size_t i = 0; i < n; ++i)
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (56 - 8 * i);
    return word;
}
// CompareEncodedOrdinal of two texts whose EncodedOrderPrefix is at hand, so
// that a walk along a sorted list works each text's word out once.
inline int CompareEncodedOrdinal(std::string_view a, uint64_t aPrefix, std::string_view b, uint64_t bPrefix) noexcept {
    if (aPrefix != bPrefix) return aPrefix < bPrefix ? -1 : 1;
    if (a.size() > 8 || b.size() > 8) {
        const int order = a.compare(b); // std::string_view orders by unsigned bytes too
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
// -1, 0 or 1 by the UTF-8 bytes, then by length: code point order.
// Inline, as the store's lists are checked text by text against their
// neighbours: the first eight bytes of each are compared as one word, which
// decides whenever the words differ and, for two texts of at most eight
// bytes, whenever they agree too.
inline int CompareEncodedOrdinal(std::string_view a, std::string_view b) noexcept {
    return CompareEncodedOrdinal(a, EncodedOrderPrefix(a), b, EncodedOrderPrefix(b));
}
// Present, 64 code units, every one a lower-case hexadecimal digit.
bool IsHex64(std::string_view text) noexcept;
template <typename Text>
requires std::same_as<Text, std::optional<std::string>>
bool IsHex64(const Text& text) noexcept { return text && IsHex64(std::string_view(*text)); }

} // namespace Veltor::Yarv2
