#pragma once

// How an enciphered legacy archive index is unlocked: the 56-byte cipher key
// derived from the archive's 80-byte key block, and the block cipher made
// from that key. The two always come as a pair, so that a reader can be
// given another pair as a whole (the archive reader takes one).

#include <array>
#include <cstdint>
#include <memory>

namespace Veltor::Common {

class BlockCipher;
struct BigNumberWorkspace;

class ArchiveKeyScheme {
public:
    static constexpr int32_t KeyBlockSize = 80;
    static constexpr int32_t KeySize = 56;
    using KeyBlock = std::array<uint8_t, KeyBlockSize>;
    using Key = std::array<uint8_t, KeySize>;

    virtual ~ArchiveKeyScheme() = default;

    // The cipher key of a key block, worked out in the given (fresh)
    // workspace.
    virtual Key DeriveArchiveKey(BigNumberWorkspace& workspace, const KeyBlock& keyBlock) const = 0;
    virtual std::unique_ptr<BlockCipher> CreateCipher(const Key& key) const = 0;
};

} // namespace Veltor::Common
