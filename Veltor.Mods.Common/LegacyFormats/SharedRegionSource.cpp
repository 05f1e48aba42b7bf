/*
 * Shares one stream through a reference-counted core. The source holds one share from construction
 * to Dispose, and each window opened takes another. The core sits in an atomic pointer, which
 * Dispose empties and the other calls load afresh, so null there means disposed.
 */
#include "Veltor.Mods.Common/LegacyFormats/SharedRegionSource.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamCore.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor::Common {

SharedRegionSource::SharedRegionSource(std::unique_ptr<Stream> stream) {
    if (!stream) throw ArgumentNullError("stream");
    // The length is asked for just to let a failing stream raise its error here, while it can
    // still be closed.
    try {
        if (!stream->CanRead() || !stream->CanSeek())
            throw ArgumentError("A legacy package's stream must be readable and seekable.", "stream");
        (void)stream->Length();
        core_.store(std::make_shared<SharedStreamCore>(std::move(stream)));
    } catch (...) {
        // Null once the stream has been moved out, so only a stream still held here is closed.
        if (stream) stream->Close();
        throw;
    }
}

SharedRegionSource::~SharedRegionSource() {
    try {
        Dispose();
    } catch (...) {
        // Closing the stream failed; a destructor cannot report it.
    }
}

std::shared_ptr<SharedStreamCore> SharedRegionSource::Core() const {
    // The loaded copy keeps the core object in memory for the caller, even if another thread
    // disposes the source meanwhile.
    std::shared_ptr<SharedStreamCore> core = core_.load();
    if (!core) throw ObjectDisposedError("SharedRegionSource");
    return core;
}

int64_t SharedRegionSource::Length() const { return Core()->Length(); }

std::unique_ptr<Stream> SharedRegionSource::OpenRegion(int64_t offset, int64_t length) const {
    std::shared_ptr<SharedStreamCore> core = Core();
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The offset {} is negative.", offset));
    if (length < 0) throw ArgumentOutOfRangeError("length", fmt::format("The length {} is negative.", length));
    // The window's share is taken before the window exists; if making it fails, nobody else would
    // return that share, so the handler does.
    core->AddReference();
    try {
        return std::make_unique<SharedStreamSubView>(core, offset, length);
    } catch (...) {
        core->Release();
        throw;
    }
}

std::unique_ptr<Stream> SharedRegionSource::OpenWhole() const { return OpenRegion(0, Length()); }

void SharedRegionSource::Dispose() {
    // The exchange gives the pointer to one caller only, so simultaneous Dispose calls release the
    // share once.
    std::shared_ptr<SharedStreamCore> core = core_.exchange(nullptr);
    if (core) core->Release();
}

} // namespace Veltor::Common
