/*
 * Serves reads from a queue of decoded bytes and calls Fill when the queue runs short. Read and
 * ReadByte share the queue and finished_, so calls to them can be mixed. Once Fill has returned
 * true it is not called again, but bytes still queued are handed out.
 */
#include "Veltor.Game/Support/Streams/QueueReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstddef>

namespace Veltor {

QueueReadStream::QueueReadStream(std::unique_ptr<Stream> baseStream) {
    if (!baseStream) throw ArgumentNullError("baseStream");
    if (!baseStream->CanRead()) throw ArgumentError("The base stream must be readable.", "baseStream");
    baseStream_ = std::move(baseStream);
}

int32_t QueueReadStream::ReadByte() {
    while (buffer_.empty()) {
        if (finished_) return -1;
        // Fill may append bytes and return true in one call, so the loop looks at the queue again
        // before finished_ can turn into -1.
        finished_ = Fill(*baseStream_, buffer_);
    }
    uint8_t value = buffer_.front();
    buffer_.pop_front();
    return value;
}

int32_t QueueReadStream::Read(std::span<uint8_t> buffer) {
    std::size_t count = 0;
    auto take = [&] {
        std::size_t n = std::min(buffer.size() - count, buffer_.size());
        auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(n);
        std::copy(buffer_.begin(), end, buffer.begin() + static_cast<std::ptrdiff_t>(count));
        buffer_.erase(buffer_.begin(), end);
        count += n;
    };
    // Queued bytes go out first, so a request they can satisfy decodes nothing.
    take();
    while (count < buffer.size() && !finished_) {
        finished_ = Fill(*baseStream_, buffer_);
        take();
    }
    return static_cast<int32_t>(count);
}

void QueueReadStream::Close() { baseStream_->Close(); }

} // namespace Veltor
