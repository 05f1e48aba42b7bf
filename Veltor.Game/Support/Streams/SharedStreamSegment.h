#pragma once

// A counted handle on a stream that several readers share (see
// SharedStreamCore). A zip archive keeps one handle on its archive stream,
// hands a new handle to each package made from it, and every opened entry
// reads through a window (SharedStreamSubView) of its own; the archive stream
// closes when the last handle and window are gone.
//
// Release is atomic and happens once: of two racing releases (or a release
// and the destructor) only one gives the reference back. A released handle
// raises ObjectDisposedError.

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor {

class SharedStreamCore;
class SharedStreamSubView;
class Stream;

class SharedStreamSegment {
public:
    // The stream becomes shared from here on. ArgumentNullError for a missing
    // stream; ArgumentError naming "stream" when it cannot read or cannot
    // seek. When anything after the null test fails, the stream is closed.
    static std::unique_ptr<SharedStreamSegment> Create(std::unique_ptr<Stream> stream);

    explicit SharedStreamSegment(std::shared_ptr<SharedStreamCore> core) noexcept;
    ~SharedStreamSegment();
    SharedStreamSegment(const SharedStreamSegment&) = delete;
    SharedStreamSegment& operator=(const SharedStreamSegment&) = delete;

    // The shared stream's length.
    int64_t Length() const;
    // A new handle on the same stream.
    std::unique_ptr<SharedStreamSegment> CreateView() const;
    // A read-only window of [offset, offset + length) with a position of its
    // own. ArgumentOutOfRangeError naming a negative offset or length,
    // OverflowError when the end does not fit in int64, ArgumentError naming
    // "length" when the window reaches past the stream's end.
    std::unique_ptr<SharedStreamSubView> CreateSubView(int64_t offset, int64_t length) const;
    // Whether the other handle is present, this one is not released and both
    // are on the same stream.
    bool SameSegment(const SharedStreamSegment* other) const;
    // Gives the handle's reference back; later calls do nothing. The last
    // reference closes the stream, whose errors come through.
    void Release();
    bool IsReleased() const noexcept { return core_.load() == nullptr; }

private:
    std::shared_ptr<SharedStreamCore> Core() const;

    std::atomic<std::shared_ptr<SharedStreamCore>> core_;
};

} // namespace Veltor
