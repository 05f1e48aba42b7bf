#pragma once

// One sample of a sample bank as its index lists it, validated, with the
// format values derived from it. An immutable value, like ArchiveEntry.

#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Veltor::Tesk {

struct SampleBankEntry {
    // The normalised sample name with the bank's file-name suffix.
    const std::string Name;
    const int64_t Offset;
    const int64_t Size;
    const uint32_t SampleRate;
    const uint32_t Flags;
    // 0 for PCM.
    const uint32_t BlockAlign;
    const uint32_t Channels;
    const SampleEncoding Encoding;
    // 0 for PCM.
    const uint16_t SamplesPerBlock;
    const uint32_t ByteRate;

    SampleBankEntry(std::string name, int64_t offset, int64_t size, uint32_t sampleRate, uint32_t flags,
                    uint32_t blockAlign, uint32_t channels, SampleEncoding encoding, uint16_t samplesPerBlock,
                    uint32_t byteRate)
        : Name(std::move(name)), Offset(offset), Size(size), SampleRate(sampleRate), Flags(flags),
          BlockAlign(blockAlign), Channels(channels), Encoding(encoding), SamplesPerBlock(samplesPerBlock),
          ByteRate(byteRate) {}
    SampleBankEntry(const SampleBankEntry&) = default;

    bool operator==(const SampleBankEntry& other) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;
};

} // namespace Veltor::Tesk

template <>
struct std::hash<Veltor::Tesk::SampleBankEntry> {
    std::size_t operator()(const Veltor::Tesk::SampleBankEntry& entry) const noexcept { return entry.Hash(); }
};
