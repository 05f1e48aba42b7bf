/*
 * Builds imploded streams bit by bit, either from whole data through Encode or piece by piece. A
 * stream is Begin, then any run of WriteLiteral and WriteMatch, then Finish, which adds the end
 * code and returns the bytes. All of them go through WriteBits, which gathers bits from the low
 * end of a byte upwards. Codes come from the decoder's own Huffman objects and length tables, so
 * both sides agree on every symbol.
 */
#pragma once

// Writes imploded streams over the decoder's own tables, for the tests: a
// greedy encoder that finds the longest earlier match among the nearest
// searchLimit distances allowed (at most what was written so far).

#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"
#include "Veltor.Mods.Common/Migration/ImplodeHuffman.h"
#include "Veltor.Mods.Common/Migration/ImplodeTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Veltor::Common::Testing {

class ImplodeTestEncoder {
public:
    // literalMode 0 (plain bytes) or 1 (coded); dictionary 4..6.
    ImplodeTestEncoder(uint32_t literalMode, uint32_t dictionary)
        : literalMode_(literalMode), dictionary_(dictionary) {}

    // With matches false the data goes out as literals alone. Empty data gives just the two header
    // bytes and the end code.
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& data, bool matches = true, int32_t searchLimit = 512) {
        Begin();
        // The dictionary allows 1024 to 4096 bytes back (64 << 4 to 64 << 6), so the default limit
        // of 512 is the one that counts.
        const int32_t maxDistance = std::min(64 << dictionary_, searchLimit);
        std::size_t i = 0;
        while (i < data.size()) {
            int32_t bestLength = 0, bestDistance = 0;
            if (matches) {
                const int32_t reach =
                    static_cast<int32_t>(std::min<std::size_t>(i, static_cast<std::size_t>(maxDistance)));
                for (int32_t distance = 1; distance <= reach; ++distance) {
                    int32_t length = 0;
                    // The comparison may run past i into bytes the match itself will produce, so a
                    // run of one byte becomes a literal and then matches at distance 1.
                    while (length < 518 && i + static_cast<std::size_t>(length) < data.size() &&
                           data[i + static_cast<std::size_t>(length)] ==
                               data[i + static_cast<std::size_t>(length) - static_cast<std::size_t>(distance)])
                        ++length;
                    // At distance 256 the stored 255 >> 2 is 63, the last of 64 distance symbols;
                    // 257 would need symbol 64.
                    if (length == 2 && distance > 256) continue; // length 2 has two low distance bits
                    // The strict comparison keeps the nearest distance among matches of equal
                    // length.
                    if (length > bestLength) {
                        bestLength = length;
                        bestDistance = distance;
                    }
                }
            }
            if (bestLength >= 2) {
                WriteMatch(bestLength, bestDistance);
                i += static_cast<std::size_t>(bestLength);
            } else {
                WriteLiteral(data[i]);
                ++i;
            }
        }
        return Finish();
    }

    // The pieces of a stream, for streams the encoder would not make.
    void Begin() {
        // Clearing the leftover state lets one encoder write several streams in turn.
        out_.clear();
        bits_ = 0;
        count_ = 0;
        WriteBits(literalMode_, 8);
        WriteBits(dictionary_, 8);
    }
    void WriteLiteral(uint8_t byte) {
        WriteBits(0, 1);
        if (literalMode_ == 1)
            WriteCode(ImplodeDecoder::LiteralCode(), byte);
        else
            WriteBits(byte, 8);
    }
    std::vector<uint8_t> Finish() {
        // The end is written as a match whose length is EndOfStreamLength, with no distance after
        // it, so WriteMatch must not be given that length.
        WriteBits(1, 1);
        WriteLength(ImplodeTables::EndOfStreamLength);
        // A last byte that is not full goes out with its unused high bits zero.
        if (count_ > 0) out_.push_back(static_cast<uint8_t>(bits_));
        count_ = 0;
        bits_ = 0;
        return out_;
    }

    // Nothing is checked here, so a test can write a distance that reaches before the data.
    // Example: distance 4096 with dictionary 6 is stored as 4095, giving symbol 63 and low bits
    // 63.
    void WriteMatch(int32_t length, int32_t distance) {
        WriteBits(1, 1);
        WriteLength(length);
        const int32_t low = length == 2 ? 2 : static_cast<int32_t>(dictionary_);
        const int32_t d = distance - 1;
        WriteCode(ImplodeDecoder::DistanceCode(), d >> low);
        WriteBits(static_cast<uint32_t>(d & ((1 << low) - 1)), low);
    }

    void WriteBits(uint32_t value, int32_t count) {
        for (int32_t k = 0; k < count; ++k) {
            // The lowest bit of value goes first, into the lowest free place of the pending byte.
            bits_ |= ((value >> k) & 1) << count_;
            if (++count_ == 8) {
                out_.push_back(static_cast<uint8_t>(bits_));
                bits_ = 0;
                count_ = 0;
            }
        }
    }

private:
    void WriteLength(int32_t length) {
        for (std::size_t s = 15;; --s) {
            const int32_t base = ImplodeTables::LengthBase[s];
            if (length >= base) {
                WriteCode(ImplodeDecoder::LengthCode(), static_cast<int32_t>(s));
                WriteBits(static_cast<uint32_t>(length - base), ImplodeTables::LengthExtraBits[s]);
                return;
            }
        }
    }

    // The canonical code of the symbol, most significant bit first, each
    // bit inverted as the decoder expects.
    void WriteCode(const ImplodeHuffman& huffman, int32_t symbol) {
        const std::vector<uint8_t>& lengths = huffman.Lengths();
        std::array<int32_t, 14> counts{};
        for (uint8_t l : lengths) ++counts[l];
        int32_t first = 0;
        const int32_t length = lengths[static_cast<std::size_t>(symbol)];
        // The first code of a length follows from the counts of the shorter ones. For lengths {1,
        // 2, 2}, symbol 2 has first = (0 + 1) * 2 = 2 and rank 1, hence code 3, written as two
        // zero bits after inversion.
        for (int32_t l = 1; l < length; ++l) first = (first + counts[static_cast<std::size_t>(l)]) * 2;
        int32_t rank = 0;
        for (int32_t s = 0; s < symbol; ++s)
            if (lengths[static_cast<std::size_t>(s)] == length) ++rank;
        const int32_t code = first + rank;
        // Bits are written singly because WriteBits would put the low end of the code first.
        for (int32_t k = length - 1; k >= 0; --k) WriteBits(((static_cast<uint32_t>(code) >> k) & 1) ^ 1, 1);
    }

    uint32_t literalMode_, dictionary_;
    std::vector<uint8_t> out_;
    // The pending bits not yet in out_; count_ says how many there are and stays in 0..7 between
    // calls.
    uint32_t bits_ = 0;
    int32_t count_ = 0;
};

} // namespace Veltor::Common::Testing
