#pragma once

// Deflate data written bit by bit, so that tests can put down block headers
// and codes exactly as they mean to, including forms an encoder never
// writes. Header only.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Testing {

class DeflateBitWriter {
public:
    // `count` bits of `value`, least significant first (header fields, extra bits).
    DeflateBitWriter& Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) bytes_.push_back(0);
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | (((value >> i) & 1u) << used_));
            used_ = (used_ + 1) & 7;
        }
        return *this;
    }
    // A codeword of `length` bits, most significant first.
    DeflateBitWriter& Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
        return *this;
    }
    // A literal/length symbol of the fixed code.
    DeflateBitWriter& Fixed(int symbol) {
        if (symbol < 144) return Code(0x30u + static_cast<uint32_t>(symbol), 8);
        if (symbol < 256) return Code(0x190u + static_cast<uint32_t>(symbol - 144), 9);
        if (symbol < 280) return Code(static_cast<uint32_t>(symbol - 256), 7);
        return Code(0xC0u + static_cast<uint32_t>(symbol - 280), 8);
    }
    // A final block of the fixed code holding `count` zero bytes, which
    // repeat the zero byte that must come before them (when `afterZero`),
    // or start with one.
    DeflateBitWriter& FinalZeros(std::size_t count, bool afterZero) {
        Bits(1, 1).Bits(1, 2);
        if (!afterZero && count > 0) {
            Fixed(0);
            --count;
        }
        for (; count >= 258; count -= 258) Fixed(285).Code(0, 5); // 258 bytes back at distance 1
        for (; count > 0; --count) Fixed(0);
        return Fixed(256);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    int used_ = 0;
};

// The canonical codewords of a code of these lengths (0: no codeword).
inline std::vector<uint32_t> CanonicalCodes(std::span<const uint8_t> lengths) {
    uint32_t count[16] = {}, next[16] = {};
    for (uint8_t l : lengths) ++count[l];
    count[0] = 0;
    for (int bits = 1, code = 0; bits < 16; ++bits) {
        code = (code + static_cast<int>(count[bits - 1])) << 1;
        next[bits] = static_cast<uint32_t>(code);
    }
    std::vector<uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
    return codes;
}

} // namespace Veltor::Testing

namespace Veltor::Testing {

// Deflate data that zlib refuses but a more lenient inflater may take: a
// non-final block of the form, inflating (as the lenient inflater reads it)
// to zero bytes, then a final block of zero bytes up to `total`.
struct LenientDeflateForm {
    const char* What;
    const char* ZlibMessage; // zlib's own words for the fault
    std::vector<uint8_t> (*Raw)(std::size_t total);
};

namespace LenientDeflateDetail {

// A dynamic block's header, its code lengths written one by one through a
// code-length code of 5-bit lengths and 2- and 3-bit repeats, then the given
// data. With `overrun`, the last length (which must be 0) is written as a
// run of three zeros, reaching two lengths past the declared ones.
inline void Dynamic(DeflateBitWriter& w, const std::vector<uint8_t>& literals, const std::vector<uint8_t>& distances,
                    bool overrun) {
    w.Bits(0, 1).Bits(2, 2);
    w.Bits(static_cast<uint32_t>(literals.size() - 257), 5).Bits(static_cast<uint32_t>(distances.size() - 1), 5);
    w.Bits(15, 4);
    static constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<uint8_t> lengthCode(19, 5);
    lengthCode[16] = 2;
    lengthCode[17] = 3;
    lengthCode[18] = 3;
    for (int symbol : order) w.Bits(lengthCode[static_cast<std::size_t>(symbol)], 3);
    const std::vector<uint32_t> codes = CanonicalCodes(lengthCode);
    std::vector<uint8_t> all = literals;
    all.insert(all.end(), distances.begin(), distances.end());
    if (overrun) all.pop_back();
    for (uint8_t l : all) w.Code(codes[l], 5);
    if (overrun) w.Code(codes[17], 3).Bits(0, 3);
}

inline std::vector<uint8_t> Finish(DeflateBitWriter& w, std::size_t produced, std::size_t total) {
    w.FinalZeros(total - produced, true);
    return w.Bytes();
}

inline std::vector<uint8_t> TooManyLiteralCodes(std::size_t total) {
    DeflateBitWriter w;
    std::vector<uint8_t> literals(288, 8);
    std::fill(literals.begin() + 224, literals.end(), uint8_t{9});
    Dynamic(w, literals, {1, 1}, false);
    const std::vector<uint32_t> codes = CanonicalCodes(literals);
    w.Code(codes[0], 8).Code(codes[256], 9);
    return Finish(w, 1, total);
}

inline std::vector<uint8_t> TooManyDistanceCodes(std::size_t total) {
    DeflateBitWriter w;
    std::vector<uint8_t> literals(257, 0), distances(31, 0);
    literals[0] = literals[256] = 1;
    distances[0] = distances[30] = 1;
    Dynamic(w, literals, distances, false);
    w.Code(0, 1).Code(1, 1);
    return Finish(w, 1, total);
}

inline std::vector<uint8_t> ReservedLengthSymbol(std::size_t total) {
    DeflateBitWriter w;
    w.Bits(0, 1).Bits(1, 2).Fixed(0).Fixed(286).Code(0, 5).Fixed(256); // taken as 258 back at distance 1
    return Finish(w, 1 + 258, total);
}

inline std::vector<uint8_t> RepeatPastTheLengths(std::size_t total) {
    DeflateBitWriter w;
    std::vector<uint8_t> literals(257, 0);
    literals[0] = literals[256] = 1;
    Dynamic(w, literals, {0}, true);
    w.Code(0, 1).Code(1, 1);
    return Finish(w, 1, total);
}

inline std::vector<uint8_t> UnassignedDistancePattern(std::size_t total) {
    DeflateBitWriter w;
    std::vector<uint8_t> literals(258, 0);
    literals[0] = 1;
    literals[256] = literals[257] = 2;
    Dynamic(w, literals, {1}, false);
    // 0, then 3 back at the pattern the one distance codeword (0) leaves free.
    w.Code(0, 1).Code(3, 2).Code(1, 1).Code(2, 2);
    return Finish(w, 1 + 3, total);
}

inline std::vector<uint8_t> ReservedDistanceSymbol(std::size_t total) {
    DeflateBitWriter w;
    w.Bits(0, 1).Bits(1, 2).Fixed(0).Fixed(257).Code(30, 5).Fixed(256);
    return Finish(w, 1 + 3, total);
}

// The same kind of block without a fault: its header lists all 19
// code-length codes, as the faulty dynamic blocks' do.
inline std::vector<uint8_t> SoundDynamicBlock(std::size_t total) {
    DeflateBitWriter w;
    std::vector<uint8_t> literals(257, 0);
    literals[0] = literals[256] = 1;
    Dynamic(w, literals, {0}, false);
    w.Code(0, 1).Code(1, 1);
    return Finish(w, 1, total);
}

} // namespace LenientDeflateDetail

inline const std::vector<LenientDeflateForm>& LenientDeflateForms() {
    using namespace LenientDeflateDetail;
    static const std::vector<LenientDeflateForm> forms = {
        {"288 literal/length codes", "too many length or distance symbols", &TooManyLiteralCodes},
        {"31 distance codes", "too many length or distance symbols", &TooManyDistanceCodes},
        {"the reserved length symbol 286", "invalid literal/length code", &ReservedLengthSymbol},
        {"a repeat past the declared lengths", "invalid bit length repeat", &RepeatPastTheLengths},
        {"the free pattern of a one-codeword distance code", "invalid distance code", &UnassignedDistancePattern},
        {"the reserved distance symbol 30", "invalid distance code", &ReservedDistanceSymbol},
    };
    return forms;
}

} // namespace Veltor::Testing
