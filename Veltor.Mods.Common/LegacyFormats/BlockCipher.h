#pragma once

// Deciphers the index blocks of an enciphered legacy archive: 8-byte blocks,
// each two little-endian uint32 words. Made by an ArchiveKeyScheme from the
// key it derives.

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class BlockCipher {
public:
    virtual ~BlockCipher() = default;

    // The words deciphered one block (two words) at a time; ArgumentError
    // ("words") for an odd count.
    virtual std::vector<uint32_t> DecipherBlocks(std::span<const uint32_t> words) const = 0;
};

} // namespace Veltor::Common
