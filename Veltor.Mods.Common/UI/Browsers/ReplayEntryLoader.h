#pragma once

// The replay browser's background loading: the replay files of one folder
// (top level only) are read on a few worker threads (damaged and
// incomplete ones as such), those recorded for another source key are left
// out, and the rest, newest first (ties by file
// name), reach the game thread in one piece. The first incompatible file of
// a run posts its code once. Both results are posted with QueueForNextTick
// and run only while the window is open (RunIfOpen with the two flags); a
// run stops at the next file once the cancel flag is set and then posts
// nothing. The loader owns its thread: destroying it cancels and joins.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor::Common {

class ReplayEntryLoader {
public:
    static constexpr std::string_view TimerName = "replay list";
    // The run's thread and its further readers.
    static constexpr std::string_view LoaderThreadName = "replay list";
    static constexpr std::string_view ReaderThreadName = "replay reader";

    // Shared by the panel, its loader and the posted actions.
    struct Flags {
        std::atomic<bool> CancelLoading{false};
        std::atomic<bool> Disposed{false};
    };
    using IncompatibleAction = std::function<void(int32_t code)>;
    using LoadedAction = std::function<void(std::vector<ReplayBrowserEntry> entries)>;

    ReplayEntryLoader() = default;
    ReplayEntryLoader(const ReplayEntryLoader&) = delete;
    ReplayEntryLoader& operator=(const ReplayEntryLoader&) = delete;
    // Sets the cancel flag and waits for the run.
    ~ReplayEntryLoader();

    // Starts the run on a thread of its own; at most one run per loader.
    void Start(std::filesystem::path folder, StorageKey source, std::shared_ptr<Flags> flags,
               IncompatibleAction onIncompatible, LoadedAction onLoaded, int32_t workers = 4);
    // Waits for the run (nothing happens without one).
    void Join();

    // False, doing nothing, once either flag is set; otherwise runs it.
    static bool RunIfOpen(const Flags& flags, const std::function<void()>& action);

    // The whole run on the calling thread.
    static void LoadEntries(const std::filesystem::path& folder, const StorageKey& source,
                            const std::shared_ptr<Flags>& flags, const IncompatibleAction& onIncompatible,
                            const LoadedAction& onLoaded, int32_t workers);

    // The replay files of the folder, sorted by name; none for a missing
    // folder.
    static std::vector<std::filesystem::path> ListReplayFiles(const std::filesystem::path& folder);
    // Newest first, ties by file name.
    static void Order(std::vector<ReplayBrowserEntry>& entries);

private:
    std::shared_ptr<Flags> flags_;
    std::jthread thread_;
};

} // namespace Veltor::Common
