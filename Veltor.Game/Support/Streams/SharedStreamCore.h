#pragma once

// The owner of one seekable stream that several readers share: a lock, the
// stream and a count of the handles and windows that use it. Every read
// positions the stream and reads it under the lock, so windows on different
// threads never disturb each other. The stream is closed exactly once, by the
// release that brings the count to 0; from then on every use is an
// ObjectDisposedError.
//
// Held through std::shared_ptr by SharedStreamSegment handles and
// SharedStreamSubView windows; the object outlives its stream so that late
// users get a clean error.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace Veltor {

class Stream;

class SharedStreamCore {
public:
    // The stream's length is read once, here. The count starts at 1, for the
    // first handle.
    explicit SharedStreamCore(std::unique_ptr<Stream> stream);
    ~SharedStreamCore();
    SharedStreamCore(const SharedStreamCore&) = delete;
    SharedStreamCore& operator=(const SharedStreamCore&) = delete;

    int64_t Length() const noexcept { return length_; }

    // ObjectDisposedError once the stream is gone, OverflowError when the
    // count cannot grow.
    void AddReference();
    // Positions the stream and reads into the span, under the lock; the
    // number of bytes read, 0 from the stream's length on.
    int32_t ReadAt(int64_t position, std::span<uint8_t> buffer);
    // Drops one reference; the last one closes the stream (outside the lock).
    // A count already at 0 is left alone.
    void Release();

    // Whether the stream is still open (for tests and diagnostics).
    bool IsAttached() const;

private:
    mutable std::mutex lock_;
    std::unique_ptr<Stream> stream_;
    int32_t count_ = 1;
    int64_t length_;
};

} // namespace Veltor
