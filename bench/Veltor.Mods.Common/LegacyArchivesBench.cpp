// The legacy readers' decompression: implode over 16 MiB against zlib
// inflating the same data deflated (a comparable decoder, the floor), and
// extracting 64 MiB from a cabinet against raw inflate of its blocks.

#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"

#include "tests/Veltor.Mods.Common/Migration/ImplodeTestEncoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace LegacyArchivesBench {

using Bytes = std::vector<uint8_t>;

// Generates repeatable test data, packs it once per format and times only the unpacking. Plain
// feeds both implode benchmarks, and Cabinet holds a hand-built cabinet file together with the
// bare deflate blocks inside it, so in each pair the two sides restore the same bytes. All these
// inputs are function-level statics, because the library may call a benchmark function several
// times. Rates count unpacked bytes, which makes them comparable although the packed sizes differ.
Bytes Data(std::size_t size) {
    Bytes data;
    data.reserve(size);
    uint32_t seed = 11;
    while (data.size() < size) {
        seed = seed * 1103515245u + 12345u;
        // Once 64 bytes exist, about half of the steps repeat eight bytes from 1 to 60 positions
        // back, and the others add one letter. The size test keeps that reach inside the data, and
        // the repeats give the compressors matches to find.
        if (data.size() > 64 && (seed >> 29) < 4)
            for (int k = 0; k < 8 && data.size() < size; ++k) data.push_back(data[data.size() - 1 - (seed >> 8) % 60]);
        else
            data.push_back(static_cast<uint8_t>('a' + (seed >> 24) % 26));
    }
    return data;
}

Bytes Deflate(const Bytes& data, int level) {
    z_stream z{};
    // Negative window bits mean raw deflate, without zlib header or checksum. InflateInto has to
    // use the same setting, and the cabinet blocks need this form.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound, so a single deflate call with Z_FINISH has room for the whole
    // stream.
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 16);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Inflates whole raw deflate streams into a reused buffer.
void InflateInto(const Bytes& packed, Bytes& out) {
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    // The size of out is the limit here and is never grown, so callers allocate the full unpacked
    // length beforehand.
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    inflateEnd(&z);
}

constexpr std::size_t ImplodeBytes = 16u << 20;

const Bytes& Plain() {
    static const Bytes data = Data(ImplodeBytes);
    return data;
}

void BM_ImplodeOurs(benchmark::State& state) {
    static const Bytes packed = Veltor::Common::Testing::ImplodeTestEncoder(1, 6).Encode(Plain(), true, 64);
    for (auto _ : state) {
        Veltor::MemoryStream in(packed, false);
        // A new, empty stream each iteration, so growing it is part of the measured time; the zlib
        // side reuses one buffer.
        Veltor::MemoryStream out;
        Veltor::Common::ImplodeDecoder::Decompress(in, out);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ImplodeBytes));
}
BENCHMARK(BM_ImplodeOurs)->Name("Implode.Decompress16MiB/Ours")->Unit(benchmark::kMillisecond);

void BM_ImplodeZlib(benchmark::State& state) {
    static const Bytes packed = Deflate(Plain(), 6);
    Bytes out(ImplodeBytes);
    for (auto _ : state) {
        InflateInto(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ImplodeBytes));
}
BENCHMARK(BM_ImplodeZlib)->Name("Implode.Decompress16MiB/Reference.zlib")->Unit(benchmark::kMillisecond);

constexpr std::size_t CabinetBytes = 64u << 20;
constexpr std::size_t BlockBytes = 32768;

// File is the complete cabinet; Blocks repeats its deflate payloads without block headers, for the
// zlib side.
struct CabinetFile {
    Bytes File;
    std::vector<Bytes> Blocks;
};

const CabinetFile& Cabinet() {
    static const CabinetFile cabinet = [] {
        const Bytes data = Data(CabinetBytes);
        CabinetFile result;
        Bytes& out = result.File;
        // Appends the low bytes of value in little-endian order, as the cabinet format stores its
        // numbers.
        auto put = [&](uint32_t value, int bytes) {
            for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
        };
        const char* name = "data.bin";
        out = {'M', 'S', 'C', 'F'};
        out.resize(36, 0);
        out[26] = 1;
        out[28] = 1;
        // The data blocks follow the 36-byte header, one 8-byte folder entry, one 16-byte file
        // entry and the name with its terminator: 69 in all. A longer name would move this offset.
        const uint32_t blocksAt = 36 + 8 + 16 + 9;
        put(blocksAt, 4);
        put(static_cast<uint32_t>(CabinetBytes / BlockBytes), 2);
        put(1, 2);
        // The file entry begins right after header and folder, 36 + 8 = 44.
        out[16] = 44;
        put(static_cast<uint32_t>(CabinetBytes), 4);
        put(0, 4);
        put(0, 2);
        put(0, 4);
        put(0, 2);
        out.insert(out.end(), name, name + 9);
        // CabinetBytes is an exact multiple of BlockBytes, giving 2048 full blocks. With any other
        // size the last range would run past the end of data.
        for (std::size_t at = 0; at < CabinetBytes; at += BlockBytes) {
            Bytes block(data.begin() + static_cast<std::ptrdiff_t>(at),
                        data.begin() + static_cast<std::ptrdiff_t>(at + BlockBytes));
            // Each block is deflated without reference to the one before, so the zlib side can
            // inflate them separately.
            Bytes packed = Deflate(block, 1);
            put(0, 4);
            // The stored size includes the two signature bytes CK that precede the deflate data.
            put(static_cast<uint32_t>(packed.size() + 2), 2);
            put(static_cast<uint32_t>(BlockBytes), 2);
            out.push_back('C');
            out.push_back('K');
            out.insert(out.end(), packed.begin(), packed.end());
            result.Blocks.push_back(std::move(packed));
        }
        return result;
    }();
    return cabinet;
}

void BM_CabinetOurs(benchmark::State& state) {
    // Built once outside the loop; the same reader extracts the file again in every iteration.
    Veltor::Common::CabinetArchiveReader reader(std::make_unique<Veltor::MemoryStream>(Cabinet().File, false));
    for (auto _ : state) {
        Veltor::MemoryStream out;
        reader.ExtractFile("data.bin", out);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CabinetBytes));
}
BENCHMARK(BM_CabinetOurs)->Name("Cabinet.Extract64MiB/Ours")->Unit(benchmark::kMillisecond);

void BM_CabinetZlib(benchmark::State& state) {
    const CabinetFile& cabinet = Cabinet();
    Bytes out(CabinetBytes);
    for (auto _ : state) {
        Bytes block(BlockBytes);
        std::size_t at = 0;
        for (const Bytes& packed : cabinet.Blocks) {
            // Inflates into a block-sized buffer and then copies to the block's place, so the
            // reference also pays for one copy of all the data.
            InflateInto(packed, block);
            std::copy(block.begin(), block.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            at += BlockBytes;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CabinetBytes));
}
BENCHMARK(BM_CabinetZlib)->Name("Cabinet.Extract64MiB/Reference.zlib")->Unit(benchmark::kMillisecond);

} // namespace LegacyArchivesBench
