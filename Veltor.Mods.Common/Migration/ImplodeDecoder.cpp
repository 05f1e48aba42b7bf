/*
 * Turns literals and back-references into bytes in a circular window, which serves both as output
 * buffer and as history. Each full window is written out and then overwritten from the start, so
 * its old bytes stay available to later matches until they are replaced. The loop ends only at the
 * end code or by an exception.
 */
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Migration/ImplodeBitReader.h"
#include "Veltor.Mods.Common/Migration/ImplodeHuffman.h"
#include "Veltor.Mods.Common/Migration/ImplodeTables.h"

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

// Equal to the farthest distance possible: (63 << 6 | 63) + 1 = 4096.
constexpr int32_t WindowSize = 4096;

} // namespace

const ImplodeHuffman& ImplodeDecoder::LiteralCode() {
    static const ImplodeHuffman code(ImplodeTables::Literals, 256);
    return code;
}

const ImplodeHuffman& ImplodeDecoder::LengthCode() {
    static const ImplodeHuffman code(ImplodeTables::Lengths, 16);
    return code;
}

const ImplodeHuffman& ImplodeDecoder::DistanceCode() {
    static const ImplodeHuffman code(ImplodeTables::Distances, 64);
    return code;
}

void ImplodeDecoder::Decompress(Stream& input, Stream& output, const Progress& progress, int64_t maxOutputBytes) {
    const int64_t inputStart = input.Position();
    ImplodeBitReader bits(input);
    const uint32_t literalMode = bits.ReadBits(8);
    if (literalMode > 1) throw NotSupportedError("The imploded data uses a literal coding that is not supported.");
    const uint32_t dictionary = bits.ReadBits(8);
    if (dictionary < 4 || dictionary > 6)
        throw InvalidDataError("The imploded data names a dictionary size outside 1 to 4 KiB.");

    int64_t written = 0;
    std::array<uint8_t, WindowSize> window{};
    int32_t next = 0;
    bool first = true;
    auto report = [&] {
        if (progress) progress(input.Position() - inputStart, written);
    };
    auto writeOut = [&](int32_t count) {
        // Checked before writing, so the output never exceeds the limit; subtracting avoids an
        // overflow of written + count.
        if (count > maxOutputBytes - written)
            throw InvalidDataError("The imploded data expands beyond the size allowed for it.");
        output.Write(std::span<const uint8_t>(window.data(), static_cast<std::size_t>(count)));
        written += count;
    };
    auto flushIfFull = [&] {
        if (next < WindowSize) return;
        writeOut(WindowSize);
        report();
        next = 0;
        // From here on every window slot holds real output, so any distance is valid.
        first = false;
    };

    for (;;) {
        if (bits.ReadBit() == 1) {
            const int32_t symbol = LengthCode().Decode(bits);
            const int32_t length =
                ImplodeTables::LengthBase[static_cast<std::size_t>(symbol)] +
                static_cast<int32_t>(bits.ReadBits(ImplodeTables::LengthExtraBits[static_cast<std::size_t>(symbol)]));
            // The last length symbol with extra bits of 254 gives 265 + 254 = 519. No distance
            // follows it, so this test comes before one is read.
            if (length == ImplodeTables::EndOfStreamLength) {
                writeOut(next);
                report();
                return;
            }
            // Matches of 2 bytes have 2 low distance bits and reach back at most (63 << 2 | 3) + 1
            // = 256 bytes.
            const int32_t low = length == 2 ? 2 : static_cast<int32_t>(dictionary);
            const int32_t distance =
                (DistanceCode().Decode(bits) << low | static_cast<int32_t>(bits.ReadBits(low))) + 1;
            if (first && distance > next) throw InvalidDataError("The imploded data refers to bytes before its start.");
            for (int32_t left = length; left > 0;) {
                int32_t from = next - distance;
                if (from < 0) from += WindowSize;
                // Each run stops where the source or the target meets the window's end. With next
                // 100 and distance 300, from is 3896 and at most 200 bytes are copied before the
                // source wraps to 0. The copy goes byte by byte, forwards, because a distance
                // shorter than the length repeats bytes just written.
                const int32_t n = std::min(left, (next < distance ? distance : WindowSize) - next);
                for (int32_t i = 0; i < n; ++i)
                    window[static_cast<std::size_t>(next + i)] = window[static_cast<std::size_t>(from + i)];
                next += n;
                left -= n;
                flushIfFull();
            }
        } else {
            const int32_t literal =
                literalMode == 1 ? LiteralCode().Decode(bits) : static_cast<int32_t>(bits.ReadBits(8));
            window[static_cast<std::size_t>(next++)] = static_cast<uint8_t>(literal);
            flushIfFull();
        }
    }
}

} // namespace Veltor::Common
