// The directory roots' walks against the system's own:
// - StorageOpenFileAt: a root's OpenFile of a file 1, 4 and 8 folders down
//   (a descriptor and a status per segment, without links), against one
//   open of the file's full path, in which the system walks the same
//   folders following links;
// - StorageModuleListing: ListDirectoryNames over a folder of 10 000 module
//   names (strict UTF-8, the safe-name and letter-case rules, sorted by
//   bytes), against std::filesystem::directory_iterator over the same
//   folder and a sort of its names.

#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace StorageHandlesBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace fs = std::filesystem;

const fs::path& Tree() {
    static const fs::path folder = [] {
        const fs::path root = fs::canonical(VeltorBench::TempFolderFor("StorageOpenFileAt"));
        fs::path at = root;
        for (int depth = 1; depth <= 8; ++depth) {
            std::ofstream(at / "file.dat") << "content";
            at /= "d" + std::to_string(depth);
            fs::create_directory(at);
        }
        return root;
    }();
    return folder;
}

std::string RelativePathAt(int depth) {
    std::string path;
    for (int i = 1; i < depth; ++i) path += "d" + std::to_string(i) + "/";
    return path + "file.dat";
}

void BM_OpenFileAtOurs(benchmark::State& state) {
    const auto root = DirectoryRoot::Open(Tree().string()).Value();
    const std::string path = RelativePathAt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto file = root->OpenFile(path);
        if (!file.Succeeded()) state.SkipWithError("the file did not open");
        benchmark::DoNotOptimize(file);
    }
}

void BM_OpenFileAtReference(benchmark::State& state) {
    const std::string path = (Tree() / RelativePathAt(static_cast<int>(state.range(0)))).string();
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) state.SkipWithError("the file did not open");
        benchmark::DoNotOptimize(descriptor);
        ::close(descriptor);
    }
}

const fs::path& ModuleFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::canonical(VeltorBench::TempFolderFor("StorageModuleListing"));
        for (int i = 0; i < 10000; ++i) std::ofstream(path / ("module-" + std::to_string(i) + ".mark"));
        return path;
    }();
    return folder;
}

void BM_ModuleListingOurs(benchmark::State& state) {
    const auto view = DirectoryRoot::Open(ModuleFolder().string()).Value()->CreateView().Value();
    for (auto _ : state) {
        const std::vector<std::string> names = view->ListNames();
        if (names.size() != 10000) state.SkipWithError("the listing is not complete");
        benchmark::DoNotOptimize(names);
    }
}

void BM_ModuleListingReference(benchmark::State& state) {
    // Made before the timing starts, whichever case comes first.
    const fs::path& folder = ModuleFolder();
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names);
    }
}

BENCHMARK(BM_OpenFileAtOurs)->Name("StorageOpenFileAt/Ours")->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_OpenFileAtReference)->Name("StorageOpenFileAt/Reference")->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_ModuleListingOurs)->Name("StorageModuleListing/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleListingReference)->Name("StorageModuleListing/Reference")->Unit(benchmark::kMillisecond);

} // namespace StorageHandlesBench
