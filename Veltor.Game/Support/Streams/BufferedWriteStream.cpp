/*
 * Gathers written bytes in a vector that never holds more than the capacity and passes them to the
 * inner stream in the order they came. Both write methods drain it when the next bytes would not
 * fit, and Flush drains it before flushing the inner stream. A null inner_ marks the closed state.
 */
#include "Veltor.Game/Support/Streams/BufferedWriteStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor {

BufferedWriteStream::BufferedWriteStream(std::unique_ptr<Stream> inner, std::size_t capacity)
    : inner_(std::move(inner)), capacity_(capacity) {
    if (inner_ == nullptr) throw ArgumentNullError("inner");
    if (capacity_ == 0) throw ArgumentOutOfRangeError("capacity", "A write buffer needs room for one byte at least.");
    buffer_.reserve(capacity_);
}

BufferedWriteStream::~BufferedWriteStream() {
    try {
        Close();
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel,
                     fmt::format("A buffered stream lost {} bytes on closing: {}", buffer_.size(), error.what()));
    }
}

void BufferedWriteStream::CheckOpen() const {
    if (inner_ == nullptr) throw ObjectDisposedError("BufferedWriteStream");
}

void BufferedWriteStream::Drain() {
    if (buffer_.empty()) return;
    inner_->Write(buffer_);
    buffer_.clear();
}

void BufferedWriteStream::Write(std::span<const uint8_t> buffer) {
    CheckOpen();
    // The subtraction cannot wrap, since buffer_ never exceeds capacity_. With a capacity of 8 and
    // 5 bytes pending, 3 more still fit, while 4 first drain the 5 and are then gathered.
    if (buffer.size() > capacity_ - buffer_.size()) {
        Drain();
        if (buffer.size() >= capacity_) {
            inner_->Write(buffer);
            return;
        }
    }
    buffer_.insert(buffer_.end(), buffer.begin(), buffer.end());
}

void BufferedWriteStream::WriteByte(uint8_t value) {
    CheckOpen();
    if (buffer_.size() == capacity_) Drain();
    buffer_.push_back(value);
}

void BufferedWriteStream::Flush() {
    CheckOpen();
    Drain();
    inner_->Flush();
}

void BufferedWriteStream::Close() {
    if (inner_ == nullptr) return;
    // Taking the pointer out first leaves the stream closed whatever follows, so after a failed
    // Close the destructor's call returns at once.
    std::unique_ptr<Stream> inner = std::move(inner_);
    // The stream under it is closed even when the last bytes cannot go.
    try {
        if (!buffer_.empty()) {
            inner->Write(buffer_);
            // Cleared only after the write succeeded, so the destructor can still count the lost
            // bytes.
            buffer_.clear();
        }
        inner->Flush();
    } catch (...) {
        inner->Close();
        throw;
    }
    inner->Close();
}

} // namespace Veltor
