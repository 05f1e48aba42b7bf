/*
 * Derives an archive key by mixing a key block through the caller's workspace, and runs a Feistel
 * cipher over pairs of 32-bit words in both directions. The key passes between the two halves as
 * little-endian bytes, which the cipher's constructor turns back into words. Both directions share
 * one round function and one round key rule, so a change to either changes them together.
 */
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/LegacyFormats/BigNumberWorkspace.h"
#include "Veltor.Mods.Common/LegacyFormats/BlockCipher.h"

#include <fmt/format.h>

#include <bit>

namespace Veltor::Common {

namespace {

constexpr int32_t StandInRounds = 8;
constexpr int32_t StandInKeyWords = ArchiveKeyScheme::KeySize / 4;

// The first byte is the lowest: 01 02 00 00 reads as 0x0201, or 513, on any host.
uint32_t StandInWord(std::span<const uint8_t> bytes, std::size_t word) {
    const std::size_t at = word * 4;
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// Unsigned arithmetic wraps by design. The function needs no inverse, because both directions
// compute the same value and XOR it in or out.
uint32_t StandInRound(uint32_t half, uint32_t roundKey) {
    const uint32_t mixed = (half + roundKey) * 0x85EBCA6Bu;
    return std::rotl(mixed, 13) ^ (half >> 3) ^ roundKey;
}

// An odd count would make the block loops read one word past the end. No words at all is accepted
// and gives an empty result.
void CheckStandInWordCount(std::span<const uint32_t> words) {
    if (words.size() % 2 != 0)
        throw ArgumentError(fmt::format("{} words do not make whole 8-byte blocks.", words.size()), "words");
}

class StandInBlockCipher final : public BlockCipher {
public:
    explicit StandInBlockCipher(const ArchiveKeyScheme::Key& key) {
        for (int32_t i = 0; i < StandInKeyWords; ++i) keyWords_[i] = StandInWord(key, static_cast<std::size_t>(i));
    }

    // Computed on demand from two key words; the indexes wrap around the key and the second word
    // is rotated by the round number.
    uint32_t RoundKey(int32_t round) const {
        return keyWords_[round % StandInKeyWords] ^ std::rotl(keyWords_[(round + 7) % StandInKeyWords], round);
    }

    // Undoes the rounds from last to first. Enciphering turned (left, right) into (right, left ^
    // F(right)), so the left half here is the old right one, and F of it strips the XOR from the
    // other. If F gives 5, (3, 9) enciphers to (9, 6), and 6 ^ 5 brings back 3.
    std::vector<uint32_t> DecipherBlocks(std::span<const uint32_t> words) const override {
        CheckStandInWordCount(words);
        std::vector<uint32_t> out(words.begin(), words.end());
        for (std::size_t i = 0; i < out.size(); i += 2) {
            uint32_t left = out[i], right = out[i + 1];
            for (int32_t round = StandInRounds - 1; round >= 0; --round) {
                // Saved first, because the next line overwrites left.
                const uint32_t previousRight = left;
                left = right ^ StandInRound(left, RoundKey(round));
                right = previousRight;
            }
            out[i] = left;
            out[i + 1] = right;
        }
        return out;
    }

    std::vector<uint32_t> EncipherBlocks(std::span<const uint32_t> words) const {
        CheckStandInWordCount(words);
        std::vector<uint32_t> out(words.begin(), words.end());
        for (std::size_t i = 0; i < out.size(); i += 2) {
            uint32_t left = out[i], right = out[i + 1];
            // Rounds run upwards here and downwards in DecipherBlocks. Neither side swaps the
            // halves after its last round, and adding a swap to one alone would break the round
            // trip.
            for (int32_t round = 0; round < StandInRounds; ++round) {
                const uint32_t nextRight = left ^ StandInRound(right, RoundKey(round));
                left = right;
                right = nextRight;
            }
            out[i] = left;
            out[i + 1] = right;
        }
        return out;
    }

private:
    uint32_t keyWords_[StandInKeyWords] = {};
};

} // namespace

const StandInArchiveKeyScheme& StandInArchiveKeyScheme::Instance() {
    static const StandInArchiveKeyScheme scheme;
    return scheme;
}

// Overwrites the parts of the workspace it uses before reading them, so the key depends on the key
// block alone. Two threads must not derive with one workspace at the same time.
ArchiveKeyScheme::Key StandInArchiveKeyScheme::DeriveArchiveKey(BigNumberWorkspace& workspace,
                                                                const KeyBlock& keyBlock) const {
    constexpr int32_t blockWords = KeyBlockSize / 4;
    BigNumberPair& pair = workspace.Pair;
    for (int32_t i = 0; i < blockWords; ++i) pair.First[i] = StandInWord(keyBlock, static_cast<std::size_t>(i));
    uint32_t running = 0x6A09E667u;
    for (int32_t i = 0; i < BigNumberPair::WordCount; ++i) {
        // Each word carries on from the one before, so a changed input word affects what follows.
        // Adding the index sets repeats of the same input word apart.
        running = std::rotl(running, 7) + pair.First[i % blockWords] * 0x9E3779B1u + static_cast<uint32_t>(i);
        pair.Second[i] = running;
    }
    // The result goes to Scratch because the index wraps: written in place, the last words would
    // mix with ones already replaced.
    for (int32_t i = 0; i < BigNumberPair::WordCount; ++i)
        workspace.Scratch[i] = pair.Second[i] ^ std::rotl(pair.Second[(i + 17) % BigNumberPair::WordCount], 11);
    Key key{};
    for (int32_t k = 0; k < StandInKeyWords; ++k) {
        uint32_t word = 0;
        // Key word k folds together the scratch words k, k + StandInKeyWords and so on, so each
        // scratch word enters exactly one key word.
        for (int32_t j = k; j < BigNumberPair::WordCount; j += StandInKeyWords) word ^= workspace.Scratch[j];
        // Lowest byte first, matching how StandInWord reads the key back.
        for (int32_t b = 0; b < 4; ++b) key[k * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    return key;
}

std::unique_ptr<BlockCipher> StandInArchiveKeyScheme::CreateCipher(const Key& key) const {
    return std::make_unique<StandInBlockCipher>(key);
}

std::vector<uint32_t> StandInArchiveKeyScheme::EncipherBlocks(const Key& key, std::span<const uint32_t> words) {
    return StandInBlockCipher(key).EncipherBlocks(words);
}

} // namespace Veltor::Common
