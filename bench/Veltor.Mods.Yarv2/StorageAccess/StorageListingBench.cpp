// The storage library's directory walks and path checks:
// - StorageListing: DirectoryListing over a folder of 10 000 names, against
//   std::filesystem::directory_iterator over the same folder; both read the
//   same entries, ours also opens its own description and checks each name;
// - StorageRelativePath: ValidateRelativePath over 100 000 paths of one to
//   four segments (a third with letters outside ASCII), against the
//   normalisation form C test alone.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PathChecks.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace StorageListingBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

// Times directory listing and path checking, each beside a plainer reference. Folder() and Paths()
// build their data once, on first use, and both sides of a pair read the same data. The listing
// benchmarks walk the folder anew in each iteration, while the path benchmarks run one check over
// the whole list. Each loop reduces its results to a count handed to DoNotOptimize, so the work
// cannot be dropped.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = VeltorBench::TempFolderFor("StorageListing");
        // The temporary stream creates the file and closes it at once, so every entry is empty and
        // only names matter.
        for (int i = 0; i < 10000; ++i) std::ofstream(path / ("entry-" + std::to_string(i) + ".dat"));
        return path;
    }();
    return folder;
}

void BM_ListingOurs(benchmark::State& state) {
    // The descriptor stays open until the loop ends, since the listing made from it is used in
    // every iteration.
    const int descriptor = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const DirectoryListing listing(descriptor);
    for (auto _ : state) {
        int64_t count = 0;
        for (const std::string& name : listing.Names()) count += static_cast<int64_t>(name.size() > 0);
        benchmark::DoNotOptimize(count);
    }
    ::close(descriptor);
}

void BM_ListingReference(benchmark::State& state) {
    for (auto _ : state) {
        int64_t count = 0;
        // A directory iterator can be walked only once, so each iteration makes a new one and its
        // opening is part of the measured time.
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            count += static_cast<int64_t>(!entry.path().filename().empty());
        benchmark::DoNotOptimize(count);
    }
}

const std::vector<std::string>& Paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        // The fixed seed gives the same paths in every run, which keeps results comparable.
        std::mt19937 random(11);
        const std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789-_.";
        for (int i = 0; i < 100000; ++i) {
            std::string path;
            const int segments = 1 + static_cast<int>(random() % 4);
            for (int s = 0; s < segments; ++s) {
                if (s > 0) path += '/';
                // Gives 4 to 19 characters, before the two-byte letter that some segments get.
                const int length = 4 + static_cast<int>(random() % 16);
                for (int c = 0; c < length; ++c) path += letters[random() % letters.size()];
                // These two bytes are UTF-8 for the single code point U+00E4, already in form C.
                // Every segment of each third path ends with it, so those paths cannot be handled
                // as pure ASCII.
                if (i % 3 == 0) path += "\xC3\xA4";
            }
            made.push_back(std::move(path));
        }
        return made;
    }();
    return paths;
}

void BM_RelativePathOurs(benchmark::State& state) {
    const auto& paths = Paths();
    for (auto _ : state) {
        int64_t valid = 0;
        // The bool adds 0 or 1; the total is not checked against an expected number.
        for (const auto& path : paths) valid += IsValidRelativePath(path);
        benchmark::DoNotOptimize(valid);
    }
}

void BM_RelativePathReference(benchmark::State& state) {
    const auto& paths = Paths();
    for (auto _ : state) {
        int64_t normal = 0;
        // A test that yields no answer counts as not normalised.
        for (const auto& path : paths) normal += IsNormalizationFormC(path).value_or(false);
        benchmark::DoNotOptimize(normal);
    }
}

BENCHMARK(BM_ListingOurs)->Name("StorageListing/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingReference)->Name("StorageListing/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativePathOurs)->Name("StorageRelativePath/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativePathReference)->Name("StorageRelativePath/Reference")->Unit(benchmark::kMillisecond);

} // namespace StorageListingBench
