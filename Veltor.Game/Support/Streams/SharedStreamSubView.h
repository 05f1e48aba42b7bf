#pragma once

// A read-only window of fixed offset and length onto a shared stream (see
// SharedStreamCore), with a position of its own. Each read positions the
// shared stream and reads it under the core's lock, so windows of one stream
// may be read from different threads; one window is for one thread at a
// time. Made by SharedStreamSegment::CreateSubView; closing it gives its
// reference on the stream back.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class SharedStreamCore;

class SharedStreamSubView : public Stream {
public:
    // Takes over one reference on the core that the caller has added.
    SharedStreamSubView(std::shared_ptr<SharedStreamCore> core, int64_t offset, int64_t length) noexcept;
    ~SharedStreamSubView() override;

    bool CanRead() const override { return core_ != nullptr; }
    bool CanSeek() const override { return core_ != nullptr; }
    bool CanWrite() const override { return false; }

    int64_t Length() const override { return length_; }
    int64_t Position() const override { return position_; }
    // ArgumentOutOfRangeError for a position outside 0..Length().
    void SetPosition(int64_t position) override;
    // ArgumentOutOfRangeError for an unknown origin or a target outside
    // 0..Length(), OverflowError when the target does not fit in int64.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    using Stream::Read;
    using Stream::Write;
    // 0 at the end of the window, leaving the position there.
    int32_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    void Flush() override {}
    void Close() override;

private:
    std::shared_ptr<SharedStreamCore> core_;
    int64_t offset_;
    int64_t length_;
    int64_t position_ = 0;
};

} // namespace Veltor
