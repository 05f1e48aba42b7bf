// The legacy isometric map's tile pack: unpacking LZO1X chunks of 8192
// bytes into one buffer, against calling liblzo2's checked decoder on the
// same chunks directly.

#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace IsoMapChunksBench {

using Bytes = std::vector<uint8_t>;
// Input compresses generated tile records once, in blocks of at most this many plain bytes, and
// both benchmarks unpack that same stream into a buffer of the full plain size. One hands the
// stream to UnpackLzoChunks, the other walks the chunk headers itself and calls the decoder for
// each block. Their throughput is given in unpacked bytes.
constexpr std::size_t ChunkSize = 8192;

// Tile records of a 200 x 200 map: coordinates counting up, few templates.
Bytes TileRecordBytes() {
    Bytes bytes;
    // Makes 79800 records of 11 bytes, 877800 bytes in all, with the coordinates stored low byte
    // first. Record 400 has rx 1, ry 1 and template 9.
    for (uint32_t i = 0; i < 399 * 200; ++i) {
        const uint32_t rx = i % 399, ry = i / 399, templateId = (i / 7) % 12;
        bytes.insert(bytes.end(), {static_cast<uint8_t>(rx), static_cast<uint8_t>(rx >> 8), static_cast<uint8_t>(ry),
                                   static_cast<uint8_t>(ry >> 8), static_cast<uint8_t>(templateId), 0, 0, 0,
                                   static_cast<uint8_t>(i % 4), static_cast<uint8_t>((i / 50) % 3), 0});
    }
    return bytes;
}

struct Chunked {
    Bytes plain;
    Bytes packed;
};

const Chunked& Input() {
    // The static makes packing happen once, on first use and outside the timed loops. It also runs
    // lzo_init before either benchmark decodes anything.
    static const Chunked input = [] {
        lzo_init();
        Chunked made{TileRecordBytes(), {}};
        std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
        for (std::size_t at = 0; at < made.plain.size(); at += ChunkSize) {
            const std::size_t length = std::min(ChunkSize, made.plain.size() - at);
            // Incompressible data grows under LZO, so the block is sized for the worst case: 8771
            // bytes for 8192 plain ones.
            Bytes block(length + length / 16 + 67);
            lzo_uint blockLength = block.size();
            lzo1x_1_compress(made.plain.data() + at, length, block.data(), &blockLength, work.data());
            // Each block is preceded by its packed and its plain length, two bytes each, low byte
            // first. Both fit, as neither exceeds 8771.
            made.packed.insert(made.packed.end(),
                               {static_cast<uint8_t>(blockLength), static_cast<uint8_t>(blockLength >> 8),
                                static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
            // Copies only the blockLength bytes that the compressor wrote, not the spare room
            // behind them.
            made.packed.insert(made.packed.end(), block.begin(),
                               block.begin() + static_cast<std::ptrdiff_t>(blockLength));
        }
        return made;
    }();
    return input;
}

void BM_UnpackChunks(benchmark::State& state) {
    const Chunked& input = Input();
    Bytes out(input.plain.size());
    for (auto _ : state) {
        Veltor::Common::IsoMapImporter::UnpackLzoChunks(input.packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void BM_RawDecoder(benchmark::State& state) {
    const Chunked& input = Input();
    Bytes out(input.plain.size());
    for (auto _ : state) {
        std::size_t source = 0, destination = 0;
        while (source + 4 <= input.packed.size()) {
            const std::size_t packedSize = input.packed[source] | (input.packed[source + 1] << 8);
            // Skips the whole header; the plain length in its last two bytes is not needed here.
            source += 4;
            // Goes in as the room left in the output and comes back as the number of bytes
            // produced, which then moves the destination on.
            lzo_uint written = out.size() - destination;
            lzo1x_decompress_safe(input.packed.data() + source, packedSize, out.data() + destination, &written,
                                  nullptr);
            source += packedSize;
            destination += written;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

BENCHMARK(BM_UnpackChunks)->Name("IsoMapLzoChunks/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDecoder)->Name("IsoMapLzoChunks/Reference.lzo1x")->Unit(benchmark::kMicrosecond);

} // namespace IsoMapChunksBench
