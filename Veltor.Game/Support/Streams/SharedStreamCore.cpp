#include "Veltor.Game/Support/Streams/SharedStreamCore.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <limits>

namespace Veltor {

SharedStreamCore::SharedStreamCore(std::unique_ptr<Stream> stream)
    : stream_(std::move(stream)), length_(stream_->Length()) {}

SharedStreamCore::~SharedStreamCore() {
    // Normally the last release closed it; a core dropped without releases
    // still closes what it holds.
    if (stream_) {
        try {
            stream_->Close();
        } catch (...) {
            // A destructor cannot report; the stream is gone either way.
        }
    }
}

void SharedStreamCore::AddReference() {
    std::lock_guard guard(lock_);
    if (!stream_) throw ObjectDisposedError("SharedStreamCore");
    if (count_ == std::numeric_limits<int32_t>::max()) throw OverflowError("The shared stream has too many users.");
    ++count_;
}

int32_t SharedStreamCore::ReadAt(int64_t position, std::span<uint8_t> buffer) {
    std::lock_guard guard(lock_);
    if (!stream_) throw ObjectDisposedError("SharedStreamCore");
    // A window an entry table placed past the end reads nothing there; the
    // stream itself (a window too, for a nested archive) may refuse to be
    // positioned beyond its end.
    if (position >= length_) return 0;
    stream_->SetPosition(position);
    return stream_->Read(buffer);
}

void SharedStreamCore::Release() {
    std::unique_ptr<Stream> detached;
    {
        std::lock_guard guard(lock_);
        if (count_ >= 1 && --count_ == 0) detached = std::move(stream_);
    }
    if (detached) detached->Close();
}

bool SharedStreamCore::IsAttached() const {
    std::lock_guard guard(lock_);
    return stream_ != nullptr;
}

} // namespace Veltor
