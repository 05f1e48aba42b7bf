/*
 * Reads a folder's replay files on a background thread that shares the work with extra reader
 * threads, then posts the sorted result to the game thread queue. Start launches LoadEntries,
 * whose workers draw file indexes from one atomic counter and collect matching entries under a
 * mutex. The shared Flags connect the run to its owner: workers test CancelLoading before each
 * file, and RunIfOpen tests both flags again when a posted action finally runs.
 */
#include "Veltor.Mods.Common/UI/Browsers/ReplayEntryLoader.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace Veltor::Common {

namespace ReplayEntryLoaderDetail {

// The view points into the given text, which must outlive it; an absent text stays absent.
std::optional<std::string_view> LoaderView(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

} // namespace ReplayEntryLoaderDetail

// Cancelling comes before joining, so the wait lasts only until the workers finish the files they
// are on. The flags are null if Start never got as far as storing them.
ReplayEntryLoader::~ReplayEntryLoader() {
    if (flags_ != nullptr) flags_->CancelLoading.store(true);
    Join();
}

void ReplayEntryLoader::Join() {
    if (thread_.joinable()) thread_.join();
}

void ReplayEntryLoader::Start(std::filesystem::path folder, StorageKey source, std::shared_ptr<Flags> flags,
                              IncompatibleAction onIncompatible, LoadedAction onLoaded, int32_t workers) {
    if (thread_.joinable()) throw InvalidOperationError("The replay loader has already started.");
    if (flags == nullptr) throw ArgumentNullError("flags");
    // Stored before the capture below moves the parameter away, so the destructor can cancel the
    // same flags that the thread reads.
    flags_ = flags;
    thread_ = std::jthread([folder = std::move(folder), source = std::move(source), flags = std::move(flags),
                            onIncompatible = std::move(onIncompatible), onLoaded = std::move(onLoaded), workers] {
        SetCurrentThreadName(LoaderThreadName);
        LoadEntries(folder, source, flags, onIncompatible, onLoaded, workers);
    });
}

// The flags are read when the action is about to run, not when it was queued, so one posted just
// before cancelling is dropped.
bool ReplayEntryLoader::RunIfOpen(const Flags& flags, const std::function<void()>& action) {
    if (flags.CancelLoading.load() || flags.Disposed.load()) return false;
    action();
    return true;
}

std::vector<std::filesystem::path> ReplayEntryLoader::ListReplayFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the files found so far are returned, possibly none. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (path.extension() == ReplayInfoBlock::FileExtension) files.push_back(path);
    }
    std::stable_sort(files.begin(), files.end());
    return files;
}

// Equal start times fall back to ascending file names, because the workers finish in no fixed
// order. Entries started at 12:00, 10:00 (b) and 10:00 (a) come out as 12:00, a, b. Each entry
// must have its Game.
void ReplayEntryLoader::Order(std::vector<ReplayBrowserEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ReplayBrowserEntry& a, const ReplayBrowserEntry& b) {
        if (a.Game->StartTime != b.Game->StartTime) return a.Game->StartTime > b.Game->StartTime;
        return a.Path().filename() < b.Path().filename();
    });
}

void ReplayEntryLoader::LoadEntries(const std::filesystem::path& folder, const StorageKey& source,
                                    const std::shared_ptr<Flags>& flags, const IncompatibleAction& onIncompatible,
                                    const LoadedAction& onLoaded, int32_t workers) {
    const PerfTimer timer(std::string(TimerName), 0.0f);
    const std::vector<std::filesystem::path> files = ListReplayFiles(folder);
    std::mutex lock;
    std::vector<ReplayBrowserEntry> accepted;
    std::atomic<std::size_t> next{0};
    // Holds -1 until an incompatible file is met, then that file's code.
    std::atomic<int32_t> firstIncompatibility{-1};

    const auto work = [&] {
        while (true) {
            if (flags->CancelLoading.load()) return;
            // Each index goes to exactly one worker; a value past the end tells that worker to
            // stop.
            const std::size_t index = next.fetch_add(1);
            if (index >= files.size()) return;
            std::optional<ReplayBrowserEntry> entry;
            try {
                // Damaged and incomplete files are listed as such.
                entry = ReplayBrowserEntry::Examine(files[index], source);
            } catch (const std::exception& error) {
                // A file that throws is logged and skipped, so it ends neither the worker nor the
                // run.
                WriteLogLine(ReplayInfoBlock::LogChannel,
                             fmt::format("The replay {} cannot be listed: {}", files[index].string(), error.what()));
            }
            if (!entry) continue;
            const int32_t code =
                SourceReference::CompareWith(source, ReplayEntryLoaderDetail::LoaderView(entry->Game->SourcePartA),
                                             ReplayEntryLoaderDetail::LoaderView(entry->Game->SourcePartB));
            if (code == 0) {
                // The lock covers only the append; the slow reading above runs in parallel.
                const std::lock_guard guard(lock);
                accepted.push_back(std::move(*entry));
                continue;
            }
            int32_t expected = -1;
            // Only the worker that replaces -1 posts the notice. If code 1 arrives first, a later
            // 2 finds 1 stored, the exchange fails and nothing more is posted.
            if (firstIncompatibility.compare_exchange_strong(expected, code) && onIncompatible)
                QueueForNextTick([flags, onIncompatible, code] {
                    RunIfOpen(*flags, [&onIncompatible, code] { onIncompatible(code); });
                });
        }
    };
    {
        // With 4 workers and 2 files the count is 2; with 0 workers it is 1. The upper bound is
        // kept at 1 for an empty folder, because clamp needs its low bound not to exceed the high
        // one.
        const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                          std::max<std::size_t>(files.size(), 1));
        std::vector<std::jthread> threads;
        threads.reserve(count - 1);
        for (std::size_t i = 1; i < count; ++i)
            threads.emplace_back([&work] {
                SetCurrentThreadName(ReaderThreadName);
                work();
            });
        // The calling thread is a worker too, hence one thread fewer above. Leaving this block
        // joins the others, so accepted can then be used without the lock.
        work();
    }
    // A cancelled run may have read only some of the files, so its partial list is discarded.
    if (flags->CancelLoading.load()) return;
    Order(accepted);
    if (!onLoaded) return;
    // Shared ownership lets the queued action be copied without copying the entries, which are
    // moved out once when it runs. An empty list is posted as well.
    auto list = std::make_shared<std::vector<ReplayBrowserEntry>>(std::move(accepted));
    QueueForNextTick(
        [flags, onLoaded, list] { RunIfOpen(*flags, [&onLoaded, &list] { onLoaded(std::move(*list)); }); });
}

} // namespace Veltor::Common
