#pragma once

// A read-only, seekable stream over bytes that someone else owns, so that
// several readers can walk one buffer, each with its own position, without
// copying it. The bytes must outlive the stream.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <span>

namespace Veltor {

class SpanReadStream final : public Stream {
public:
    explicit SpanReadStream(std::span<const uint8_t> bytes) noexcept : bytes_(bytes) {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }

    int64_t Length() const override { return static_cast<int64_t>(bytes_.size()); }
    int64_t Position() const override { return position_; }
    // A position beyond the end is kept; reads there return 0.
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    int32_t ReadByte() override;

    // The bytes from the current position to the end.
    std::span<const uint8_t> Remaining() const noexcept;

private:
    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
};

} // namespace Veltor
