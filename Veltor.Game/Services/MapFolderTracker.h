#pragma once

// Keeps the map cache in step with one map folder on disk while the program
// runs. A map is a file or a subfolder directly in the folder; the tracker
// records which of these first-level entries were added, removed or changed
// (a change anywhere inside a map subfolder changes that map) and, when
// asked, applies them: entries that went away are marked unavailable, new
// or changed ones are installed again. The watcher's thread records; the
// owner thread applies. Both hold the tracker's lock for their whole work,
// so a change recorded while changes are applied waits for the next call.

#include "Veltor.Game/Content/DirectoryWatcher.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class FolderPackage;
class MapCache;

class MapFolderTracker {
public:
    enum class ChangeKind : int32_t {
        Added = 0,
        Removed = 1,
        Modified = 2,
    };
    using ChangeList = std::vector<std::pair<std::string, ChangeKind>>;

    // Starts watching the folder and everything in it. The load context
    // and folder kind are handed to MapCache::InstallMap as its source and
    // classification. ArgumentNullError for a null folder.
    MapFolderTracker(int32_t loadContext, std::shared_ptr<FolderPackage> folder, int32_t folderKind);
    ~MapFolderTracker();
    MapFolderTracker(const MapFolderTracker&) = delete;
    MapFolderTracker& operator=(const MapFolderTracker&) = delete;

    const std::shared_ptr<FolderPackage>& Folder() const noexcept { return folder_; }
    // Whether the folder's own watch still stands.
    bool Watching() const { return watcher_.Watching(); }
    void Dispose() { watcher_.Dispose(); }

    // The full path of the first-level entry that holds the path; none for
    // a path outside the folder or the folder itself.
    std::optional<std::string> EntryKeyOf(std::string_view path) const;
    // Records a change of the path (and, for a rename, of the old path).
    void RecordChange(ChangeKind kind, const std::string& path, const std::optional<std::string>& oldPath);
    // Applies the recorded changes to the cache and clears them; nothing
    // when nothing was recorded since the last call. Call on the cache's
    // owner thread.
    void ApplyChanges(MapCache& cache);

    // The pending changes in the order their keys were first recorded.
    ChangeList PendingChanges() const;
    // Waits until the pending changes satisfy the test; false on timeout.
    bool WaitForChanges(const std::function<bool(const ChangeList&)>& test, std::chrono::milliseconds timeout) const;

private:
    ChangeList Snapshot() const;

    int32_t loadContext_;
    std::shared_ptr<FolderPackage> folder_;
    std::string root_; // the folder's path and a separator
    OrderedMap<std::string, ChangeKind> changes_;
    int32_t folderKind_;
    bool dirty_ = false;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    // Last: it is stopped first, while everything its handlers use stands.
    DirectoryWatcher watcher_;
};

} // namespace Veltor
