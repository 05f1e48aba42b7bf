/*
 * Forwards each stream call through Inner(), which fetches the wrapped pointer under the lock and
 * lets the call itself run unlocked. TakeOwnership and Close change the pointers under that same
 * lock. A null inner_ marks the view as closed, and nothing sets it again.
 */
#include "Veltor.Game/Support/Streams/SynchronizedStreamView.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

std::unique_ptr<SynchronizedStreamView> SynchronizedStreamView::Create(Stream* stream) {
    if (stream == nullptr) throw ArgumentNullError("stream");
    if (!stream->CanRead()) throw ArgumentError("The wrapped stream must be readable.", "stream");
    if (!stream->CanSeek()) throw ArgumentError("The wrapped stream must be seekable.", "stream");
    // make_unique needs a public constructor; the Passkey argument steers callers here, where the
    // stream has been checked.
    return std::make_unique<SynchronizedStreamView>(Passkey{}, *stream);
}

SynchronizedStreamView::~SynchronizedStreamView() {
    try {
        Close();
    } catch (...) {
        // Closing the owned stream failed; a destructor cannot report it.
    }
}

Stream& SynchronizedStreamView::Inner() const {
    std::lock_guard guard(lock_);
    if (inner_ == nullptr) throw ObjectDisposedError("SynchronizedStreamView");
    return *inner_;
}

void SynchronizedStreamView::TakeOwnership(std::unique_ptr<Stream>& stream) {
    std::lock_guard guard(lock_);
    if (inner_ == nullptr) throw ObjectDisposedError("SynchronizedStreamView");
    // An empty pointer is refused here too, since inner_ is known to be non-null by now. The check
    // precedes the move, so a refused stream stays in the caller's pointer.
    if (stream.get() != inner_) throw ArgumentError("The view can only own the stream it wraps.", "stream");
    owned_ = std::move(stream);
}

bool SynchronizedStreamView::OwnsInner() const {
    std::lock_guard guard(lock_);
    return owned_ != nullptr;
}

bool SynchronizedStreamView::CanRead() const { return Inner().CanRead(); }
bool SynchronizedStreamView::CanSeek() const { return Inner().CanSeek(); }
bool SynchronizedStreamView::CanWrite() const { return Inner().CanWrite(); }
int64_t SynchronizedStreamView::Length() const { return Inner().Length(); }
int64_t SynchronizedStreamView::Position() const { return Inner().Position(); }
void SynchronizedStreamView::SetPosition(int64_t position) { Inner().SetPosition(position); }
int64_t SynchronizedStreamView::Seek(int64_t offset, SeekOrigin origin) { return Inner().Seek(offset, origin); }
void SynchronizedStreamView::SetLength(int64_t length) { Inner().SetLength(length); }
int32_t SynchronizedStreamView::Read(std::span<uint8_t> buffer) { return Inner().Read(buffer); }
int32_t SynchronizedStreamView::ReadByte() { return Inner().ReadByte(); }
void SynchronizedStreamView::Write(std::span<const uint8_t> buffer) { Inner().Write(buffer); }
void SynchronizedStreamView::Flush() { Inner().Flush(); }

void SynchronizedStreamView::Close() {
    // Declared outside the locked block so that the wrapped stream is closed and destroyed after
    // lock_ is released.
    std::unique_ptr<Stream> owned;
    {
        std::lock_guard guard(lock_);
        // A repeated Close does nothing, which lets the destructor call it after an explicit one.
        if (inner_ == nullptr) return;
        // Cleared before the wrapped stream is closed, so the view counts as closed even if that
        // throws.
        inner_ = nullptr;
        owned = std::move(owned_);
    }
    if (owned) owned->Close();
}

} // namespace Veltor
