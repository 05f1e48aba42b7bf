/*
 * Presents a window of a seekable stream it owns as a stream of its own, with position 0 at the
 * window's offset. The view stores no position but derives it from the inner stream on each call,
 * so the two move together. Reads stop at the window's end, while a write that would cross it
 * throws before anything is written. CreateSubStream builds on this to give a range its own
 * stream: a view over a newly opened file, or a copy in memory.
 */
#include "Veltor.Game/Support/Streams/BoundedStreamView.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <vector>

namespace Veltor {

BoundedStreamView::BoundedStreamView(std::unique_ptr<Stream> stream, int64_t offset, int64_t length)
    : offset_(offset), length_(length) {
    if (stream == nullptr) throw ArgumentNullError("stream");
    if (!stream->CanSeek()) throw ArgumentError("A bounded view needs a stream that can seek.", "stream");
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The window offset {} is negative.", offset));
    if (length < 0) throw ArgumentOutOfRangeError("length", fmt::format("The window length {} is negative.", length));
    int64_t end = CheckedAdd(offset, length);
    int64_t streamLength = stream->Length();
    if (streamLength < end)
        throw ArgumentError(fmt::format("The window {}+{} reaches past the end of the stream of {} bytes.", offset,
                                        length, streamLength),
                            "length");
    // The position comes from the inner stream, so this seek is what makes a new view start at 0.
    stream->Seek(offset, SeekOrigin::Begin);
    inner_ = std::move(stream);
}

BoundedStreamView::~BoundedStreamView() = default;

// inner_ is null once the view is closed; callers get an ObjectDisposedError instead of a null
// dereference.
Stream& BoundedStreamView::RequireInner() const {
    if (inner_ == nullptr) throw ObjectDisposedError("BoundedStreamView");
    return *inner_;
}

int64_t BoundedStreamView::Position() const { return RequireInner().Position() - offset_; }

// The position is negative when the inner stream was moved before the window: offset 100 with the
// stream at 90 gives -10. Position also checks for a closed view, which is why the reads and
// writes below may use inner_ directly.
int64_t BoundedStreamView::CheckedWindowPosition(const char* what) const {
    int64_t position = Position();
    if (position < 0)
        throw IoError(fmt::format("Cannot {} the window: the stream stands {} bytes before it.", what, -position));
    return position;
}

void BoundedStreamView::SetPosition(int64_t position) {
    // length_ itself is allowed: it is the end of the window, where Read returns 0 and ReadByte
    // -1.
    if (position < 0 || position > length_)
        throw ArgumentOutOfRangeError(
            "value", fmt::format("The position {} lies outside the window of {} bytes.", position, length_));
    RequireInner().SetPosition(position + offset_);
}

int64_t BoundedStreamView::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = Position(); break;
    case SeekOrigin::End: base = length_; break;
    default:
        throw ArgumentOutOfRangeError(
            "origin", fmt::format("The seek origin {} is not Begin, Current or End.", static_cast<int32_t>(origin)));
    }
    int64_t target = CheckedAdd(base, offset);
    SetPosition(target);
    return target;
}

void BoundedStreamView::SetLength(int64_t) { ThrowNotSupported("setting the length of a bounded window"); }

int32_t BoundedStreamView::Read(std::span<uint8_t> buffer) {
    int64_t remaining = length_ - CheckedWindowPosition("read");
    // Remaining is below zero when the inner stream stands past the window, which counts as the
    // end too.
    if (remaining < 1 || buffer.empty()) return 0;
    // With 10 bytes left in the window and a buffer of 64, only the first 10 are offered to the
    // inner stream.
    auto count = static_cast<std::size_t>(
        std::min<int64_t>({remaining, static_cast<int64_t>(buffer.size()), std::numeric_limits<int32_t>::max()}));
    return inner_->Read(buffer.first(count));
}

int32_t BoundedStreamView::ReadByte() {
    if (CheckedWindowPosition("read") >= length_) return -1;
    return inner_->ReadByte();
}

void BoundedStreamView::Write(std::span<const uint8_t> buffer) {
    int64_t remaining = length_ - CheckedWindowPosition("write");
    // All or nothing: a buffer that doesn't fit is refused whole, not cut as in Read.
    if (remaining < static_cast<int64_t>(buffer.size()))
        throw IoError(fmt::format("Writing {} bytes would pass the window's end ({} bytes are left).", buffer.size(),
                                  std::max<int64_t>(remaining, 0)));
    inner_->Write(buffer);
}

void BoundedStreamView::WriteByte(uint8_t value) {
    if (CheckedWindowPosition("write") >= length_) throw IoError("Writing a byte would pass the window's end.");
    inner_->WriteByte(value);
}

void BoundedStreamView::Flush() { RequireInner().Flush(); }

void BoundedStreamView::Close() {
    // Detached first, so the view already counts as closed if the inner Close throws, and a second
    // call does nothing.
    std::unique_ptr<Stream> inner = std::move(inner_);
    inner_ = nullptr;
    if (inner != nullptr) inner->Close();
}

// Adds up the offsets of nested views: one at 20 inside one at 100 gives 120 in the base stream. A
// closed view on the way ends the walk with a null base.
int64_t BoundedStreamView::FindBaseStream(Stream* stream, Stream*& baseStream) {
    int64_t offset = 0;
    while (auto* view = dynamic_cast<BoundedStreamView*>(stream)) {
        offset += view->offset_;
        stream = view->inner_.get();
    }
    baseStream = stream;
    return offset;
}

std::unique_ptr<Stream> BoundedStreamView::CreateSubStream(Stream& stream, int64_t offset, int32_t length) {
    // The length often comes from a file's own headers: check it against the
    // stream before it sizes anything.
    if (offset < 0)
        throw ArgumentOutOfRangeError("offset", fmt::format("The sub-stream offset {} is negative.", offset));
    if (length < 0)
        throw ArgumentOutOfRangeError("length", fmt::format("The sub-stream length {} is negative.", length));
    int64_t streamLength = stream.Length();
    // Compared by subtraction, because offset + length could overflow; the first test keeps the
    // difference from going negative.
    if (offset > streamLength || length > streamLength - offset)
        throw EndOfStreamError(fmt::format("The range {}+{} reaches past the end of the stream of {} bytes.", offset,
                                           length, streamLength));

    Stream* base = nullptr;
    int64_t baseOffset = FindBaseStream(&stream, base);
    // An exact type match: a class derived from FileStream takes the copying path below.
    if (base != nullptr && typeid(*base) == typeid(FileStream)) {
        // A second opening of the same path has its own position, so reading the sub-stream
        // doesn't move the caller's stream.
        auto file = std::make_unique<FileStream>(static_cast<FileStream*>(base)->Path(), FileOpenMode::Read);
        return std::make_unique<BoundedStreamView>(std::move(file), CheckedAdd(baseOffset, offset), length);
    }
    // Unlike the file path above, this moves the caller's stream and doesn't put it back.
    stream.Seek(offset, SeekOrigin::Begin);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    FillExactly(stream, bytes);
    return std::make_unique<MemoryStream>(std::move(bytes), false);
}

} // namespace Veltor
