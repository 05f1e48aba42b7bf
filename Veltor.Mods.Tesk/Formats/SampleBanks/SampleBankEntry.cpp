/*
 * Hashes a bank entry and prints it for messages. The hash takes in the same ten fields the
 * defaulted equality compares, so equal entries hash alike; a field added to the struct belongs in
 * both methods.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankEntry.h"

#include <fmt/format.h>

#include <functional>

namespace Veltor::Tesk {

std::size_t SampleBankEntry::Hash() const noexcept {
    std::size_t hash = std::hash<std::string>{}(Name);
    // Mixing in the running hash makes field order count, so swapping Offset and Size changes the
    // result.
    auto combine = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    for (int64_t value : {Offset, Size, int64_t{SampleRate}, int64_t{Flags}, int64_t{BlockAlign}, int64_t{Channels},
                          int64_t{static_cast<int32_t>(Encoding)}, int64_t{SamplesPerBlock}, int64_t{ByteRate}})
        combine(std::hash<int64_t>{}(value));
    return hash;
}

std::string SampleBankEntry::ToString() const {
    return fmt::format("SampleBankEntry {{ Name = {}, Offset = {}, Size = {}, SampleRate = {}, Flags = {}, "
                       "BlockAlign = {}, Channels = {}, Encoding = {}, SamplesPerBlock = {}, ByteRate = {} }}",
                       Name, Offset, Size, SampleRate, Flags, BlockAlign, Channels,
                       Encoding == SampleEncoding::Pcm16 ? "Pcm16" : "ImaAdpcm", SamplesPerBlock, ByteRate);
}

} // namespace Veltor::Tesk
