#pragma once

// The stream of a legacy package (an archive or a container), shared by the
// package and every file stream it has handed out. Each file stream is a
// read-only window onto a region of it with a position of its own; a read
// positions the stream and reads it as one step under one lock, so windows
// on different threads never disturb each other. The package's Dispose gives
// its share back; the stream closes once, when the last window has closed
// too. After Dispose the source raises ObjectDisposedError.

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor {
class SharedStreamCore;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

class SharedRegionSource {
public:
    // ArgumentNullError for a missing stream; ArgumentError ("stream") for
    // one that cannot read or seek, which is closed then.
    explicit SharedRegionSource(std::unique_ptr<Stream> stream);
    ~SharedRegionSource();
    SharedRegionSource(const SharedRegionSource&) = delete;
    SharedRegionSource& operator=(const SharedRegionSource&) = delete;

    // The stream's length when it was shared.
    int64_t Length() const;
    // A window of `length` bytes from `offset`; ArgumentOutOfRangeError for
    // a negative offset or length. A window reaching past the stream's end
    // is made all the same: its reads end early there.
    std::unique_ptr<Stream> OpenRegion(int64_t offset, int64_t length) const;
    // The whole stream as one window.
    std::unique_ptr<Stream> OpenWhole() const;

    // Gives the package's share back; later calls do nothing.
    void Dispose();
    bool IsDisposed() const noexcept { return core_.load() == nullptr; }

private:
    std::shared_ptr<SharedStreamCore> Core() const;

    std::atomic<std::shared_ptr<SharedStreamCore>> core_;
};

} // namespace Veltor::Common
