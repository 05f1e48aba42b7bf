#pragma once

// A stream that forwards to another stream it may or may not own. Only the
// reference to the wrapped stream is guarded by the view's lock: each member
// takes the stream under the lock and calls it outside, so two threads using
// one view still interleave on the wrapped stream. Closing the view detaches
// it; it closes the wrapped stream only when it was told to take ownership.
//
// This lets a zip reader share a stream that still belongs to its caller:
// the reader works on the view, and only once opening has succeeded does the
// caller hand the stream over (TakeOwnership), so that it closes with the
// last user of the view. After Close every member, CanRead included, raises
// ObjectDisposedError.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <mutex>

namespace Veltor {

class SynchronizedStreamView : public Stream {
    struct Passkey {};

public:
    // A view of the stream, not owning it; the stream must outlive the view
    // or be handed to it. ArgumentNullError for a missing stream,
    // ArgumentError naming "stream" for one that cannot read (tested first)
    // or cannot seek.
    static std::unique_ptr<SynchronizedStreamView> Create(Stream* stream);

    SynchronizedStreamView(Passkey, Stream& stream) noexcept : inner_(&stream) {}
    ~SynchronizedStreamView() override;

    // The view owns the stream from here on and closes it with itself.
    // ObjectDisposedError once the view is closed; ArgumentError when the
    // stream is not the one the view wraps (it is then left to the caller).
    void TakeOwnership(std::unique_ptr<Stream>& stream);
    bool OwnsInner() const;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override;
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
    void Flush() override;
    void Close() override;

private:
    Stream& Inner() const;

    mutable std::mutex lock_;
    Stream* inner_; // null once closed
    std::unique_ptr<Stream> owned_;
};

} // namespace Veltor
