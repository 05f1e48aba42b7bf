#pragma once

// One canonical code of the implode format: the number of codes of each
// length (1 to 13) and the symbols in code order, built from a compact
// table whose bytes each give a run of symbols (low four bits the length,
// high four bits plus 1 the run). Every bit read is inverted before it
// joins the code.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class ImplodeBitReader;

class ImplodeHuffman {
public:
    static constexpr int32_t MaxLength = 13;

    // InvalidDataError for a table that describes other than symbolCount
    // symbols, a length above 13, or more codes of a length than fit.
    ImplodeHuffman(std::span<const uint8_t> compactTable, int32_t symbolCount);

    // InvalidDataError when the bits match no code.
    int32_t Decode(ImplodeBitReader& bits) const;

    // The code length of every symbol (0: none), as the table gives them.
    const std::vector<uint8_t>& Lengths() const noexcept { return lengths_; }

private:
    std::array<int32_t, MaxLength + 1> counts_{};
    std::vector<int32_t> symbols_;
    std::vector<uint8_t> lengths_;
};

} // namespace Veltor::Common
