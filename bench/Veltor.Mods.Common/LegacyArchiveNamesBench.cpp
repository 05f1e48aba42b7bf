// Naming a legacy archive's entries: opening an archive of 20 000 entries
// listed under their names' type-1 hashes, with the 20 000 names known
// (each name is hashed under both types and looked up twice), against
// zlib's crc32 alone over the same names.

#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "TestSupport/Files/LegacyArchiveWriter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace LegacyArchiveNamesBench {

// One archive and its name list are built on first use and shared by both benchmarks, so writing
// the archive is not timed. The first benchmark parses the archive anew in each iteration with the
// full name list; the second only runs a checksum over those names, which gives a floor for the
// hashing part.
constexpr int NameCount = 20000;

struct Input {
    std::vector<std::string> names;
    std::vector<uint8_t> archive;
};

const Input& TheInput() {
    static const Input input = [] {
        Input in;
        std::vector<Veltor::Testing::LegacyArchiveFile> files;
        for (int i = 0; i < NameCount; ++i) {
            // Zero padding makes all names distinct and equally long, 19 characters, so each costs
            // the same to hash.
            in.names.push_back(fmt::format("units/unit{:05}.shp", i));
            // One byte of content per file keeps the archive mostly index; the value wraps at 256.
            files.push_back({in.names.back(), {static_cast<uint8_t>(i)}});
        }
        in.archive = Veltor::Testing::WriteLegacyArchive(Veltor::Testing::LegacyArchiveLayout::Old, files);
        return in;
    }();
    return input;
}

void BM_Ours(benchmark::State& state) {
    const Input& input = TheInput();
    for (auto _ : state) {
        // Read takes ownership of its stream, so each iteration needs a new one, and making it is
        // part of the measured time.
        auto archive = Veltor::Common::ArchiveIndex::Read(
            std::make_unique<Veltor::MemoryStream>(input.archive, false), "bench.arc", input.names,
            Veltor::Common::TopLevelLegacyReadContext(), Veltor::Common::StandInArchiveKeyScheme::Instance());
        // Guards the measurement: an index with fewer entries than names would have done less
        // work.
        if (archive->Index().Count() != NameCount) state.SkipWithError("names left unresolved");
        benchmark::DoNotOptimize(archive.get());
    }
    state.SetItemsProcessed(state.iterations() * NameCount);
}
BENCHMARK(BM_Ours)->Name("LegacyArchiveNames/Ours")->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state) {
    const Input& input = TheInput();
    for (auto _ : state) {
        // Summing the checksums makes every one of them count towards the observed result, so none
        // can be optimised away.
        uLong sum = 0;
        for (const std::string& name : input.names)
            sum += crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NameCount);
}
BENCHMARK(BM_Crc32)->Name("LegacyArchiveNames/Reference.zlib")->Unit(benchmark::kMillisecond);

} // namespace LegacyArchiveNamesBench
