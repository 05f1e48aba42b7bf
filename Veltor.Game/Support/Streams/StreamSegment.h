#pragma once

// A read-only, seekable view of `length` bytes of another stream starting at
// `offset`: position 0 of the view is byte `offset` of the source. Several
// views may share one source; each read moves the source to the view's own
// position first, so views of one source must not be read from two threads at
// once. A view that reaches past the source's end simply ends early.
//
// The view shares ownership of the source; closing the view releases its
// share and leaves the source open for the others.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor {

class StreamSegment : public Stream {
public:
    // ArgumentNullError for a missing source, ArgumentError for a source that
    // cannot read or seek, ArgumentOutOfRangeError for a negative offset or
    // length or a range whose end does not fit in int64.
    StreamSegment(std::shared_ptr<Stream> source, int64_t offset, int64_t length);

    bool CanRead() const override { return source_ != nullptr; }
    bool CanSeek() const override { return source_ != nullptr; }
    bool CanWrite() const override { return false; }

    int64_t Length() const override;
    int64_t Position() const override;
    // A position beyond the end is kept; reads there return 0.
    void SetPosition(int64_t position) override;
    // IoError for a target before the beginning.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Close() override { source_.reset(); }

private:
    void CheckOpen() const;

    std::shared_ptr<Stream> source_;
    int64_t offset_;
    int64_t length_;
    int64_t position_ = 0;
};

} // namespace Veltor
