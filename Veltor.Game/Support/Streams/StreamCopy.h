#pragma once

// Copying a counted number of bytes from one stream to another through a
// fixed buffer, telling a progress callback the running total after each
// write (install actions report their progress so).

#include <cstdint>
#include <functional>

namespace Veltor {

class Stream;

class StreamCopy {
public:
    static constexpr int32_t BufferSize = 4096;

    StreamCopy() = delete;

    using Progress = std::function<void(int64_t copied)>;

    // Copies `count` bytes, reading at most the rest of the count (and at
    // most BufferSize) each time and writing what was read. A count below 1
    // copies nothing. EndOfStreamError, after what was read so far has been
    // written, when the source ends before the count is reached: a copy
    // that stopped short must not pass for a whole one.
    static void CopyWithProgress(Stream& source, Stream& target, int64_t count, const Progress& progress = {});
};

} // namespace Veltor
