// Inflating one 64 MiB deflated zip entry: our checked entry stream against a
// plain zlib inflate loop with CRC-32 and against libzip's zip_fread. All
// three read the same archive in memory, in 64 KiB reads, and verify the
// checksum. The entry is larger than an entry stream inflates in one piece
// (PackageSubStream::MaxWholeEntryBytes), so this is the piecewise path.
// A single short sample says little (see ZipReaderBench).

#include "Veltor.Game/Content/Zip/PackageSubStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamSegment.h"

#include "ZipBenchArchive.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZipEntryBench {

// The three benchmarks share one archive, built when the first of them asks for it and kept for
// the rest of the run. The engine's stream and the plain zlib loop are given the entry's offset,
// compressed size and CRC directly, while libzip finds the entry by its name. Every iteration
// inflates the whole entry again into one reused buffer and counts the bytes, and a wrong count
// marks the run as failed.
constexpr std::size_t EntrySize = 64u << 20;
constexpr std::size_t ReadSize = 64u << 10;
const std::string EntryName = "data.bin";

struct Archive {
    std::vector<uint8_t> bytes;
    // Counted from the start of bytes to the first byte of deflated data, past the entry's header,
    // so inflating can begin right there.
    int64_t dataOffset = 0;
    int64_t compressedSize = 0;
    uint32_t crc = 0;
};

// Text-like data (random words) that deflates to about a third.
std::vector<uint8_t> MakeEntry() {
    static const char* words[] = {"unit ", "move ", "attack ", "harvest ", "build ", "tower ", "wall ", "\n"};
    // The fixed seed gives the same sequence in every run, so results of different runs compare.
    std::mt19937 random(11);
    std::vector<uint8_t> data;
    // The last pass starts at most one byte short and adds at most 8 letters and a digit, so it
    // ends no more than 8 bytes over; the 16 spare bytes avoid a reallocation.
    data.reserve(EntrySize + 16);
    while (data.size() < EntrySize) {
        const char* word = words[random() % 8];
        for (const char* p = word; *p != 0; ++p) data.push_back(static_cast<uint8_t>(*p));
        if (random() % 3 == 0) data.push_back(static_cast<uint8_t>('0' + random() % 10));
    }
    data.resize(EntrySize);
    return data;
}

const Archive& TheArchive() {
    static const Archive archive = [] {
        std::vector<uint8_t> data = MakeEntry();
        std::vector<uint8_t> deflated = ZipBench::RawDeflate(data, 6);
        Archive a;
        // Taken over the plain data, not the deflated bytes, because readers check what they have
        // inflated.
        a.crc = static_cast<uint32_t>(crc32_z(0, data.data(), data.size()));
        a.compressedSize = static_cast<int64_t>(deflated.size());
        ZipBench::ArchiveWriter writer;
        a.dataOffset = writer.Add(EntryName, data, deflated, true);
        a.bytes = writer.Finish();
        return a;
    }();
    return archive;
}

void BM_Ours(benchmark::State& state) {
    // Fetched before the loop, so building the archive is never timed.
    const Archive& archive = TheArchive();
    auto source = std::make_shared<Veltor::MemoryStream>(archive.bytes, false);
    Veltor::PackageReadContext context({}, Veltor::PackageReadGuard::AllowAll(), 4, 1000, INT64_MAX);
    std::vector<uint8_t> buffer(ReadSize);
    for (auto _ : state) {
        // A stream is used up by one pass, so each iteration makes a new one over the same source;
        // its construction is part of the time.
        Veltor::PackageSubStream stream(
            std::make_unique<Veltor::StreamSegment>(source, archive.dataOffset, archive.compressedSize), true,
            static_cast<int64_t>(EntrySize), archive.crc, context);
        // Reading ends at the first read that returns 0; with full buffers that comes after 64 MiB
        // / 64 KiB = 1024 reads.
        std::size_t total = 0;
        while (int32_t n = stream.Read(std::span<uint8_t>(buffer))) total += static_cast<std::size_t>(n);
        if (total != EntrySize) state.SkipWithError("short entry");
        benchmark::DoNotOptimize(total);
    }
    // Counts inflated bytes, as the other two do, so the three rates compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
void Sampled(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_Ours)->Name("ZipEntry/Ours")->Apply(Sampled);

void BM_ZlibLoop(benchmark::State& state) {
    const Archive& archive = TheArchive();
    std::vector<uint8_t> buffer(ReadSize);
    const uint8_t* compressed = archive.bytes.data() + archive.dataOffset;
    for (auto _ : state) {
        // Zeroed because inflateInit2 reads the allocator fields, where null selects zlib's own
        // allocator.
        z_stream z{};
        // Negative window bits mean raw deflate without zlib header or checksum, as zip entries
        // hold it; hence the CRC is computed by hand below.
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = const_cast<uint8_t*>(compressed);
        // All input is handed over at once, so the loop only has to renew the output space.
        z.avail_in = static_cast<uInt>(archive.compressedSize);
        uLong crc = 0;
        std::size_t total = 0;
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            result = inflate(&z, Z_NO_FLUSH);
            // What inflate left unused is subtracted: 65536 - 0 is a full buffer, and the last
            // pass may give less.
            std::size_t n = buffer.size() - z.avail_out;
            crc = crc32_z(crc, buffer.data(), n);
            total += n;
        }
        inflateEnd(&z);
        // Any result but Z_STREAM_END means that the loop stopped on an error or ran out of input.
        if (result != Z_STREAM_END || crc != archive.crc || total != EntrySize) state.SkipWithError("bad inflate");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
BENCHMARK(BM_ZlibLoop)->Name("ZipEntry/Reference.zlib")->Apply(Sampled);

void BM_Libzip(benchmark::State& state) {
    const Archive& archive = TheArchive();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes in our ownership; libzip reads them in place, so the archive must
    // outlive the handle.
    zip_source_t* source = zip_source_buffer_create(archive.bytes.data(), archive.bytes.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) {
        state.SkipWithError("libzip cannot open the archive");
        return;
    }
    std::vector<uint8_t> buffer(ReadSize);
    for (auto _ : state) {
        // The archive stays open across iterations; only opening, reading and closing the entry is
        // timed.
        zip_file_t* file = zip_fopen(zip, EntryName.c_str(), 0);
        std::size_t total = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) total += static_cast<std::size_t>(n);
        zip_fclose(file);
        if (n < 0 || total != EntrySize) state.SkipWithError("bad read");
        benchmark::DoNotOptimize(total);
    }
    // Closes without writing anything back and frees the source along with the archive.
    zip_discard(zip);
    zip_error_fini(&error);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
BENCHMARK(BM_Libzip)->Name("ZipEntry/Reference.libzip")->Apply(Sampled);

} // namespace ZipEntryBench
