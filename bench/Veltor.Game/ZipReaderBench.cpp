// Listing and reading every entry of one synthetic archive of about 100 MB
// (made in memory at the first run: 200 entries of 1 MiB, a third stored
// noise, the rest deflated text): the engine's strict reader, opened through
// a synchronised view as nested archives are, against libzip and minizip.
// Every side opens the archive afresh in each iteration, reads all data in
// 64 KiB reads and checks the total; all three check every CRC-32 as well.
// One iteration takes a few tenths of a second, so a single short sample
// says little: run the program with --benchmark_repetitions=5, whose
// medians of separate passes agree within a few percent.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Zip/ZipArchiveReader.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SynchronizedStreamView.h"

#include "ZipBenchArchive.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZipReaderBench {

// All three benchmarks walk the same archive, but each in its own way: the engine's package by
// entry name, libzip by index, and minizip with a cursor, fed by callbacks over the bytes in
// memory. Each resets its total at every iteration and hands the last one to Finish, which
// compares it with the sum recorded while building and sets the rate. The archive and the read
// buffer are made outside the timed loops.
constexpr int EntryCount = 200;
constexpr std::size_t EntrySize = 1u << 20;
constexpr std::size_t ReadSize = 64u << 10;

struct Archive {
    std::vector<uint8_t> bytes;
    int64_t uncompressedTotal = 0;
};

// Indexes divisible by 3 give noise: 0, 3, up to 198, so 67 of the 200 entries; the other 133 are
// text. The generator is passed by reference and runs on from entry to entry, so entries differ
// from each other, and changing their order or number of draws changes all later ones.
std::vector<uint8_t> EntryData(int index, std::mt19937& random) {
    std::vector<uint8_t> data;
    data.reserve(EntrySize + 16);
    if (index % 3 == 0) {
        while (data.size() < EntrySize) ZipBench::PutLe(data, static_cast<uint32_t>(random()), 4);
    } else {
        static const char* words[] = {"unit ", "move ", "attack ", "harvest ", "build ", "tower ", "wall ", "\n"};
        while (data.size() < EntrySize) {
            for (const char* p = words[random() % 8]; *p != 0; ++p) data.push_back(static_cast<uint8_t>(*p));
            if (random() % 3 == 0) data.push_back(static_cast<uint8_t>('0' + random() % 10));
        }
    }
    // Cuts off what the last word ran over, so every entry is exactly 1 MiB and the total comes to
    // 200 * 1 048 576 = 209 715 200 bytes.
    data.resize(EntrySize);
    return data;
}

const Archive& TheArchive() {
    // Runs once, at the first call; later calls, also from Finish, return the same object.
    static const Archive archive = [] {
        Archive a;
        std::mt19937 random(29);
        ZipBench::ArchiveWriter writer;
        for (int i = 0; i < EntryCount; ++i) {
            std::vector<uint8_t> data = EntryData(i, random);
            // Must agree with the test in EntryData, or noise would be deflated and text stored.
            bool deflated = i % 3 != 0;
            std::string name = "entries/file-" + std::to_string(i) + (deflated ? ".txt" : ".bin");
            // For a stored entry the plain data serve as both the original and the packed bytes.
            writer.Add(name, data, deflated ? ZipBench::RawDeflate(data, 1) : data, deflated);
            a.uncompressedTotal += static_cast<int64_t>(data.size());
        }
        a.bytes = writer.Finish();
        return a;
    }();
    return archive;
}

// Sees only the total of the last iteration. The rate counts bytes of the archive, not inflated
// ones, so it is not comparable with the rates of ZipEntryBench.
void Finish(benchmark::State& state, int64_t total) {
    const Archive& archive = TheArchive();
    if (total != archive.uncompressedTotal) state.SkipWithError("short read");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(archive.bytes.size()));
    state.counters["archive_MB"] = static_cast<double>(archive.bytes.size()) / 1e6;
}

void BM_Ours(benchmark::State& state) {
    const Archive& archive = TheArchive();
    // The view below takes a plain pointer to this stream, so it is declared outside the loop and
    // outlives every reader and package.
    Veltor::MemoryStream source(archive.bytes, false);
    auto limits = std::make_shared<const Veltor::ZipReadLimits>(255, 8, 1000, int64_t{1} << 30, int64_t{1} << 30,
                                                                int64_t{1} << 31, 1000);
    // Holds the same limits object that Open receives, so the context and the reader work with
    // equal values.
    auto policy = std::make_shared<const Veltor::ResourcePolicy>(
        limits, Veltor::ImageDecodeLimits::Default(), Veltor::LimitGroup3::Default(), Veltor::LimitGroup4::Default(),
        Veltor::LimitGroup5::Default());
    std::vector<uint8_t> buffer(ReadSize);
    int64_t total = 0;
    for (auto _ : state) {
        // A new context for each pass, so nothing one pass leaves in it reaches the next.
        Veltor::PackageReadContext context({}, Veltor::PackageReadGuard::AllowAll(), 4, 1000, int64_t{1} << 40, policy);
        // The stream is shared by all iterations, and the previous pass left its position
        // somewhere in the archive.
        source.SetPosition(0);
        auto reader = Veltor::ZipArchiveReader::Open(Veltor::SynchronizedStreamView::Create(&source), limits, context);
        std::shared_ptr<Veltor::ZipArchivePackage> package = reader->CreatePackage(context);
        // The reader is done once the package exists; the entries are read through the package
        // alone.
        reader->Dispose();
        total = 0;
        for (const std::string& name : package->Contents()) {
            // Each entry's stream is destroyed at the end of its turn, before the package is
            // disposed.
            std::unique_ptr<Veltor::Stream> entry = package->GetStream(name);
            while (int32_t n = entry->Read(std::span<uint8_t>(buffer))) total += n;
        }
        package->Dispose();
        benchmark::DoNotOptimize(total);
    }
    Finish(state, total);
}
void Sampled(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_Ours)->Name("ZipRead/Ours")->Apply(Sampled);

void BM_Libzip(benchmark::State& state) {
    const Archive& archive = TheArchive();
    std::vector<uint8_t> buffer(ReadSize);
    int64_t total = 0;
    for (auto _ : state) {
        zip_error_t error;
        zip_error_init(&error);
        // Made anew in each iteration, because discarding the archive below frees its source too.
        zip_source_t* source = zip_source_buffer_create(archive.bytes.data(), archive.bytes.size(), 0, &error);
        zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        // Only success or failure matters here, so the error is released before the check, on both
        // paths.
        zip_error_fini(&error);
        if (zip == nullptr) {
            state.SkipWithError("libzip cannot open the archive");
            // SkipWithError does not leave the current iteration by itself, and the code below
            // needs an open archive.
            return;
        }
        total = 0;
        zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            // The name is fetched since the other two readers produce it as well; DoNotOptimize
            // keeps the unused result alive.
            benchmark::DoNotOptimize(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
            zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            zip_int64_t n = 0;
            while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) total += n;
            zip_fclose(file);
            // Both 0 and a negative count end the read loop; the sign tells the end of the entry
            // from an error, such as a wrong CRC.
            if (n < 0) state.SkipWithError("libzip read failed");
        }
        zip_discard(zip);
        benchmark::DoNotOptimize(total);
    }
    Finish(state, total);
}
BENCHMARK(BM_Libzip)->Name("ZipRead/Reference.libzip")->Apply(Sampled);

// minizip reads through these callbacks from the archive in memory.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    // The one cursor, shared by all callbacks; a seek may put it past the end.
    uint64_t position = 0;
};

// The opaque pointer is the MemoryFile itself. Returned as the stream, it comes back to the other
// callbacks; rewinding it here lets every iteration open it again. The path and mode are ignored.
voidpf OpenMemory(voidpf opaque, const void*, int) {
    static_cast<MemoryFile*>(opaque)->position = 0;
    return opaque;
}
uLong ReadMemory(voidpf, voidpf stream, void* buf, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    // The inner minimum keeps the unsigned subtraction from wrapping when the position is past the
    // end. With 100 bytes, position 90 and a request for 64, left is 10 and 10 bytes are copied.
    uint64_t left = file->bytes->size() - std::min<uint64_t>(file->position, file->bytes->size());
    uLong n = static_cast<uLong>(std::min<uint64_t>(left, size));
    std::memcpy(buf, file->bytes->data() + file->position, n);
    file->position += n;
    return n;
}
// Needed only to fill the table; reading an archive writes nothing.
uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }
long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    // An origin that is neither SET nor CUR counts from the end, so offset 0 then gives the
    // archive's size through TellMemory.
    uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                    : origin == ZLIB_FILEFUNC_SEEK_CUR ? file->position
                                                       : file->bytes->size();
    file->position = base + offset;
    return 0;
}
// Nothing to release: the bytes and the MemoryFile belong to the benchmark.
int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }

void BM_Minizip(benchmark::State& state) {
    const Archive& archive = TheArchive();
    MemoryFile memory{&archive.bytes};
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenMemory;
    functions.zread_file = ReadMemory;
    functions.zwrite_file = WriteMemory;
    functions.ztell64_file = TellMemory;
    functions.zseek64_file = SeekMemory;
    functions.zclose_file = CloseMemory;
    functions.zerror_file = ErrorMemory;
    // Passed as the first argument of each callback; memory must therefore live as long as the
    // archive is open.
    functions.opaque = &memory;
    std::vector<uint8_t> buffer(ReadSize);
    // The longest name, such as entries/file-199.txt, has 20 characters, so names and their
    // terminator fit.
    char name[256];
    int64_t total = 0;
    for (auto _ : state) {
        unzFile zip = unzOpen2_64("memory", &functions);
        if (zip == nullptr) {
            state.SkipWithError("minizip cannot open the archive");
            return;
        }
        total = 0;
        // An error while moving on ends the loop just as the end of the list does; the entries
        // missed then show up as a short total in Finish.
        for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            // The null pointers with size 0 leave out the extra field and the comment.
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            if (unzOpenCurrentFile(zip) != UNZ_OK) state.SkipWithError("minizip cannot open an entry");
            int n = 0;
            while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) total += n;
            // Closing checks the CRC-32 of what was read.
            if (n < 0 || unzCloseCurrentFile(zip) != UNZ_OK) state.SkipWithError("minizip read failed");
        }
        unzClose(zip);
        benchmark::DoNotOptimize(total);
    }
    Finish(state, total);
}
BENCHMARK(BM_Minizip)->Name("ZipRead/Reference.minizip")->Apply(Sampled);

} // namespace ZipReaderBench
