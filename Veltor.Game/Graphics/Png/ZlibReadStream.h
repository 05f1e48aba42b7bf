#pragma once

// A read-only stream of the bytes that a zlib stream (RFC 1950) in memory
// inflates to. Damaged data (including a wrong checksum) is a FormatError.
// Input that is used up before the zlib stream's end and checksum is a
// FormatError as well, whatever the read sizes, so a cut stream never passes
// for a short one. Bytes after the end of the zlib stream are ignored.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <span>

#include <zlib.h>

namespace Veltor::Png {

class ZlibReadStream : public Stream {
public:
    // The input must outlive the stream.
    explicit ZlibReadStream(std::span<const uint8_t> input);
    ~ZlibReadStream() override;

    bool CanRead() const override { return open_; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Close() override;

private:
    z_stream z_{};
    std::span<const uint8_t> remaining_;
    bool open_ = false;
    bool ended_ = false;
};

} // namespace Veltor::Png
