/*
 * Hands out counted access to one shared stream. Create wraps the stream in a core whose count
 * starts at 1 for the first handle; CreateView and CreateSubView each add a reference and pass it
 * to the object they build, which gives it back on release. The core pointer is atomic, and
 * methods work on a local copy of it.
 */
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamCore.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

std::unique_ptr<SharedStreamSegment> SharedStreamSegment::Create(std::unique_ptr<Stream> stream) {
    if (!stream) throw ArgumentNullError("stream");
    try {
        if (!stream->CanRead()) throw ArgumentError("A shared stream must be readable.", "stream");
        if (!stream->CanSeek()) throw ArgumentError("A shared stream must be seekable.", "stream");
        // Asked first so that a stream that cannot tell its length is still
        // ours to close below.
        (void)stream->Length();
        // If the core cannot be allocated, stream has not been moved from and the handler below
        // still closes it. Once the core has taken it, stream is null there.
        return std::make_unique<SharedStreamSegment>(std::make_shared<SharedStreamCore>(std::move(stream)));
    } catch (...) {
        if (stream) stream->Close();
        throw;
    }
}

SharedStreamSegment::SharedStreamSegment(std::shared_ptr<SharedStreamCore> core) noexcept : core_(std::move(core)) {}

SharedStreamSegment::~SharedStreamSegment() {
    try {
        Release();
    } catch (...) {
        // Closing the shared stream failed; a destructor cannot report it.
    }
}

std::shared_ptr<SharedStreamCore> SharedStreamSegment::Core() const {
    // The local pointer keeps the core alive even if another thread releases this handle
    // meanwhile.
    std::shared_ptr<SharedStreamCore> core = core_.load();
    if (!core) throw ObjectDisposedError("SharedStreamSegment");
    return core;
}

int64_t SharedStreamSegment::Length() const { return Core()->Length(); }

std::unique_ptr<SharedStreamSegment> SharedStreamSegment::CreateView() const {
    std::shared_ptr<SharedStreamCore> core = Core();
    // The reference must be added before the new handle exists, because the constructor adopts one
    // and does not count it. A core whose stream is already closed throws here.
    core->AddReference();
    return std::make_unique<SharedStreamSegment>(std::move(core));
}

std::unique_ptr<SharedStreamSubView> SharedStreamSegment::CreateSubView(int64_t offset, int64_t length) const {
    std::shared_ptr<SharedStreamCore> core = Core();
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The offset {} is negative.", offset));
    if (length < 0) throw ArgumentOutOfRangeError("length", fmt::format("The length {} is negative.", length));
    int64_t end = 0;
    if (__builtin_add_overflow(offset, length, &end))
        throw OverflowError(fmt::format("The window {}+{} ends beyond the largest position.", offset, length));
    // A window may end exactly at the stream's end: with 100 bytes, 60+40 passes and 60+41 fails.
    // An empty window at offset 100 is allowed too.
    if (core->Length() < end)
        throw ArgumentError(fmt::format("The window {}+{} reaches past the end of the {} bytes of the stream.", offset,
                                        length, core->Length()),
                            "length");
    core->AddReference();
    return std::make_unique<SharedStreamSubView>(std::move(core), offset, length);
}

bool SharedStreamSegment::SameSegment(const SharedStreamSegment* other) const {
    if (other == nullptr) return false;
    std::shared_ptr<SharedStreamCore> core = core_.load();
    // Without the null test, two released handles would count as the same segment.
    return core != nullptr && core == other->core_.load();
}

void SharedStreamSegment::Release() {
    // The local pointer also keeps the core alive until its own Release has returned.
    std::shared_ptr<SharedStreamCore> core = core_.exchange(nullptr);
    if (core) core->Release();
}

} // namespace Veltor
