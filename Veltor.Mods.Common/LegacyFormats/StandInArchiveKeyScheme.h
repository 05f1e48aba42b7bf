#pragma once

// Our own key derivation and block cipher for enciphered legacy archives,
// standing in until the original games' ones are available: a mixing of the
// key block's words into the workspace, and an eight-round Feistel cipher on
// the two words of each block. It is reversible (EncipherBlocks), so that
// tests and seeds can write enciphered archives. Archives made by the
// original tools do not decipher with it.

#include "Veltor.Mods.Common/LegacyFormats/ArchiveKeyScheme.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class StandInArchiveKeyScheme final : public ArchiveKeyScheme {
public:
    static const StandInArchiveKeyScheme& Instance();

    Key DeriveArchiveKey(BigNumberWorkspace& workspace, const KeyBlock& keyBlock) const override;
    std::unique_ptr<BlockCipher> CreateCipher(const Key& key) const override;

    // The inverse of the cipher's DecipherBlocks with the same key;
    // ArgumentError ("words") for an odd count.
    static std::vector<uint32_t> EncipherBlocks(const Key& key, std::span<const uint32_t> words);
};

} // namespace Veltor::Common
