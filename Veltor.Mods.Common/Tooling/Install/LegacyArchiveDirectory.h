#pragma once

// The directory of a legacy install archive (little-endian): the number of
// files as a uint16 at byte 12, the directory's position as a uint32 at
// byte 51, then one entry per file, back to back, of 43 + n bytes:
//
//     offset  size  field
//      0       7    (unused)
//      7       4    stored length of the file's data
//     11       4    position of the file's data
//     15      14    (unused)
//     29       1    name length n
//     30       n    name, one character per byte
//     30 + n  13    (unused)
//
// Each file's data is one imploded stream. Every entry, and every file's
// stored data, must lie inside the archive.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class LegacyArchiveDirectory {
public:
    static constexpr int64_t FileCountPosition = 12;
    static constexpr int64_t DirectoryPositionField = 51;
    static constexpr int64_t HeaderBytes = DirectoryPositionField + 4;
    static constexpr int64_t LengthOffset = 7;
    static constexpr int64_t NameLengthOffset = 29;
    static constexpr int64_t EntryFixedBytes = 43;

    struct File {
        uint32_t Length = 0;
        uint32_t Position = 0;
    };

    // Reads the header and the directory from a seekable stream.
    // InvalidDataError for a header shorter than HeaderBytes, and naming the
    // entry for one that runs past the end or whose data does; a name seen
    // twice keeps its first entry.
    static LegacyArchiveDirectory Read(Stream& archive);

    // KeyNotFoundError naming a name the directory lacks.
    const File& Require(std::string_view name) const;
    const File* Find(std::string_view name) const { return files_.Find(std::string(name)); }
    const OrderedMap<std::string, File>& Files() const noexcept { return files_; }

private:
    OrderedMap<std::string, File> files_;
};

} // namespace Veltor::Common
