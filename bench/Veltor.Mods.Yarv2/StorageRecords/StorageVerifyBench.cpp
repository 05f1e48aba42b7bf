// The manifest builder's read of one entry against its bare work:
// StorageVerify reads a file of 1 MiB and 64 MiB through VerifyEntry
// (chunks of 81920 bytes into a running SHA-256, the length check, the
// interruption checks, the rewind and the identifier read), against a plain
// read of the same file through the same buffer size into OpenSSL's
// incremental SHA-256, which both must do.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/SourceDigest.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/SteadyStorageClock.h"

#include "Veltor.Game/Support/Streams/FileStream.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace StorageVerifyBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

// Written once per size; the first 16 bytes are the content's identifier.
const std::filesystem::path& FileOf(int64_t size) {
    // Map nodes stay where they are when other sizes are added, so a returned reference stays
    // valid for the rest of the run. Both benchmarks thus read the same file for a given size.
    static std::map<int64_t, std::filesystem::path> files;
    auto& path = files[size];
    // operator[] above inserts an empty path for a size not asked for before, which marks the file
    // as still to be written.
    if (path.empty()) {
        path = VeltorBench::TempFolderFor("StorageVerify") / ("entry-" + std::to_string(size) + ".bin");
        std::vector<char> bytes(static_cast<std::size_t>(size));
        // The fixed seed gives the same content in each run, so timings from different runs
        // compare like with like.
        std::mt19937 random(11);
        for (char& b : bytes) b = static_cast<char>(random());
        bytes[0] = 1;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// Holds a path and no open handle: each OpenContent call makes a new stream, so one entry can be
// verified again and again, and Release and Dispose have nothing to give back.
class FileEntry : public ManifestSourceEntry {
public:
    explicit FileEntry(std::filesystem::path path) : path_(std::move(path)) {}
    std::string Name() const override { return "entry.mark"; }
    int64_t Length() const override { return static_cast<int64_t>(std::filesystem::file_size(path_)); }
    StorageId Id() const override { return {}; }
    std::optional<StorageId> SecondId() const override { return std::nullopt; }
    std::unique_ptr<Stream> OpenContent() override { return std::make_unique<FileStream>(path_, FileOpenMode::Read); }
    void Release() override {}
    void Dispose() noexcept override {}

private:
    std::filesystem::path path_;
};

// Borrows the stream, which must outlive the reader. ReadId takes 16 bytes from the current
// position without seeking, so the stream has to stand at its start when it is called.
class LeadingIdReader : public ContentIdReader {
public:
    explicit LeadingIdReader(Stream& stream) : stream_(stream) {}
    bool HasExpectedStructure() override { return stream_.Length() >= 16; }
    StorageId ReadId() override {
        std::array<uint8_t, 16> bytes{};
        stream_.Read(std::span<uint8_t>(bytes));
        return StorageId(bytes);
    }

private:
    Stream& stream_;
};

// The benchmark hands its entry straight to VerifyEntry, so the listing and OpenEntry can stay
// empty; OpenIdReader is the one method here with work to do.
class FileSource : public ManifestSource {
public:
    std::optional<std::vector<std::string>> CurrentListing() const override { return std::nullopt; }
    std::unique_ptr<ManifestSourceEntry> OpenEntry(std::string_view) override { return nullptr; }
    std::unique_ptr<ContentIdReader> OpenIdReader(Stream& content) override {
        return std::make_unique<LeadingIdReader>(content);
    }
};

void BM_VerifyOurs(benchmark::State& state) {
    FileEntry entry(FileOf(state.range(0)));
    const auto digest = SourceDigest::Create(std::make_shared<FileSource>(), std::string(64, '0'));
    const auto& clock = SteadyStorageClock::Shared();
    // Nothing here cancels this source; it is passed so that the interruption checks have
    // something to look at.
    CancellationSource cancellation;
    for (auto _ : state) {
        // Started afresh for each pass, so the hour bounds one verification and not the whole
        // series of iterations.
        const Deadline deadline = Deadline::Start(clock, std::chrono::hours(1));
        VerifiedEntry verified = digest->VerifyEntry(entry, state.range(0), deadline, clock.get(), &cancellation);
        if (verified.Error) state.SkipWithError("the entry did not verify");
        benchmark::DoNotOptimize(verified);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_VerifyReference(benchmark::State& state) {
    const std::filesystem::path& path = FileOf(state.range(0));
    // Allocated once, outside the timed loop. If reads fill the buffer, 1 MiB takes 13 of them: 12
    // of 81920 bytes make 983040, and the last brings the remaining 65536.
    std::vector<uint8_t> buffer(SourceDigest::ReadBufferSize);
    for (auto _ : state) {
        FileStream stream(path, FileOpenMode::Read);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
        // A count of zero ends the loop at the end of the file; only the bytes just read are
        // hashed, since the buffer's tail may still hold the previous chunk.
        for (int32_t count; (count = stream.Read(std::span<uint8_t>(buffer))) > 0;)
            EVP_DigestUpdate(context, buffer.data(), static_cast<std::size_t>(count));
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, out, &length);
        EVP_MD_CTX_free(context);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Both benchmarks take their sizes from this one chain of calls, so each result has a partner of
// the same size.
#define ENTRY_SIZES Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_VerifyOurs)->Name("StorageVerify/Ours")->ENTRY_SIZES;
BENCHMARK(BM_VerifyReference)->Name("StorageVerify/Reference")->ENTRY_SIZES;
#undef ENTRY_SIZES

} // namespace StorageVerifyBench
