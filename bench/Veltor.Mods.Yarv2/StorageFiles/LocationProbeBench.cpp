// The location prober against its bare work: ProbeLocation over a location
// of three generated archives (about 2 MiB: 64 files of 16 KiB listed by a
// name index, a nested archive and a pair of twins), against the SHA-256 of
// every stored file and of every listed file, read through the same archive
// reader, which any probe that trusts nothing pays.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/SingleLeaseOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "TestSupport/Files/LegacyArchiveWriter.h"

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <map>
#include <random>

namespace LocationProbeBench {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::LegacyArchiveFile;

using Bytes = std::vector<uint8_t>;

// Builds every archive of the fixture, the nested ones too, in the same Old layout. The list comes
// by value, so a caller can move large contents in, as is done with the first archive.
Bytes Archive(std::vector<LegacyArchiveFile> files) {
    return Veltor::Testing::WriteLegacyArchive(Veltor::Testing::LegacyArchiveLayout::Old, std::move(files));
}

// Gives the digest of a whole buffer as a hex string. Bind stores it as the expected digest of a
// file, and the reference benchmark uses it as its unit of work.
std::string Sha(std::span<const uint8_t> bytes) {
    RunningDigest digest;
    digest.Add(bytes);
    return digest.FinishHex();
}

// The map goes from store file name to archive bytes and iterates in name order, so both
// benchmarks visit the archives in the same order. The second field keeps the 64 generated names,
// which serve as lookup keys and as the expected item count.
struct Fixture {
    std::map<std::string, Bytes> files;
    std::vector<std::string> listed;
};

// The first call builds the fixture and later calls return the same object. Both benchmarks call
// this before their timed loop, so generating the archives is not measured.
const Fixture& Location() {
    static const Fixture fixture = [] {
        Fixture built;
        // The fixed seed gives the same contents, and so the same digests, in every run.
        std::mt19937 random(5);
        std::vector<LegacyArchiveFile> first{{"rules.dat", Bytes(4096, 'r')}};
        std::string index;
        for (int i = 0; i < 64; ++i) {
            Bytes content(16 * 1024);
            // Each byte keeps the low eight bits of one draw.
            for (uint8_t& byte : content) byte = static_cast<uint8_t>(random());
            const std::string name = fmt::format("file {:02}.dat", i);
            // Each name, from "file 00.dat" to "file 63.dat", goes to three places that must
            // agree: the expected list, the index text and the archive itself. Adding a file to
            // just one of them breaks the count check in BM_ProbeOurs.
            built.listed.push_back(name);
            index += name + "\n";
            first.push_back({name, std::move(content)});
        }
        // The index can be added only after the loop, when its text holds all 64 lines, and before
        // the list is moved into the archive below.
        first.push_back({std::string(LocationProber::NameIndexEntry), Bytes(index.begin(), index.end())});
        first.push_back({"base.fnt", Archive({{"art.dat", Bytes(64 * 1024, 'a')}})});
        // Both twin entries get this same buffer, so they are equal byte for byte.
        const Bytes twin(32 * 1024, 't');
        const auto& names = StorageVocabulary::StoreFileNames;
        built.files[std::string(names[0])] = Archive(std::move(first));
        built.files[std::string(names[1])] =
            Archive({{"primary.fnt", Archive({{std::string(LocationProber::TwinEntryA), twin},
                                              {std::string(LocationProber::TwinEntryB), twin}})}});
        built.files[std::string(names[2])] = Archive({{"text.dat", Bytes(512 * 1024, 'x')}});
        return built;
    }();
    return fixture;
}

// Makes a new set with new entries and streams on every call, because a probe takes over the set
// it is given. Length and digest are computed from the very bytes behind the stream, so each entry
// describes its content truthfully.
std::shared_ptr<BoundEntrySet> Bind(const Fixture& fixture) {
    BoundEntrySet::EntryList entries;
    for (const auto& [name, bytes] : fixture.files) {
        const StoredEntry entry(name, StoredEntry::CategoryByName().at(name), static_cast<int64_t>(bytes.size()),
                                Sha(bytes));
        entries.push_back(BoundEntry::Create(entry, std::make_unique<MemoryStream>(bytes, false)));
    }
    return BoundEntrySet::Create(entries);
}

void BM_ProbeOurs(benchmark::State& state) {
    const Fixture& fixture = Location();
    const StorageLease lease{1, 2, 3};
    // The prober is built once and used by every iteration. The lease given to its owner here is
    // the same one passed to each ProbeLocation call.
    const LocationProber prober(&LocationProber::DefaultPolicy(), std::make_shared<SingleLeaseOwner>(lease),
                                &KnownEntryNames::Default());
    for (auto _ : state) {
        // Binding hashes all three archives, which would count as probe time if the clock ran on.
        state.PauseTiming();
        std::shared_ptr<BoundEntrySet> set = Bind(fixture);
        state.ResumeTiming();
        auto outcome = prober.ProbeLocation(std::move(set), lease, nullptr);
        // A good probe returns one item for each generated file, 64 in all. The success test comes
        // first, so this condition does not read the value of a failed outcome.
        if (!outcome.Succeeded() || outcome.Value()->Items().size() != fixture.listed.size())
            state.SkipWithError("the probe did not list the location's contents");
        outcome.Value()->Dispose();
    }
    // A fixed nominal 2 MiB per iteration, not a sum of archive sizes. The reference uses the same
    // figure, so the two rates can be compared; change both together.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 1024 * 1024);
}

void BM_ProbeReference(benchmark::State& state) {
    const Fixture& fixture = Location();
    // The archive reader is given the names to look for, so the generated ones are appended to the
    // known ones. This happens once, outside the timed loop.
    std::vector<std::string> names = KnownEntryNames::Default().Names();
    names.insert(names.end(), fixture.listed.begin(), fixture.listed.end());
    for (auto _ : state) {
        for (const auto& [name, bytes] : fixture.files) {
            auto stream = std::make_unique<MemoryStream>(bytes, false);
            // Stands for the check of the stored file as a whole; DoNotOptimize keeps the unused
            // digest from being dropped.
            benchmark::DoNotOptimize(Sha(bytes));
            const auto archive =
                Common::ArchiveIndex::Read(std::move(stream), name, names, Common::TopLevelLegacyReadContext(),
                                           Common::StandInArchiveKeyScheme::Instance());
            // All 64 names are asked of each of the three archives, 192 lookups a pass. Only the
            // first archive was built with them, so the null test passes over the other two.
            for (const std::string& listed : fixture.listed) {
                const auto entry = archive->GetStream(listed);
                if (!entry) continue;
                Bytes content(static_cast<size_t>(entry->Length()));
                entry->Read(content);
                benchmark::DoNotOptimize(Sha(content));
            }
            archive->Dispose();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 1024 * 1024);
}

BENCHMARK(BM_ProbeOurs)->Name("StorageLocationProbe/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeReference)->Name("StorageLocationProbe/Reference")->Unit(benchmark::kMicrosecond);

} // namespace LocationProbeBench
