#pragma once

// The companion index of an audio bank: a text file with one clip a line,
//
//     <name> <offset> <length> <sample rate> <flags> [<block size>]
//
// the numbers unsigned decimals (flags 0 to 255; see AudioClipEntry), the
// fields separated by spaces or tabs. Empty lines and lines starting with
// '#' are skipped. The block size may be left out for clips that are not
// IMA ADPCM.

#include "Veltor.Mods.Yarv2/Packages/AudioClipEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Yarv2 {

class AudioBankIndex {
public:
    // Indexes larger than this are refused before they are read.
    static constexpr int64_t MaxIndexBytes = int64_t{16} << 20;

    // The clips of the index read from the stream's position to its end.
    // ContentError naming the index and the line for a line that is not a
    // clip, or for an index above MaxIndexBytes.
    static std::vector<AudioClipEntry> Read(Stream& index, std::string_view indexName);
    // The clips of index text.
    static std::vector<AudioClipEntry> Parse(std::string_view text, std::string_view indexName);
};

} // namespace Veltor::Yarv2
