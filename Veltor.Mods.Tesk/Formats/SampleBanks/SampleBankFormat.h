#pragma once

// The fixed texts of the first game's sample banks as we store them: the
// index's magic, the file-name suffix every sample is served under, and how
// a raw index entry describes itself.

#include <string_view>

namespace Veltor::Tesk::SampleBankFormat {

inline constexpr std::string_view Magic = "SBNK";
inline constexpr int32_t Version = 2;
inline constexpr std::string_view NameSuffix = ".wav";
inline constexpr int32_t HeaderBytes = 12;
inline constexpr int32_t EntryBytes = 36;
inline constexpr int32_t NameBytes = 16;
// "name @ 00000010 + 00000400": offset and size in eight hex digits.
inline constexpr std::string_view OffsetSeparator = " @ ";
inline constexpr std::string_view SizeSeparator = " + ";

// Bit 0 of the flags: two channels; the rest selects the encoding.
inline constexpr uint32_t StereoFlag = 1;
inline constexpr uint32_t Pcm16Flags = 6;
inline constexpr uint32_t ImaAdpcmFlags = 8;

} // namespace Veltor::Tesk::SampleBankFormat
