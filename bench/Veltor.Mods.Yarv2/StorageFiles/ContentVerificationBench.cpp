// A verification run of the first kind over the content set the built-in
// catalogue lists (its 277 files of that kind, written once to a temporary
// folder), against the floor every proof of those files pays: a plain
// open, read and SHA-256 of each file by its full path. The run adds the
// link-free walk to each file, its status, the size check and the proof at
// the end that every file and folder is still the one it read.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"

#include "BenchTempFolder.h"

#include "tests/Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueContentSet.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace ContentVerificationBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace fs = std::filesystem;

const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::canonical(VeltorBench::TempFolderFor("StorageContentVerification"));
        CatalogueTesting::WriteContentSet(path, *BuiltInCatalogue());
        return path;
    }();
    return folder;
}

int64_t KindOneBytes() {
    int64_t total = 0;
    for (const CatalogueEntry& entry : BuiltInCatalogue()->Entries())
        if (entry.HasKind(1)) total += entry.Size();
    return total;
}

void BM_VerifyOurs(benchmark::State& state) {
    const fs::path& folder = ContentFolder();
    auto root = DirectoryRoot::Open(folder.string()).Value();
    const auto catalogue = BuiltInCatalogue();
    const CatalogueHolder holder(catalogue);
    const ManifestRequest request = CatalogueTesting::RequestFor(1, *catalogue);
    CatalogueTesting::LeaseFixture leases;
    const CatalogueFileOpener opener = OpenerBelow(root);
    for (auto _ : state) {
        const StorageOutcome outcome =
            holder.VerifyKind(&request, opener, 1, leases.lease.get(), &leases.holder, nullptr);
        if (!outcome.Succeeded()) state.SkipWithError("the written set did not verify");
    }
    root->Dispose();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * KindOneBytes());
}

void BM_VerifyReference(benchmark::State& state) {
    const fs::path& folder = ContentFolder();
    std::vector<const CatalogueEntry*> entries;
    for (const CatalogueEntry& entry : BuiltInCatalogue()->Entries())
        if (entry.HasKind(1)) entries.push_back(&entry);
    std::vector<uint8_t> buffer(81920);
    for (auto _ : state) {
        for (const CatalogueEntry* entry : entries) {
            const int descriptor = ::open((folder / entry->Source()).c_str(), O_RDONLY | O_CLOEXEC);
            RunningDigest digest;
            ssize_t count = 0;
            while ((count = ::read(descriptor, buffer.data(), buffer.size())) > 0)
                digest.Add(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(count)));
            ::close(descriptor);
            if (digest.FinishHex() != entry->Digest()) state.SkipWithError("a written file differs");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * KindOneBytes());
}

BENCHMARK(BM_VerifyOurs)->Name("StorageContentVerification/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyReference)->Name("StorageContentVerification/Reference")->Unit(benchmark::kMillisecond);

} // namespace ContentVerificationBench
