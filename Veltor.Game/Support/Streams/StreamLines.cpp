/*
 * Splits buffered bytes into lines in MoveNext, which drives the rest: the first step runs Start,
 * and later ones search the bytes from scan_ to filled_ for a line feed. When none is found, the
 * unfinished line moves to the front, Grow makes room if it fills the buffer, and ReadMore appends
 * to it. An empty buffer_ means that nothing is rented, which the destructor, Restart and Finish
 * test before returning it to the pool.
 */
#include "Veltor.Game/Support/Streams/StreamLines.h"

#include "Veltor.Game/Support/Streams/CharBufferPool.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cstring>
#include <utility>

namespace Veltor {

StreamLines::~StreamLines() {
    if (!buffer_.empty()) CharBufferPool::Shared().Return(std::move(buffer_));
}

// Moving a vector hands over its storage, so the copied current_ still views valid bytes. The
// source is left with an empty buffer, and its later steps return false.
StreamLines::StreamLines(StreamLines&& other) noexcept
    : stream_(other.stream_), buffer_(std::move(other.buffer_)), filled_(other.filled_), start_(other.start_),
      scan_(other.scan_), state_(other.state_), current_(other.current_) {
    other.state_ = State::Ended;
}

StreamLines::Iterator StreamLines::begin() {
    if (state_ != State::NotStarted) Restart();
    MoveNext();
    return Iterator(this);
}

void StreamLines::Dispose() { Finish(); }

void StreamLines::Reset() { throw NotSupportedError("A line enumeration cannot be reset."); }

void StreamLines::Restart() {
    if (!buffer_.empty()) CharBufferPool::Shared().Return(std::move(buffer_));
    buffer_.clear();
    filled_ = start_ = scan_ = 0;
    current_ = {};
    state_ = State::NotStarted;
}

void StreamLines::Start() {
    buffer_ = CharBufferPool::Shared().Rent(128);
    filled_ = start_ = scan_ = 0;
    state_ = State::Running;
    // A byte-order mark may arrive split over reads; collect its three bytes
    // (or as many as match) before deciding.
    static constexpr char Bom[3] = {'\xEF', '\xBB', '\xBF'};
    // Reads on only while the bytes could still become a mark: a lone EF leads to another read,
    // while a first "a" stops the loop and stays as text.
    while (filled_ < 3 && (filled_ == 0 || std::memcmp(buffer_.data(), Bom, static_cast<std::size_t>(filled_)) == 0)) {
        if (ReadMore() == 0) break;
    }
    if (filled_ >= 3 && std::memcmp(buffer_.data(), Bom, 3) == 0) {
        std::memmove(buffer_.data(), buffer_.data() + 3, static_cast<std::size_t>(filled_ - 3));
        filled_ -= 3;
    }
}

void StreamLines::Finish() {
    if (!buffer_.empty()) CharBufferPool::Shared().Return(std::move(buffer_));
    buffer_.clear();
    current_ = {};
    state_ = State::Ended;
}

void StreamLines::Grow() {
    auto size = static_cast<int32_t>(buffer_.size());
    if (size >= CharBufferPool::MaxLength)
        throw InvalidOperationError(fmt::format("A line is longer than {} bytes.", CharBufferPool::MaxLength));
    std::vector<char> larger = CharBufferPool::Shared().Rent(size * 2);
    std::memcpy(larger.data(), buffer_.data(), static_cast<std::size_t>(filled_));
    CharBufferPool::Shared().Return(std::exchange(buffer_, std::move(larger)));
}

// Reads after the filled characters, as many as fit; returns the count.
int32_t StreamLines::ReadMore() {
    auto free = std::span(reinterpret_cast<uint8_t*>(buffer_.data()) + filled_,
                          buffer_.size() - static_cast<std::size_t>(filled_));
    int32_t n = stream_->Read(free);
    if (n > 0) filled_ += n;
    return n > 0 ? n : 0;
}

bool StreamLines::MoveNext() {
    switch (state_) {
    case State::Ended: return false;
    // The buffer was kept so that the last line's view stayed usable until this step.
    case State::LastLine: Finish(); return false;
    case State::NotStarted: Start(); break;
    case State::Running: break;
    }
    for (;;) {
        const char* data = buffer_.data();
        if (scan_ < filled_) {
            auto* lf =
                static_cast<const char*>(std::memchr(data + scan_, '\n', static_cast<std::size_t>(filled_ - scan_)));
            if (lf != nullptr) {
                auto i = static_cast<int32_t>(lf - data);
                // For "ab\r\ncd", i is 3 and end is 2, so the line is "ab" and the next starts at
                // 4. On an empty line, data[i - 1] is the previous line feed, so end never falls
                // below start_.
                int32_t end = (i >= 1 && data[i - 1] == '\r') ? i - 1 : i;
                current_ = {std::span<const char>(buffer_), start_, end - start_};
                start_ = scan_ = i + 1;
                return true;
            }
        }
        // No line feed in what is buffered: make room and read more.
        if (start_ >= 1) {
            std::memmove(buffer_.data(), data + start_, static_cast<std::size_t>(filled_ - start_));
            filled_ -= start_;
            start_ = 0;
        }
        // Tested after the move, so only a line that fills the whole buffer makes it grow. With no
        // room left, ReadMore would return 0, which reads as the end of the stream.
        if (filled_ == static_cast<int32_t>(buffer_.size())) Grow();
        scan_ = filled_;
        if (ReadMore() > 0) continue;
        if (filled_ > 0) {
            current_ = {std::span<const char>(buffer_), 0, filled_};
            state_ = State::LastLine;
            return true;
        }
        Finish();
        return false;
    }
}

} // namespace Veltor
