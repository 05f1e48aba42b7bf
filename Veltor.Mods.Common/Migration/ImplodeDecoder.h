#pragma once

// Decompresses one stream of the implode method: a literal-mode byte (0:
// literals are plain bytes, 1: they are coded), a dictionary byte (4 to 6:
// 1, 2 or 4 KiB of history), then literals and (length, distance) matches
// up to the end code, through a 4096-byte window that is written out each
// time it fills and once more at the end.

#include <cstdint>
#include <functional>
#include <limits>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class ImplodeHuffman;

class ImplodeDecoder {
public:
    // (bytes read from the input, bytes written to the output), both since
    // the call began; called after each window written.
    using Progress = std::function<void(int64_t, int64_t)>;

    // Reads from the input's position and writes at the output's.
    // NotSupportedError for coded literals of another kind; InvalidDataError
    // for a bad dictionary byte, a distance before the start of the data or
    // more output than maxOutputBytes; EndOfStreamError for a truncated
    // input (the window in hand is not written).
    static void Decompress(Stream& input, Stream& output, const Progress& progress = {},
                           int64_t maxOutputBytes = std::numeric_limits<int64_t>::max());

    // The three codes, built once.
    static const ImplodeHuffman& LiteralCode();
    static const ImplodeHuffman& LengthCode();
    static const ImplodeHuffman& DistanceCode();
};

} // namespace Veltor::Common
