#pragma once

// The lines of a UTF-8 stream as texts, read lazily. A line ends at a line
// feed, a carriage return, or a carriage return followed by a line feed; the
// terminator is not part of the line, and no empty line follows a final
// terminator. A UTF-8 byte-order mark at the start is dropped and ill-formed
// bytes read as U+FFFD. The stream is left open.
//
// Nothing is read before the first step. A second begin() before any step is
// the same enumeration; after steps it starts a fresh one that reads on from
// where the stream now stands.

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"

#include <string>
#include <string_view>

namespace Veltor {

class TextLines {
public:
    using Iterator = EnumeratorIterator<TextLines, std::string>;
    using Sentinel = EnumeratorSentinel;

    explicit TextLines(Stream& stream) : lines_(stream) {}

    bool MoveNext();
    const std::string& Current() const noexcept { return current_; }
    bool Ended() const noexcept { return lines_.Ended(); }

    Iterator begin();
    Sentinel end() const noexcept { return {}; }

    // An enumeration cannot be rewound: NotSupportedError.
    [[noreturn]] void Reset();

private:
    // Lines are split at line feeds by StreamLines and then at the carriage
    // returns within them; `rest_` is what remains of the current piece.
    StreamLines lines_;
    std::string_view rest_;
    bool hasRest_ = false;
    bool stepped_ = false;
    std::string current_;
};

// The name the text formats know this sequence by.
using StreamLineStrings = TextLines;

} // namespace Veltor
