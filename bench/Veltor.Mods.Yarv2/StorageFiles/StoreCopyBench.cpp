// An item copy into the storage root against the loop that does the same
// job plainly: read a block, add it to a running SHA-256, write it, then
// compare the length and digest and rename the file into place. The plain
// loop runs twice, once syncing the file and its folder to the device as
// the copy does and once without, which says what the flushes cost. The
// files lie on the memory file system where there is one, so that the
// figures are of the copy's own work and not of a disk; the source makes
// its bytes as it is read, so that a 256 MiB case needs no 256 MiB buffer.

#include "BenchTempFolder.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/SteadyStorageClock.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace StoreCopyBench {

using namespace Veltor;
using namespace Veltor::Yarv2;
namespace fs = std::filesystem;

// Hands out the same pattern over and over, up to a length.
class PatternStream final : public Stream {
public:
    explicit PatternStream(int64_t length) : left_(length) {
        for (std::size_t i = 0; i < pattern_.size(); ++i) pattern_[i] = static_cast<uint8_t>(i * 131 + 17);
    }
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override {
        const std::size_t count = static_cast<std::size_t>(
            std::min<int64_t>(left_, static_cast<int64_t>(std::min(buffer.size(), pattern_.size() - offset_))));
        std::memcpy(buffer.data(), pattern_.data() + offset_, count);
        offset_ = (offset_ + count) % pattern_.size();
        left_ -= static_cast<int64_t>(count);
        return static_cast<int32_t>(count);
    }

private:
    std::array<uint8_t, 65521> pattern_{};
    std::size_t offset_ = 0;
    int64_t left_;
};

const std::string& DigestOf(int64_t length) {
    static std::map<int64_t, std::string> digests;
    auto found = digests.find(length);
    if (found != digests.end()) return found->second;
    PatternStream source(length);
    IncrementalDigest digest;
    std::vector<uint8_t> block(ItemCopyBlock);
    for (int32_t read = source.Read(block); read > 0; read = source.Read(block))
        digest.Append(std::span<const uint8_t>(block.data(), static_cast<std::size_t>(read)));
    return digests.emplace(length, digest.HexSoFar()).first->second;
}

// On the memory file system when there is one, else in the run's folder.
fs::path CopyFolder(std::string_view name) {
    std::error_code error;
    fs::path folder = fs::is_directory("/dev/shm", error)
                          ? fs::path("/dev/shm") / fmt::format("veltor-bench-{}-{}", name, ::getpid())
                          : VeltorBench::TempFolderFor(name);
    fs::create_directories(folder);
    return fs::canonical(folder);
}

// Removes a benchmark's folder however the benchmark ends, a skipped run too.
struct FolderRemoval {
    fs::path Folder;
    ~FolderRemoval() {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
};

struct Reply : StoreReply {};

struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

struct AcceptAll : StoragePathHook, StorageDirectoryHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

void BM_CopyOurs(benchmark::State& state) {
    const int64_t length = state.range(0);
    const FolderRemoval removal{CopyFolder("StoreCopy")};
    // The root lies one level down, so that the lock file it keeps beside
    // itself is in the benchmark's own folder.
    const fs::path folder = removal.Folder / "store";
    const StorageId id = StorageId::New();
    // Where the root's own layout puts the data item.
    const fs::path parts =
        (folder / RecordPathMapper().RelativePath(OperationRecord::ItemOp14(id, "data"))).parent_path();
    fs::create_directories(parts);
    auto store = std::make_shared<NullStore>();
    auto session = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    auto lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    session->SetCurrent(lease->State());
    StorageRootOptions options;
    options.Store = store.get();
    auto hooks = std::make_shared<AcceptAll>();
    auto opened = StorageRoot::Open(folder.string(), hooks, hooks, options);
    if (!opened.Succeeded()) {
        state.SkipWithError("the root does not open");
        return;
    }
    const std::string& digest = DigestOf(length);
    const std::shared_ptr<const StorageClock> clock = SteadyStorageClock::Shared();
    for (auto _ : state) {
        ItemCopyRequest request;
        request.Target = OperationRecord::ItemOp14(id, "data");
        request.Source = std::make_shared<PatternStream>(length);
        request.ExpectedLength = length;
        request.ExpectedDigest = digest;
        request.Limits = TransferLimits{length, clock, std::chrono::minutes(10)};
        const CopyResult result = opened.Value()->CopyItemAsync(lease.get(), std::move(request), nullptr)->Result();
        if (!result.Succeeded()) {
            state.SkipWithError("the copy failed");
            return;
        }
        state.PauseTiming();
        fs::remove(parts / "data");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * length);
    opened.Value()->Dispose();
}

void BM_CopyReference(benchmark::State& state, bool flush) {
    const int64_t length = state.range(0);
    const FolderRemoval removal{CopyFolder(flush ? "StoreCopyReferenceFlushed" : "StoreCopyReferenceUnflushed")};
    const fs::path& folder = removal.Folder;
    const std::string temporary = (folder / "data.tmp").string();
    const std::string target = (folder / "data").string();
    const std::string& digest = DigestOf(length);
    std::vector<uint8_t> block(ItemCopyBlock);
    for (auto _ : state) {
        PatternStream source(length);
        IncrementalDigest running;
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        int64_t total = 0;
        bool ok = file >= 0;
        for (int32_t read = source.Read(block); ok && read > 0; read = source.Read(block)) {
            const std::span<const uint8_t> bytes(block.data(), static_cast<std::size_t>(read));
            running.Append(bytes);
            ok = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            total += read;
        }
        ok = ok && (!flush || ::fsync(file) == 0);
        if (file >= 0) ::close(file);
        ok = ok && total == length && running.HexSoFar() == digest && ::rename(temporary.c_str(), target.c_str()) == 0;
        if (ok && flush) {
            const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = directory >= 0 && ::fsync(directory) == 0;
            if (directory >= 0) ::close(directory);
        }
        if (!ok) {
            state.SkipWithError("the plain copy failed");
            return;
        }
        state.PauseTiming();
        ::unlink(target.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * length);
}

BENCHMARK(BM_CopyOurs)
    ->Name("StoreCopy/Ours")
    ->Arg(1 << 20)
    ->Arg(256 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopyReference, flushed, true)
    ->Name("StoreCopy/Reference.Flushed")
    ->Arg(1 << 20)
    ->Arg(256 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopyReference, unflushed, false)
    ->Name("StoreCopy/Reference.Unflushed")
    ->Arg(1 << 20)
    ->Arg(256 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace StoreCopyBench
