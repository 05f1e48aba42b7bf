// The importer's copy with its digest against the bare loop it stands for:
// read, write and hash through the same 65536-byte buffer, over a file of
// 8 MiB, then flush the copy to disk. Ours adds the checks of both ends (no
// link, a regular source, a new target) and a descriptor of its own for each.

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace CopyWithDigestBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

constexpr size_t FileBytes = 8 * 1024 * 1024;

const std::filesystem::path& Source() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = VeltorBench::TempFolderFor("StorageCopyWithDigest") / "source.dat";
        std::vector<char> bytes(FileBytes);
        std::mt19937 random(11);
        for (char& byte : bytes) byte = static_cast<char>(random());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

std::string Target() { return (Source().parent_path() / "target.dat").string(); }

void BM_CopyOurs(benchmark::State& state) {
    const std::string source = Source().string();
    const std::string target = Target();
    const std::stop_token none;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ContentImporter::CopyWithDigest(source, target, none));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileBytes));
}

void BM_CopyReference(benchmark::State& state) {
    const std::string source = Source().string();
    const std::string target = Target();
    std::vector<uint8_t> buffer(ContentImporter::CopyBufferSize);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
        IncrementalDigest digest;
        const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (;;) {
            const ssize_t got = ::read(from, buffer.data(), buffer.size());
            if (got <= 0) break;
            digest.Append(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got)));
            if (::write(to, buffer.data(), static_cast<size_t>(got)) != got) state.SkipWithError("short write");
        }
        if (::fsync(to) != 0) state.SkipWithError("flush failed");
        ::close(to);
        ::close(from);
        benchmark::DoNotOptimize(digest.HexSoFar());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileBytes));
}

BENCHMARK(BM_CopyOurs)->Name("StorageCopyWithDigest/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyReference)->Name("StorageCopyWithDigest/Reference")->Unit(benchmark::kMicrosecond);

} // namespace CopyWithDigestBench
