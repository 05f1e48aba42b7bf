/*
 * Expands a compact table into code lengths, checks that they can form a prefix code, and sorts
 * the symbols so that decoding needs only the counts per length, with no tree.
 */
#include "Veltor.Mods.Common/Migration/ImplodeHuffman.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/ImplodeBitReader.h"

#include <fmt/format.h>

namespace Veltor::Common {

ImplodeHuffman::ImplodeHuffman(std::span<const uint8_t> compactTable, int32_t symbolCount) {
    // A byte of 0x12 adds two symbols of length 2.
    for (const uint8_t run : compactTable)
        for (int32_t n = 0; n <= run >> 4; ++n) lengths_.push_back(static_cast<uint8_t>(run & 0x0F));
    if (static_cast<int32_t>(lengths_.size()) != symbolCount)
        throw InvalidDataError(
            fmt::format("An implode code table describes {} symbols instead of {}.", lengths_.size(), symbolCount));
    for (const uint8_t length : lengths_) {
        if (length > MaxLength) throw InvalidDataError("An implode code is longer than 13 bits.");
        ++counts_[length];
    }
    // Every length may hold at most what the shorter ones leave over.
    int64_t open = 1;
    // Tracks the unused codes at each length. Two codes of 2 bits leave 1 * 2 = 2, then 2 * 2 - 2
    // = 2. Codes left over at the end are accepted, and Decode rejects them.
    for (int32_t length = 1; length <= MaxLength; ++length) {
        open = open * 2 - counts_[length];
        if (open < 0)
            throw InvalidDataError(fmt::format("An implode code table has too many codes of length {}.", length));
    }
    // Ordered by length, then by symbol; symbols of length 0 get no code.
    for (int32_t length = 1; length <= MaxLength; ++length)
        for (int32_t symbol = 0; symbol < symbolCount; ++symbol)
            if (lengths_[static_cast<std::size_t>(symbol)] == length) symbols_.push_back(symbol);
}

int32_t ImplodeHuffman::Decode(ImplodeBitReader& bits) const {
    int32_t code = 0, first = 0, index = 0;
    for (int32_t length = 1; length <= MaxLength; ++length) {
        code |= static_cast<int32_t>(bits.ReadBit() ^ 1);
        const int32_t count = counts_[static_cast<std::size_t>(length)];
        // first is the lowest code of this length and index its place in symbols_. With the length
        // table, bits 1, 0 invert to code 01, which gives symbols_[1].
        if (code - first < count) return symbols_[static_cast<std::size_t>(index + code - first)];
        index += count;
        first = (first + count) * 2;
        code *= 2;
    }
    throw InvalidDataError("The imploded data holds a code that its tables do not define.");
}

} // namespace Veltor::Common
