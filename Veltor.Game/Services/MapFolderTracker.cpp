/*
 * Turns file events below one folder into pending changes, one per first-level entry, and replays
 * them on a map cache. The watcher's handlers call RecordChange, which reduces a path to its entry
 * key and stores the kind; ApplyChanges later matches the keys against the package names of
 * available entries. Keys are full paths, so they match only when packages are named by the same
 * spelling. WaitForChanges sleeps on the condition variable that RecordChange signals.
 */
#include "Veltor.Game/Services/MapFolderTracker.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// Trims trailing slashes, so "/maps//" gives "/maps" and root_ becomes "/maps/". The null test
// sits here because the constructor's initializer list calls this before watcher_ dereferences the
// folder.
std::string PathOf(const std::shared_ptr<FolderPackage>& folder) {
    if (folder == nullptr) throw ArgumentNullError("folder", "A map folder tracker needs a folder.");
    std::string path = folder->Path();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

MapFolderTracker::MapFolderTracker(int32_t loadContext, std::shared_ptr<FolderPackage> folder, int32_t folderKind)
    : loadContext_(loadContext), folder_(std::move(folder)), root_(PathOf(folder_) + "/"), folderKind_(folderKind),
      watcher_(folder_->Path(),
               DirectoryWatcher::Handlers{
                   [this](const std::string& path) { RecordChange(ChangeKind::Added, path, std::nullopt); },
                   [this](const std::string& path) { RecordChange(ChangeKind::Removed, path, std::nullopt); },
                   [this](const std::string& path) { RecordChange(ChangeKind::Modified, path, std::nullopt); },
                   [this](const std::string& path, const std::string& oldPath) {
                       RecordChange(ChangeKind::Added, path, oldPath);
                   }}) {
    // Started in the body, when all members the handlers use are built, since events may arrive on
    // another thread from now on.
    watcher_.Start();
}

MapFolderTracker::~MapFolderTracker() { watcher_.Dispose(); }

std::optional<std::string> MapFolderTracker::EntryKeyOf(std::string_view path) const {
    // Only a path that begins with the folder lies in it: a path elsewhere
    // that merely contains the folder's path is not inside.
    if (!path.starts_with(root_)) return std::nullopt;
    // With root_ "/maps/", the path "/maps/a/b.txt" leaves "a/b.txt", which is cut at the slash to
    // "a" and gives the key "/maps/a". Without a slash, find returns npos and the whole rest is
    // kept.
    std::string_view rest = path.substr(root_.size());
    rest = rest.substr(0, rest.find('/'));
    if (rest.empty()) return std::nullopt;
    return root_ + std::string(rest);
}

void MapFolderTracker::RecordChange(ChangeKind kind, const std::string& path,
                                    const std::optional<std::string>& oldPath) {
    std::lock_guard guard(lock_);
    dirty_ = true;
    if (std::optional<std::string> key = EntryKeyOf(path)) {
        // A change below the entry modifies the entry: removing "/maps/a/b.txt" records Modified
        // for "/maps/a", not Removed.
        ChangeKind recorded = path == *key ? kind : ChangeKind::Modified;
        changes_.Set(std::move(*key), recorded);
    }
    // A rename can touch two entries: "/maps/a" renamed to "/maps/b" records b as Added and a as
    // Removed. A side that lies outside the folder has no key and is left out.
    if (oldPath) {
        if (std::optional<std::string> key = EntryKeyOf(*oldPath)) {
            ChangeKind recorded = *oldPath == *key ? ChangeKind::Removed : ChangeKind::Modified;
            changes_.Set(std::move(*key), recorded);
        }
    }
    changed_.notify_all();
}

void MapFolderTracker::ApplyChanges(MapCache& cache) {
    std::lock_guard guard(lock_);
    if (!dirty_) return;
    dirty_ = false;
    std::vector<MapCacheEntry*> entries = cache.Entries();
    for (const auto& [key, kind] : changes_) {
        MapCacheEntry* found = nullptr;
        for (MapCacheEntry* entry : entries) {
            std::shared_ptr<const MapEntryDetails> details = entry->Details();
            // Entries that are not available are passed over, so a map marked unknown earlier is
            // treated as added when its key turns up again.
            if (details != nullptr && details->Status == MapEntryDetails::AvailableStatus &&
                details->Package != nullptr && details->Package->Name() == key) {
                found = entry;
                break;
            }
        }
        if (kind == ChangeKind::Removed) {
            if (found == nullptr) continue;
            WriteLogLine(MapCache::LogChannel, fmt::format("{} was removed.", key));
            found->SetStatus(MapEntryDetails::UnknownStatus);
            continue;
        }
        std::optional<std::string> oldUid;
        if (found != nullptr) {
            WriteLogLine(MapCache::LogChannel, fmt::format("{} was changed; it is read again.", key));
            // Withdrawn before the map is read again, so a failed InstallMap does not leave the
            // old details on offer as available.
            found->SetStatus(MapEntryDetails::UnknownStatus);
            oldUid = found->Uid();
        } else {
            WriteLogLine(MapCache::LogChannel, fmt::format("{} was added; it is read.", key));
        }
        // One unreadable map does not stop the others. Its key is cleared with the rest below, so
        // it is tried again only after a new event.
        try {
            // Passes the name relative to folder_: "/maps/a" with root_ "/maps/" gives "a".
            cache.InstallMap(std::string_view(key).substr(root_.size()), *folder_, folderKind_, loadContext_,
                             std::move(oldUid));
        } catch (const std::exception& error) {
            WriteLogLine(MapCache::LogChannel, fmt::format("{} cannot be read: {}", key, error.what()));
        }
    }
    changes_.Clear();
}

// Takes no lock itself: both callers already hold lock_, and std::mutex must not be locked twice
// by one thread.
MapFolderTracker::ChangeList MapFolderTracker::Snapshot() const {
    ChangeList list;
    for (const auto& [key, kind] : changes_) list.emplace_back(key, kind);
    return list;
}

MapFolderTracker::ChangeList MapFolderTracker::PendingChanges() const {
    std::lock_guard guard(lock_);
    return Snapshot();
}

bool MapFolderTracker::WaitForChanges(const std::function<bool(const ChangeList&)>& test,
                                      std::chrono::milliseconds timeout) const {
    std::unique_lock lock(lock_);
    // The test runs once before any sleep, so changes already pending can satisfy it at once. It
    // is called with lock_ held and must not call the tracker's locking methods.
    return changed_.wait_for(lock, timeout, [&] { return test(Snapshot()); });
}

} // namespace Veltor
