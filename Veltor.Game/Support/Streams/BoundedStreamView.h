#pragma once

// A window of fixed offset and length onto a seekable stream that it owns.
// The view keeps no position of its own: it moves the inner stream, so its
// position is the inner position minus the offset, and anyone else moving
// the inner stream moves the view too. When the inner stream stands before
// the window, reads and writes fail with an IoError and touch nothing;
// past the window's end, reads give 0 and writes fail. Writes never reach
// past the window: one that does not fit fails before a byte is written.
// No lock: one thread at a time.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class BoundedStreamView : public Stream {
public:
    // Checked in this order: ArgumentNullError ("stream") for a missing
    // stream, ArgumentError ("stream") for one that cannot seek,
    // ArgumentOutOfRangeError for a negative offset or length, OverflowError
    // when offset + length does not fit in int64, ArgumentError ("length")
    // when the stream is shorter than offset + length. Then the inner stream
    // is moved to the window's first byte.
    BoundedStreamView(std::unique_ptr<Stream> stream, int64_t offset, int64_t length);
    ~BoundedStreamView() override;

    bool CanRead() const override { return inner_ != nullptr && inner_->CanRead(); }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return inner_ != nullptr && inner_->CanWrite(); }

    int64_t Length() const override { return length_; }
    int64_t Position() const override;
    // ArgumentOutOfRangeError for a position outside 0..Length().
    void SetPosition(int64_t position) override;
    // ArgumentOutOfRangeError for an unknown origin or a target outside the
    // window, OverflowError when the target does not fit in int64.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    // NotSupportedError: the window is fixed.
    void SetLength(int64_t length) override;

    using Stream::Read;
    using Stream::Write;
    int32_t Read(std::span<uint8_t> buffer) override;
    // -1 at or past the window's end.
    int32_t ReadByte() override;
    // IoError when the bytes do not fit before the window's end.
    void Write(std::span<const uint8_t> buffer) override;
    void WriteByte(uint8_t value) override;
    void Flush() override;
    // Closes the inner stream.
    void Close() override;

    int64_t Offset() const noexcept { return offset_; }
    // Null once closed.
    Stream* Inner() const noexcept { return inner_.get(); }

    // The innermost stream under nested views and the sum of their offsets
    // (0 and null for a null stream).
    static int64_t FindBaseStream(Stream* stream, Stream*& baseStream);

    // An independent stream over [offset, offset + length) of the stream:
    // a file underneath the views is opened again, read-only, and windowed;
    // any other stream is copied into memory. ArgumentOutOfRangeError for a
    // negative offset or length and EndOfStreamError when the range reaches
    // past the stream's end, both before anything is read or allocated.
    static std::unique_ptr<Stream> CreateSubStream(Stream& stream, int64_t offset, int32_t length);

private:
    Stream& RequireInner() const;
    // The position inside the window; IoError while the inner stream stands
    // before it.
    int64_t CheckedWindowPosition(const char* what) const;

    std::unique_ptr<Stream> inner_;
    int64_t offset_;
    int64_t length_;
};

} // namespace Veltor
