// Bytes as the raw deflate blocks of a legacy archive, through the one
// inflater the archive readers reuse block after block: a first byte
// chooses the size of the output pieces, then each block is a two-byte
// length of history (earlier output the block may refer to), the history, a
// two-byte length of data and the data. zlib's own one-shot inflation of
// the same block decides what must come out: the same bytes and the end of
// the stream where it ends, nothing but InvalidDataError where it is
// corrupt, and nothing more than it gives for a block that stops short.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/RawInflater.h"

#include "FuzzSupport.h"

#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;
using Bytes = std::vector<uint8_t>;

// A large block could inflate to far more than its size; both sides stop
// at the same cap.
constexpr std::size_t OutputCap = 1 << 20;

enum class Outcome { Ended, Short, Corrupt, TooLong };

struct Reference {
    Outcome Result = Outcome::Short;
    Bytes Output;
};

Reference Inflate(std::span<const uint8_t> history, std::span<const uint8_t> input) {
    Reference reference;
    z_stream z{};
    Check(inflateInit2(&z, -MAX_WBITS) == Z_OK);
    if (history.size() > 32768) history = history.last(32768);
    if (!history.empty()) inflateSetDictionary(&z, history.data(), static_cast<uInt>(history.size()));
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    uint8_t piece[4096];
    for (;;) {
        z.next_out = piece;
        z.avail_out = sizeof piece;
        const int result = inflate(&z, Z_NO_FLUSH);
        reference.Output.insert(reference.Output.end(), piece, piece + (sizeof piece - z.avail_out));
        if (reference.Output.size() > OutputCap) {
            reference.Result = Outcome::TooLong;
            break;
        }
        if (result == Z_STREAM_END) {
            reference.Result = Outcome::Ended;
            break;
        }
        if (result == Z_BUF_ERROR || (result == Z_OK && z.avail_in == 0 && z.avail_out == sizeof piece)) break;
        if (result != Z_OK) {
            reference.Result = Outcome::Corrupt;
            break;
        }
    }
    inflateEnd(&z);
    return reference;
}

struct TooLong {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Veltor::Fuzzing::ByteReader input{data, size};
    const std::size_t pieceBytes = 1 + input.Byte() % 64 * 97;
    Veltor::Common::RawInflater inflater(pieceBytes);
    const auto part = [&] {
        std::size_t length = input.Byte();
        length = (length << 8) | input.Byte();
        length = std::min(length, input.Size - input.At);
        const std::span<const uint8_t> bytes(input.Data + input.At, length);
        input.At += length;
        return bytes;
    };
    while (input.More()) {
        const std::span<const uint8_t> history = part();
        const std::span<const uint8_t> block = part();
        const Reference reference = Inflate(history, block);
        Bytes output;
        bool ended = false;
        inflater.Reset(history);
        try {
            ended = inflater.Inflate(
                block,
                [&](std::span<const uint8_t> piece) {
                    Check(!piece.empty() && piece.size() <= pieceBytes);
                    output.insert(output.end(), piece.begin(), piece.end());
                    if (output.size() > OutputCap) throw TooLong{};
                },
                "fuzz");
        } catch (const Veltor::InvalidDataError&) {
            Check(reference.Result == Outcome::Corrupt);
            continue;
        } catch (const TooLong&) {
            Check(reference.Result == Outcome::TooLong);
            // The inflater stopped inside a call; the next block resets it.
            continue;
        }
        Check(reference.Result == (ended ? Outcome::Ended : Outcome::Short));
        Check(output == reference.Output);
    }
    return 0;
}
