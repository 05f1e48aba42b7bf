#pragma once

// Two readable streams presented as one: the bytes of the first, then the
// bytes of the second. Read-only; seekable as far as its parts are.
//
// The parts are not owned: they must outlive this stream, and closing it
// leaves them open. The total length is taken once, when the stream is made;
// replacing a part later does not change it. The second part is read at its
// own position and moved only by Seek, so a fresh combined stream expects the
// second part to stand at its beginning.

#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor {

class ConcatenatedReadStream : public Stream {
public:
    ConcatenatedReadStream(Stream& first, Stream& second);

    Stream& First() const noexcept { return *first_; }
    void SetFirst(Stream& first) noexcept { first_ = &first; }
    Stream& Second() const noexcept { return *second_; }
    void SetSecond(Stream& second) noexcept { second_ = &second; }
    int64_t TotalLength() const noexcept { return totalLength_; }

    bool CanRead() const override { return first_->CanRead() && second_->CanRead(); }
    bool CanSeek() const override { return first_->CanSeek() && second_->CanSeek(); }
    bool CanWrite() const override { return false; }

    int64_t Length() const override { return totalLength_; }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override { Seek(position, SeekOrigin::Begin); }
    // Moves only the part the new position falls into. An origin other than
    // Begin, Current or End keeps the position.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    using Stream::Read;
    // A read that starts in the first part and does not fit in it continues
    // in the second only when the first part's length is below the request;
    // otherwise it returns what is left of the first part.
    int32_t Read(std::span<uint8_t> buffer) override;
    // Advances the position by one even at the end, where it returns -1.
    int32_t ReadByte() override;

    void Flush() override;

private:
    Stream* first_;
    Stream* second_;
    int64_t totalLength_;
    int64_t position_ = 0;
};

} // namespace Veltor
