#pragma once

// The line reader under the text formats: yields each line of a UTF-8 stream
// as a view into one reused buffer, so reading a file allocates no text per
// line. Lines end at a line feed; a carriage return right before it is
// dropped, a lone carriage return is an ordinary character; a last line
// without a terminator is yielded when it is not empty, and no empty line
// follows a final line feed. A UTF-8 byte-order mark at the start is dropped.
// The bytes are passed on as read (no UTF-8 check).
//
//     StreamLines lines(stream);
//     for (const LineView& line : lines) Parse(line.Text());
//
// Nothing is read before the first step. The buffer comes from the shared
// CharBufferPool and only grows (by doubling) when one line does not fit;
// it goes back to the pool when the enumeration ends or the object goes
// away. The stream is left open.

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {

// One line: Length characters from Start in Buffer. The buffer belongs to
// the sequence and is reused: a view is valid only until the next step.
struct LineView {
    std::span<const char> Buffer;
    int32_t Start = 0;
    int32_t Length = 0;

    std::string_view Text() const noexcept { return {Buffer.data() + Start, static_cast<std::size_t>(Length)}; }
};

class StreamLines {
public:
    using Iterator = EnumeratorIterator<StreamLines, LineView>;
    using Sentinel = EnumeratorSentinel;

    explicit StreamLines(Stream& stream) : stream_(&stream) {}
    ~StreamLines();
    StreamLines(StreamLines&& other) noexcept;
    StreamLines& operator=(StreamLines&&) = delete;
    StreamLines(const StreamLines&) = delete;
    StreamLines& operator=(const StreamLines&) = delete;

    // Steps to the next line; false (and the buffer returned) at the end.
    bool MoveNext();
    // The line of the last successful step.
    const LineView& Current() const noexcept { return current_; }
    // True when the current line is the last one and had no line feed.
    bool CurrentIsUnterminated() const noexcept { return state_ == State::LastLine; }
    bool Ended() const noexcept { return state_ == State::Ended; }

    // Starts the enumeration. Before any step this is the enumeration already
    // in hand; after steps it is a fresh one that reads on from where the
    // stream now stands (what the earlier one had read ahead is dropped).
    Iterator begin();
    Sentinel end() const noexcept { return {}; }

    // Ends the enumeration early: the buffer goes back to the pool and later
    // steps find the end. Harmless when already ended.
    void Dispose();

    // An enumeration cannot be rewound: NotSupportedError (begin() starts a
    // fresh one instead).
    [[noreturn]] void Reset();

private:
    friend class TextLines;

    // Drops the enumeration so that the next step starts afresh.
    void Restart();

    enum class State : uint8_t { NotStarted, Running, LastLine, Ended };

    void Start();
    void Finish();
    void Grow();
    int32_t ReadMore();

    Stream* stream_;
    std::vector<char> buffer_;
    int32_t filled_ = 0;
    int32_t start_ = 0; // where the current line begins
    int32_t scan_ = 0;  // where the search for its line feed goes on
    State state_ = State::NotStarted;
    LineView current_;
};

} // namespace Veltor
