#pragma once

// The list of file names that a legacy archive may carry inside itself, so
// that its hashed entries can be named. The layout is our own (the original
// games' is not known here): a little-endian uint32 count, then each name as
// a uint16 byte count and that many bytes of UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class NameListFile {
public:
    static constexpr int64_t MaxBytes = 1 << 20;
    static constexpr uint32_t MaxNames = 65536;

    // Reads from the stream's position. InvalidDataError when the stream
    // holds more than MaxBytes or the list more than MaxNames names (both
    // before any name is read); EndOfStreamError when it ends early.
    explicit NameListFile(Stream& stream);

    const std::vector<std::string>& Names() const noexcept { return names_; }

private:
    std::vector<std::string> names_;
};

} // namespace Veltor::Common
