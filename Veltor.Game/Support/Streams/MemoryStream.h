#pragma once

// A stream over a growable byte buffer: readable, seekable and (unless made
// from read-only bytes) writable. Writing past the end grows the buffer and
// fills any gap with zeros.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <vector>

namespace Veltor {

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes, bool writable = true);

    bool CanRead() const override { return !closed_; }
    bool CanSeek() const override { return !closed_; }
    bool CanWrite() const override { return !closed_ && writable_; }

    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    using Stream::Read;
    using Stream::Write;
    int32_t Read(std::span<uint8_t> buffer) override;
    int32_t ReadByte() override;
    void Write(std::span<const uint8_t> buffer) override;
    void Close() override { closed_ = true; }

    // The whole content, whatever the position.
    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }
    std::vector<uint8_t> ToVector() const { return bytes_; }

private:
    void CheckOpen() const;
    void CheckWritable() const;

    std::vector<uint8_t> bytes_;
    int64_t position_ = 0;
    bool writable_ = true;
    bool closed_ = false;
};

} // namespace Veltor
