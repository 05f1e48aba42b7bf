#pragma once

// One clip of an audio bank: where its raw data lies in the bank and how it
// is coded. The bank's index makes these; the WAV package serves each one
// under its name, never changing it.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct AudioClipEntry {
    // The bits of Flags read here; the others are kept as the index gave them.
    static constexpr uint8_t Stereo = 1;
    static constexpr uint8_t Pcm16 = 2;
    static constexpr uint8_t ImaAdpcm = 8;

    std::string Name;
    uint32_t Offset = 0;
    uint32_t Length = 0;
    uint32_t SampleRate = 0;
    uint8_t Flags = 0;
    // The bytes of one IMA ADPCM block; read for ImaAdpcm clips only.
    uint32_t BlockSize = 0;

    uint16_t Channels() const noexcept { return (Flags & Stereo) != 0 ? 2 : 1; }

    // The key the package serves the clip under.
    static const std::string& KeyOf(const AudioClipEntry& entry) noexcept { return entry.Name; }
    // "[at <Offset>, <Length> bytes]", for reports of clashing names.
    static std::string Describe(const AudioClipEntry& entry);

    bool operator==(const AudioClipEntry&) const = default;
};

} // namespace Veltor::Yarv2
