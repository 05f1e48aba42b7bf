// The content installer's three heavy steps against what the platform's
// libraries do with the same bytes in the same run:
// - SourceIdentify: recognising a source by the digest of a 256 MiB file,
//   whole (argument 0) and of a 1 MiB region of it (argument 1), against a
//   one-shot EVP_Digest of the same bytes already in memory;
// - InstallCopy: CopyFilesAction on a 64 MiB file, against
//   std::filesystem::copy_file;
// - InstallZip: ExtractZipAction on a 64 MiB zip of four deflated entries,
//   against minizip extracting them to the same files.
// Each iteration removes the targets first (outside the timing), since an
// action never overwrites. The actions run without a message callback (the
// status lines need the process's texts).

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/Install/ContentSourceDefinition.h"
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"
#include "Veltor.Mods.Common/Tooling/Install/ExtractZipAction.h"

#include "BenchTempFolder.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <minizip/unzip.h>
#include <openssl/evp.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace SourceInstallBench {

namespace fs = std::filesystem;

constexpr std::size_t IdentifiedBytes = std::size_t{256} << 20;
// The region covers the bytes from 7 MiB up to 8 MiB. Its end must stay within IdentifiedBytes,
// since subspan requires the range to lie inside the data.
constexpr int64_t RegionOffset = 7 << 20;
constexpr int64_t RegionBytes = 1 << 20;
// This is the size of the copied file and also the unpacked total of the zip: four entries of 16
// MiB each.
constexpr std::size_t CopiedBytes = std::size_t{64} << 20;
constexpr int ZipEntries = 4;

// A linear congruential generator with a fixed seed, so every run gets the same bytes. The top
// byte is taken because the low bits of such a generator, with its modulus of 2^32, repeat after
// short periods.
std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t seed = 12345;
    for (uint8_t& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so it
// is flushed and closed at the end of the statement, before a caller can read the file.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The run's support directory, where the actions may write.
const fs::path& Support() {
    static const fs::path& path = VeltorBench::TempFolderFor("SourceInstall.Support");
    // The folder is chosen once, but the override is set again on each call. A benchmark therefore
    // has to call this before running an action whose targets begin with ^SupportDir.
    Veltor::PlatformPaths::ResetForTesting();
    Veltor::PlatformPaths::SetSupportDirectoryOverride(path.string());
    return path;
}

// Root and Bytes are initialised before the constructor body writes them to disc.img. The bytes
// stay in memory for as long as the process runs, so the reference can digest them without reading
// the file.
struct IdentifiedFile {
    fs::path Root = VeltorBench::TempFolderFor("SourceIdentify");
    std::vector<uint8_t> Bytes = Pattern(IdentifiedBytes);
    IdentifiedFile() { WriteBytes(Root / "disc.img", Bytes); }
};
const IdentifiedFile& Identified() {
    static const IdentifiedFile file;
    return file;
}

// Writes the definition as text and parses it, as for a real source. The expected digest is
// computed here, before the timed loop. For the region, the nested lines read Offset: 7340032 and
// Length: 1048576.
Veltor::Common::ContentSourceDefinition SourceFor(const IdentifiedFile& file, bool region) {
    std::string text;
    if (region) {
        text = fmt::format("Files:\n\tdisc.img: {}\n\t\tOffset: {}\n\t\tLength: {}\n",
                           Veltor::HashHexOfBytes(std::span(file.Bytes).subspan(RegionOffset, RegionBytes)),
                           RegionOffset, RegionBytes);
    } else {
        text = fmt::format("Files:\n\tdisc.img: {}\n", Veltor::HashHexOfBytes(file.Bytes));
    }
    Veltor::Common::ContentSourceDefinition source;
    // Takes the node of the first top-level entry, Files, whose children are the files to check.
    // With nothing parsed, at would throw instead of giving an empty definition.
    source.IdentificationFiles = Veltor::ParseTextString(text, "bench", true).at(0).Node();
    return source;
}

void BM_IdentifyOurs(benchmark::State& state) {
    const IdentifiedFile& file = Identified();
    const auto source = SourceFor(file, state.range(0) != 0);
    for (auto _ : state) {
        if (!Veltor::Common::ContentSourceDefinition::IsPresentAt(file.Root.string(), source))
            state.SkipWithError("the source is not recognised");
    }
    // Counts the bytes covered by the digest, not the size of the file: argument 1 is credited
    // with 1 MiB per iteration.
    state.SetBytesProcessed(state.iterations() * (state.range(0) != 0 ? RegionBytes : int64_t{IdentifiedBytes}));
}
BENCHMARK(BM_IdentifyOurs)->Name("SourceIdentify/Ours")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IdentifyEvp(benchmark::State& state) {
    const IdentifiedFile& file = Identified();
    // Either span is only a view of the bytes held in memory, so no file access or copying enters
    // the reference time.
    const std::span<const uint8_t> bytes = state.range(0) != 0
                                               ? std::span<const uint8_t>(file.Bytes).subspan(RegionOffset, RegionBytes)
                                               : std::span<const uint8_t>(file.Bytes);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_IdentifyEvp)->Name("SourceIdentify/Reference")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const fs::path& CopySource() {
    // The lambda runs once, on the first call, so the 64 MiB source is written a single time. The
    // path inside it is static too, which keeps the returned reference valid.
    static const fs::path& root = [&]() -> const fs::path& {
        static const fs::path path = VeltorBench::TempFolderFor("InstallCopy.Source");
        WriteBytes(path / "disc/movie.vqa", Pattern(CopiedBytes));
        return path;
    }();
    return root;
}

void BM_CopyOurs(benchmark::State& state) {
    const fs::path& support = Support();
    const fs::path& root = CopySource();
    // The value names the folder under the root, and each child maps a target to a file in that
    // folder. It is parsed once, ahead of the timed loop.
    const Veltor::TextNode node =
        Veltor::ParseTextString("Copy: disc\n\t^SupportDir/copy/movie.vqa: movie.vqa\n", "bench", true).at(0).Node();
    Veltor::Common::CopyFilesAction copy;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(support / "copy");
        // A new list for each iteration, so the names of installed files do not pile up from one
        // run to the next.
        std::vector<std::string> installed;
        state.ResumeTiming();
        copy.Run(node, root.string(), nullptr, installed, {});
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CopiedBytes));
}
BENCHMARK(BM_CopyOurs)->Name("InstallCopy/Ours")->Unit(benchmark::kMillisecond);

void BM_CopyFile(benchmark::State& state) {
    const fs::path& support = Support();
    const fs::path& root = CopySource();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(support / "copy");
        // By default copy_file neither creates folders nor overwrites. The folder must therefore
        // exist and the old target be gone, or the second iteration would throw.
        fs::create_directories(support / "copy");
        state.ResumeTiming();
        fs::copy_file(root / "disc/movie.vqa", support / "copy/movie.vqa");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CopiedBytes));
}
BENCHMARK(BM_CopyFile)->Name("InstallCopy/Reference")->Unit(benchmark::kMillisecond);

const fs::path& ZipSource() {
    static const fs::path& root = [&]() -> const fs::path& {
        static const fs::path path = VeltorBench::TempFolderFor("InstallZip.Source");
        std::vector<Veltor::Testing::ZipTestEntry> entries;
        // Half an entry is 64 MiB / 4 / 2 = 8 MiB. Entry 2 thus holds 8 MiB of noise followed by 8
        // MiB of the letter c.
        const std::vector<uint8_t> noise = Pattern(CopiedBytes / ZipEntries / 2);
        for (int i = 0; i < ZipEntries; ++i) {
            // Half noise, half runs: deflate has work on both.
            std::string data(noise.begin(), noise.end());
            data.append(CopiedBytes / ZipEntries / 2, static_cast<char>('a' + i));
            entries.push_back({fmt::format("art/{}.shp", i), std::move(data), true});
        }
        WriteBytes(path / "pack.zip", Veltor::Testing::WriteZipArchive(entries));
        return path;
    }();
    return root;
}

void BM_ZipOurs(benchmark::State& state) {
    const fs::path& support = Support();
    const fs::path& root = ZipSource();
    std::string text = "Zip: pack.zip\n";
    // Each line maps a target to an entry, such as zip/1.shp to art/1.shp. The entry names must
    // match those ZipSource writes.
    for (int i = 0; i < ZipEntries; ++i) text += fmt::format("\t^SupportDir/zip/{}.shp: art/{}.shp\n", i, i);
    const Veltor::TextNode node = Veltor::ParseTextString(text, "bench", true).at(0).Node();
    Veltor::Common::ExtractZipAction zip;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(support / "zip");
        std::vector<std::string> installed;
        state.ResumeTiming();
        zip.Run(node, root.string(), nullptr, installed, {});
    }
    // Throughput is based on the unpacked size, here and in the reference, not on the size of the
    // archive.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CopiedBytes));
}
BENCHMARK(BM_ZipOurs)->Name("InstallZip/Ours")->Unit(benchmark::kMillisecond);

void BM_ZipMinizip(benchmark::State& state) {
    const fs::path& support = Support();
    const fs::path& root = ZipSource();
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(support / "zip");
        fs::create_directories(support / "zip");
        state.ResumeTiming();
        // Opening the archive is timed, since the action is likewise given only the folder and has
        // to open the pack itself.
        unzFile archive = unzOpen64((root / "pack.zip").c_str());
        if (archive == nullptr) {
            state.SkipWithError("minizip cannot open the archive");
            break;
        }
        for (int i = 0; i < ZipEntries; ++i) {
            const std::string name = fmt::format("art/{}.shp", i);
            // The 1 asks for a case-sensitive name match. An entry is opened only once it has been
            // located, because minizip opens whichever entry is current.
            if (unzLocateFile(archive, name.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
                state.SkipWithError("minizip cannot open an entry");
                // Leaves only the loop over the entries, so the archive is still closed below.
                break;
            }
            std::ofstream out(support / fmt::format("zip/{}.shp", i), std::ios::binary);
            // Each read returns the number of bytes it delivered, and 0 at the end of the entry.
            // Writing that number and not the buffer size keeps a short last block from adding
            // stale bytes.
            for (int read;
                 (read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
                out.write(buffer.data(), read);
            unzCloseCurrentFile(archive);
        }
        unzClose(archive);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CopiedBytes));
}
BENCHMARK(BM_ZipMinizip)->Name("InstallZip/Reference")->Unit(benchmark::kMillisecond);

} // namespace SourceInstallBench
