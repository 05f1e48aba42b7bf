// The storage root's atomic write against its bare work: WriteFile of 4 KiB,
// 1 MiB and 16 MiB against one write, fsync and rename of the same bytes.
// The root reads the file back several times and walks its directory chain
// around each step, which the bare replace does not. The files lie in the
// folder the program runs in (the build tree), not in the system's
// temporary folder, which may be memory and would hide the syncs.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace StorageRootBench {

using namespace Veltor;
using namespace Veltor::Yarv2;
namespace fs = std::filesystem;

struct AcceptAll : StoragePathHook, StorageDirectoryHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// A folder of this process below the working folder, removed at the end.
class BenchFolder {
public:
    explicit BenchFolder(std::string_view name)
        : path_(fs::canonical(fs::current_path()) / fmt::format("bench-{}-{}", name, ::getpid())) {
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_WriteFileOurs(benchmark::State& state) {
    BenchFolder folder("StorageRootWrite");
    auto hooks = std::make_shared<AcceptAll>();
    // One level down, so that the lock file the root keeps beside itself is
    // in the benchmark's own folder.
    const fs::path rootPath = folder.Path() / "store";
    fs::create_directories(rootPath);
    auto opened = StorageRoot::Open(rootPath.string(), hooks, hooks);
    if (!opened.Succeeded()) {
        state.SkipWithError("the root does not open");
        return;
    }
    const std::vector<uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) {
        const WriteOutcome written = opened.Value()->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        if (!written.Outcome.Succeeded()) {
            state.SkipWithError("the write failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_WriteFileReference(benchmark::State& state) {
    BenchFolder folder("StorageRootWriteReference");
    const std::vector<uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5a);
    const std::string temporary = (folder.Path() / "next.tmp").string();
    const std::string target = (folder.Path() / "store.state").string();
    for (auto _ : state) {
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::size_t done = 0;
        while (file >= 0 && done < data.size()) {
            const ssize_t wrote = ::write(file, data.data() + done, data.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        const bool ok = file >= 0 && done == data.size() && ::fsync(file) == 0;
        if (file >= 0) ::close(file);
        if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the plain replace failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_WriteFileOurs)
    ->Name("StorageRootWrite/Ours")
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileReference)
    ->Name("StorageRootWrite/Reference")
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace StorageRootBench
