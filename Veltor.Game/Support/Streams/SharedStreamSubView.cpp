/*
 * Maps a window's own positions onto the shared stream and passes reads to the core, which does
 * the locking. The position stays in this object and is not locked. Closing drops the core
 * pointer: reads then throw, while Length and Position still answer.
 */
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamCore.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor {

SharedStreamSubView::SharedStreamSubView(std::shared_ptr<SharedStreamCore> core, int64_t offset,
                                         int64_t length) noexcept
    : core_(std::move(core)), offset_(offset), length_(length) {}

SharedStreamSubView::~SharedStreamSubView() {
    try {
        Close();
    } catch (...) {
        // Closing the shared stream failed; a destructor cannot report it.
    }
}

void SharedStreamSubView::SetPosition(int64_t position) {
    // The position just past the last byte is valid, and reads there return 0.
    if (position < 0 || position > length_)
        throw ArgumentOutOfRangeError(
            "value", fmt::format("The position {} lies outside the window of {} bytes.", position, length_));
    position_ = position;
}

int64_t SharedStreamSubView::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = length_; break;
    default:
        throw ArgumentOutOfRangeError(
            "origin", fmt::format("The seek origin {} is not Begin, Current or End.", static_cast<int32_t>(origin)));
    }
    // In a window of 100 bytes, End with -10 gives 90, while End with 1 gives 101 and is refused
    // by SetPosition. A refused seek leaves the old position in place.
    SetPosition(CheckedAdd(base, offset));
    return position_;
}

void SharedStreamSubView::SetLength(int64_t) { ThrowNotSupported("setting the length"); }

void SharedStreamSubView::Write(std::span<const uint8_t>) { ThrowNotSupported("writing"); }

int32_t SharedStreamSubView::Read(std::span<uint8_t> buffer) {
    if (!core_) throw ObjectDisposedError("SharedStreamSubView");
    int64_t remaining = length_ - position_;
    if (remaining < 1 || buffer.empty()) return 0;
    // The request is cut to the window so that a read cannot run into neighbouring data, and to
    // the int32_t range because the result is returned in that type.
    int64_t wanted =
        std::min<int64_t>({remaining, static_cast<int64_t>(buffer.size()), std::numeric_limits<int32_t>::max()});
    // Window positions are relative: position 5 in a window at offset 60 reads from stream
    // position 65.
    int32_t read = core_->ReadAt(CheckedAdd(offset_, position_), buffer.first(static_cast<std::size_t>(wanted)));
    position_ += read;
    return read;
}

void SharedStreamSubView::Close() {
    // The pointer is cleared before Release, so a second Close, or the destructor after a Close
    // that threw, does not give the reference back twice.
    std::shared_ptr<SharedStreamCore> core = std::move(core_);
    core_ = nullptr;
    if (core) core->Release();
}

} // namespace Veltor
