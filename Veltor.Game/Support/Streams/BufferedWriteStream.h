#pragma once

// A write-only stream that gathers small writes in a buffer of its own and
// hands them to the stream under it in large ones: when the buffer would
// overflow, on Flush and on Close. A write at least as large as the buffer
// goes through at once (after what was gathered before it). Nothing is
// reordered; what was not flushed yet is lost only when the owner never
// flushes or closes it.
//
// Closing flushes, then closes the stream under it; the destructor closes
// too and logs a failure instead of raising it. Not seekable.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {

class BufferedWriteStream final : public Stream {
public:
    static constexpr std::size_t DefaultCapacity = 64 * 1024;
    static constexpr std::string_view LogChannel = "debug";

    // ArgumentNullError for a null stream, ArgumentOutOfRangeError for a
    // zero capacity.
    explicit BufferedWriteStream(std::unique_ptr<Stream> inner, std::size_t capacity = DefaultCapacity);
    ~BufferedWriteStream() override;

    bool CanRead() const override { return false; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return inner_ != nullptr && inner_->CanWrite(); }

    using Stream::Write;
    // ObjectDisposedError once closed.
    void Write(std::span<const uint8_t> buffer) override;
    void WriteByte(uint8_t value) override;
    // Hands the gathered bytes on and flushes the stream under it.
    void Flush() override;
    void Close() override;

    // The bytes gathered and not handed on yet.
    std::size_t Pending() const noexcept { return buffer_.size(); }

private:
    void CheckOpen() const;
    void Drain();

    std::unique_ptr<Stream> inner_;
    std::vector<uint8_t> buffer_;
    std::size_t capacity_;
};

} // namespace Veltor
