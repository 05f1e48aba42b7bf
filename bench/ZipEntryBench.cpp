// Inflating one 64 MiB deflated zip entry: our checked entry stream against a
// plain zlib inflate loop with CRC-32 (ZipEntryInflate) and against libzip's
// zip_fread (ZipEntryLibzip). All three read the same archive in memory, in
// 64 KiB reads, and verify the checksum.

#include "Veltor.Game/Content/PackageSubStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MemoryStream.h"
#include "Veltor.Game/Support/StreamSegment.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 64 << 20 is 67108864 bytes, and a read is 65536, so full reads need 1024 rounds for the entry.
constexpr std::size_t EntrySize = 64u << 20;
constexpr std::size_t ReadSize = 64u << 10;
const std::string EntryName = "data.bin";

// The offset and compressed size mark out the raw deflate data, so two of the readers can go
// straight to it, while libzip finds it through the zip records. The checksum is that of the
// inflated data.
struct Archive {
    std::vector<uint8_t> bytes;
    int64_t dataOffset = 0;
    int64_t compressedSize = 0;
    uint32_t crc = 0;
};

// Writes the low byte first, as zip fields require: 0x04034B50 in 4 bytes becomes 50 4B 03 04. The
// count may be at most 4, since shifting a 32-bit value by 32 is undefined.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Text-like data (random words) that deflates to about a third.
std::vector<uint8_t> MakeEntry() {
    static const char* words[] = {"unit ", "move ", "attack ", "harvest ", "build ", "tower ", "wall ", "\n"};
    std::mt19937 random(11);
    std::vector<uint8_t> data;
    // The last round can start one byte short and add the longest word, 8 characters, and a digit,
    // which ends 8 bytes past the size. The 16 spare bytes cover that without another allocation.
    data.reserve(EntrySize + 16);
    while (data.size() < EntrySize) {
        const char* word = words[random() % 8];
        for (const char* p = word; *p != 0; ++p) data.push_back(static_cast<uint8_t>(*p));
        if (random() % 3 == 0) data.push_back(static_cast<uint8_t>('0' + random() % 10));
    }
    // Cuts off whatever the last word ran over, because the readers compare their totals with the
    // exact size.
    data.resize(EntrySize);
    return data;
}

const Archive& TheArchive() {
    // Built on first use and then shared, so each benchmark reads the same bytes and compresses
    // nothing inside its timed loop.
    static const Archive archive = [] {
        std::vector<uint8_t> data = MakeEntry();
        z_stream z{};
        // The negative window size asks for raw deflate without zlib's header and trailer, the
        // form a zip entry holds.
        deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete
        // the stream.
        std::vector<uint8_t> deflated(deflateBound(&z, data.size()));
        z.next_in = data.data();
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = deflated.data();
        z.avail_out = static_cast<uInt>(deflated.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
        // Must come before the sizes are taken below, which would otherwise record the bound
        // instead of the true compressed length.
        deflated.resize(z.total_out);
        deflateEnd(&z);

        Archive a;
        a.crc = static_cast<uint32_t>(crc32_z(0, data.data(), data.size()));
        a.compressedSize = static_cast<int64_t>(deflated.size());
        // The local header and the central directory share this run of fields; writing both from
        // one place keeps their sizes and checksum in agreement.
        auto fields = [&](std::vector<uint8_t>& out) {
            PutLe(out, 20, 2); // version needed
            PutLe(out, 0, 2);  // flags
            PutLe(out, 8, 2);  // deflate
            PutLe(out, 0, 4);  // time and date
            PutLe(out, a.crc, 4);
            PutLe(out, static_cast<uint32_t>(deflated.size()), 4);
            PutLe(out, static_cast<uint32_t>(data.size()), 4);
            PutLe(out, static_cast<uint32_t>(EntryName.size()), 2);
            PutLe(out, 0, 2); // extra length
        };
        std::vector<uint8_t>& out = a.bytes;
        PutLe(out, 0x04034B50, 4);
        fields(out);
        out.insert(out.end(), EntryName.begin(), EntryName.end());
        // The data begins at 38: 4 bytes of signature, 26 of shared fields and 8 of name.
        a.dataOffset = static_cast<int64_t>(out.size());
        out.insert(out.end(), deflated.begin(), deflated.end());
        // Taken before the directory is written, since the end record has to point at its first
        // byte.
        auto directory = static_cast<uint32_t>(out.size());
        PutLe(out, 0x02014B50, 4);
        PutLe(out, 20, 2); // made by
        fields(out);
        PutLe(out, 0, 2); // comment length
        PutLe(out, 0, 2); // disk
        PutLe(out, 0, 2); // internal attributes
        PutLe(out, 0, 4); // external attributes
        // The single entry's header opens the archive, so its offset is zero.
        PutLe(out, 0, 4); // local header offset
        out.insert(out.end(), EntryName.begin(), EntryName.end());
        // Measured before the end record is added, which is not part of the directory. Here it is
        // 46 fixed bytes and the 8 of the name, 54 in all.
        auto directorySize = static_cast<uint32_t>(out.size()) - directory;
        PutLe(out, 0x06054B50, 4);
        PutLe(out, 0, 4);
        // The number of entries on this disk, then in the whole archive.
        PutLe(out, 1, 2);
        PutLe(out, 1, 2);
        PutLe(out, directorySize, 4);
        PutLe(out, directory, 4);
        PutLe(out, 0, 2);
        return a;
    }();
    return archive;
}

class AllowAll final : public Veltor::PackageReadGuard {
public:
    void Check() const override {}
};

void BM_Ours(benchmark::State& state) {
    const Archive& archive = TheArchive();
    auto source = std::make_shared<Veltor::MemoryStream>(archive.bytes, false);
    Veltor::PackageReadContext context({}, std::make_shared<AllowAll>(), 4, 1000, INT64_MAX);
    std::vector<uint8_t> buffer(ReadSize);
    for (auto _ : state) {
        // A stream is read through once, so each iteration makes a new one over the compressed
        // range; its construction is part of the time. The segment shares the source, which is
        // made once before the loop.
        Veltor::PackageSubStream stream(
            std::make_unique<Veltor::StreamSegment>(source, archive.dataOffset, archive.compressedSize), true,
            static_cast<int64_t>(EntrySize), archive.crc, context);
        std::size_t total = 0;
        while (int32_t n = stream.Read(std::span<uint8_t>(buffer))) total += static_cast<std::size_t>(n);
        if (total != EntrySize) state.SkipWithError("short entry");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
BENCHMARK(BM_Ours)->Name("ZipEntryInflate/Ours")->Unit(benchmark::kMillisecond);
// The same function again under a second name, so that the libzip comparison has its own partner
// in the results.
BENCHMARK(BM_Ours)->Name("ZipEntryLibzip/Ours")->Unit(benchmark::kMillisecond);

void BM_ZlibLoop(benchmark::State& state) {
    const Archive& archive = TheArchive();
    std::vector<uint8_t> buffer(ReadSize);
    const uint8_t* compressed = archive.bytes.data() + archive.dataOffset;
    for (auto _ : state) {
        z_stream z{};
        // The window size must match the raw form the data was deflated in; with a positive one,
        // inflate would look for a zlib header.
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = const_cast<uint8_t*>(compressed);
        z.avail_in = static_cast<uInt>(archive.compressedSize);
        uLong crc = 0;
        std::size_t total = 0;
        int result = Z_OK;
        // Runs on while inflate reports Z_OK. The end of the stream and errors both leave the
        // loop, after the output of that last call has been counted, and the check below tells
        // them apart.
        while (result == Z_OK) {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            result = inflate(&z, Z_NO_FLUSH);
            // What the call produced is the buffer less the room left over; if 1000 bytes are
            // still free, 64536 were written. Only these go into the checksum.
            std::size_t n = buffer.size() - z.avail_out;
            crc = crc32_z(crc, buffer.data(), n);
            total += n;
        }
        inflateEnd(&z);
        if (result != Z_STREAM_END || crc != archive.crc || total != EntrySize) state.SkipWithError("bad inflate");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
BENCHMARK(BM_ZlibLoop)->Name("ZipEntryInflate/Reference")->Unit(benchmark::kMillisecond);

void BM_Libzip(benchmark::State& state) {
    const Archive& archive = TheArchive();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which belongs to the static archive and outlives
    // the source.
    zip_source_t* source = zip_source_buffer_create(archive.bytes.data(), archive.bytes.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) {
        state.SkipWithError("libzip cannot open the archive");
        return;
    }
    std::vector<uint8_t> buffer(ReadSize);
    for (auto _ : state) {
        // Opened anew in each iteration, because the previous pass read the entry to its end.
        zip_file_t* file = zip_fopen(zip, EntryName.c_str(), 0);
        std::size_t total = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) total += static_cast<std::size_t>(n);
        zip_fclose(file);
        // zip_fread gives 0 at the end and a negative count on an error, so n still tells after
        // the loop how the reading ended.
        if (n < 0 || total != EntrySize) state.SkipWithError("bad read");
        benchmark::DoNotOptimize(total);
    }
    // Closes the archive without writing anything back and releases the source it took over when
    // it was opened.
    zip_discard(zip);
    zip_error_fini(&error);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}
BENCHMARK(BM_Libzip)->Name("ZipEntryLibzip/Reference")->Unit(benchmark::kMillisecond);

} // namespace
