#pragma once

// Every map the loaded content can offer, one entry per map uid: found by
// scanning the manifest's map folders or installed later, with the
// redirections from replaced uids to their successors, the choice of the
// initial and of random maps, and the report of each newly installed map.
//
// In preview mode (MapCacheKind::Previews) one named loader thread renders
// map previews into the cache's sheet builder while the owner thread goes
// on. It starts with the first EnqueuePreview and runs until a stop is
// requested and its queue is empty (or it fails). Results reach the owner
// thread through the owner dispatcher; the sheets' uploads are made there
// too, never on the loader thread. Completion() is finished while the
// loader is idle and no post is pending; it faults with the loader's first
// error.
//
// Everything but EnqueuePreview, RequestLoaderStop and Completion belongs to
// the owner thread. One lock guards the loader's state, its queue and the
// sheets; the loader never waits while holding it.

#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/HostOptions/ContentModes.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/Map/MapEntryServices.h"
#include "Veltor.Game/Services/MapCacheWakeSignal.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Veltor {

class CompletionTask;
class ContentFileSystem;
class ContentManifest;
class ContentPackage;
class MapCacheEntry;
class MapCacheNestedPackages;
class MapCachePackageFiles;
class MapCacheLoadedHandler;
class MapCacheWakeSignal;
class MapCacheWorkerGuard;
class MapDetailsQuery;
class MapRepositoryAccess;
class MapEntrySource;
class MapFolderEnumerator;
class MtRandom;
class OwnerThreadDispatcher;
class RawImage;
class Sheet;
class SheetBuilder;

class MapCache final : public ContentMapCache, public MapEntryCache {
public:
    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view LoaderThreadName = "Map previews";
    // The category a map needs to be chosen at random.
    static constexpr std::string_view RandomChoiceCategory = "Conquest";
    // Maps this wide or high are never chosen at random.
    static constexpr int32_t RandomChoiceSizeLimit = 129;
    static constexpr int32_t DefaultSheetSize = 2048;

    struct Setup {
        // Both required; they must outlive the cache.
        const ContentManifest* Manifest = nullptr;
        ContentFileSystem* FileSystem = nullptr;
        MapCacheKind Mode = MapCacheKind::Previews;
        // Null: a dispatcher bound to the creating thread that posts
        // through the game thread's queue.
        std::shared_ptr<OwnerThreadDispatcher> Owner;
        // The edge of the preview sheets (preview mode only).
        int32_t SheetSize = DefaultSheetSize;
        // Preview mode only; null: a LoaderWakeSignal.
        std::unique_ptr<MapCacheWakeSignal> WakeSignal;
        // Required.
        std::shared_ptr<MapEntrySource> Source;
        // Null: QueryDetails is not supported.
        std::shared_ptr<MapDetailsQuery> DetailsQuery;
        // The user's permission to download maps (off unless given).
        bool AllowDownloads = false;
        // Runs a started map download; null: the repository's download, or
        // without a repository a started download fails at once (logged,
        // status DownloadFailed).
        std::function<void(std::shared_ptr<MapDownloadJob>)> Downloader;
        // The map repository; it serves as the details query when none is
        // given, and downloads maps when no downloader is given.
        std::shared_ptr<MapRepositoryAccess> Repository;
        // What the platform reports for a map package name; null: 0.
        std::function<int64_t(std::string_view)> PlatformValues;
    };

    // The source is attached to the cache (MapEntrySource::Attach).
    // ArgumentNullError for a missing manifest, file system or source,
    // ArgumentOutOfRangeError for an undefined mode or (preview mode) a
    // sheet size below 1, ArgumentError for a wake signal outside preview
    // mode.
    explicit MapCache(Setup setup);
    // Stops and joins a loader still running when Dispose did not run.
    ~MapCache() override;
    MapCache(const MapCache&) = delete;
    MapCache& operator=(const MapCache&) = delete;

    MapCacheKind Mode() const noexcept { return mode_; }
    bool PreviewMode() const noexcept { return mode_ == MapCacheKind::Previews; }
    const std::shared_ptr<OwnerThreadDispatcher>& Owner() const noexcept { return owner_; }
    // The scanned folders with their classification, in table order.
    const std::vector<std::pair<std::shared_ptr<ContentPackage>, int32_t>>& MapFolders() const noexcept {
        return mapFolders_;
    }
    std::set<std::string>& SeenTexts() noexcept { return seenTexts_; }
    const std::optional<std::string>& NewestMap() const noexcept { return newestMap_; }
    void SetNewestMap(std::optional<std::string> uid) { newestMap_ = std::move(uid); }
    ContentFileSystem* FileSystem() const noexcept { return fileSystem_; }
    // Null when disposed or not in preview mode.
    SheetBuilder* PreviewSheets() const noexcept { return previewSheets_.get(); }

    // Lookups (owner thread; each runs the loaded handlers first).

    // The entry of the uid, made by the source on first request.
    MapCacheEntry& GetEntry(std::string_view uid);
    // Every entry, in the order they were made.
    std::vector<MapCacheEntry*> Entries();
    // The uid itself when its map is available, else its redirection's
    // (followed until an available map, or none: a missing successor, or a
    // uid seen before). NullReferenceError for an entry without details.
    std::optional<std::string> ChooseInitialMap(std::optional<std::string_view> uid);
    // The uid when its map is available, may be chosen at random and is
    // bundled or the user's; else a random candidate (IsRandomChoiceCandidate),
    // else the first available listed map, else the empty text.
    std::string ChooseRandomMap(std::string_view uid, MtRandom& random);
    // Available, chosen at random allowed, in RandomChoiceCategory, every
    // player playable, and smaller than RandomChoiceSizeLimit both ways.
    static bool IsRandomChoiceCandidate(const MapCacheEntry& entry);
    // The map installed last, once, when it is available and has the flag.
    std::optional<std::string> TakeNewInstalledMap(uint32_t flag);
    void AddLoadedHandler(std::unique_ptr<MapCacheLoadedHandler> handler);
    // Any thread: the status of the uid's entry as it stands (a map entry's
    // own status when it has one); none for a uid without an entry. Makes
    // no entry and runs no handlers.
    std::optional<int32_t> StatusSnapshot(std::string_view uid) const override;
    // The first map entry, in the order the entries were made, that the
    // predicate accepts; only entries that have a map entry that is not
    // disposed take part. Null when none does.
    MapEntry* FindMapEntry(const std::function<bool(const MapEntry&)>& predicate);

    // What web workers hold to update entries (MapCacheWorkerGuard);
    // released when the cache is disposed or destroyed.
    const std::shared_ptr<MapCacheWorkerGuard>& WorkerGuard() const noexcept { return workerGuard_; }
    // Any thread, for the worker guard, which holds its lock while it uses
    // the entry: the entry of the uid, null when there is none.
    MapCacheEntry* FindEntryForWorker(std::string_view uid) const;
    // Any thread: the owner refreshes the uid's details from its map entry
    // later.
    void PostDetailsRefresh(std::string uid);
    // Any thread: the owner installs the downloaded file of the uid's map
    // from the download folder later; a file that opens as no map leaves
    // the entry at DownloadFailed, one whose map has a new uid redirects
    // the old uid to it.
    void PostDownloadedMap(std::string uid, std::string fileName);

    // Maintenance (owner thread).

    // Opens and mounts the manifest's map folders (see MapFolderPath for
    // which names are taken) and reads every map in them; a folder that
    // cannot be opened is logged and skipped.
    void ScanMapFolders();
    // What the last scan could not use, one line each in scan order: a map
    // folder that did not open or was skipped, a map that did not load
    // (with its error, which names the file). Owner thread.
    const std::vector<std::string>& ScanProblems() const noexcept { return scanProblems_; }
    // The names (as their folders list them) of the maps the last scan
    // could not read, in scan order. Owner thread.
    const std::vector<std::string>& UnreadableMaps() const noexcept { return unreadableMaps_; }
    // The map folders of that classification, opened one by one as they are
    // enumerated (see MapFolderEnumerator).
    MapFolderEnumerator EnumerateMapFolders(int32_t classification) const;
    // Every (folder, name) pair of those folders, and every package that
    // opens from those names, lazily (MapCachePackageFiles,
    // MapCacheNestedPackages).
    MapCachePackageFiles EnumeratePackageFiles(int32_t classification) const;
    MapCacheNestedPackages EnumerateNestedPackages(int32_t classification) const;
    // Reads the map at the path inside the package and records it; when it
    // replaces oldUid, the old uid is redirected to it and it becomes the
    // newest map. Nothing happens when the package cannot open the path;
    // ArgumentError for a path that leaves the package.
    void InstallMap(std::string_view path, ContentPackage& package, int32_t classification, int32_t source,
                    std::optional<std::string> oldUid);
    // The same, with the package kept as the map's parent.
    void InstallMap(std::string_view path, const std::shared_ptr<ContentPackage>& package, int32_t classification,
                    int32_t source, std::optional<std::string> oldUid);
    // Marks the entries of the (non-empty) uids that still await their
    // details as searching and starts the details query for those; its
    // task. NotSupportedError, before anything is marked, without a query.
    std::shared_ptr<CompletionTask> QueryDetails(const std::vector<std::string>& uids);
    // The entry of the uid, read anew from the package.
    void UpdateEntry(std::string_view uid, const std::shared_ptr<ContentPackage>& package, int32_t classification,
                     int32_t source, const std::shared_ptr<ContentPackage>& parent = nullptr);

    // Preview loading.

    // Queues the entry for a preview and wakes (or starts) the loader.
    // InvalidOperationError outside preview mode, and after a stop request
    // or disposal (nothing is queued then).
    void EnqueuePreview(MapCacheEntry& entry);
    // Asks the loader to stop once its queue is empty; no entry can be
    // queued afterwards. The task finishes when the loader is idle and no
    // post is pending.
    std::shared_ptr<CompletionTask> RequestLoaderStop();
    std::shared_ptr<CompletionTask> Completion() const;
    // Whether the loader thread exists (running or finished, not joined).
    bool HasLoaderThread() const;
    // True while no loader runs.
    bool LoaderIdle() const;

    // ContentMapCache
    Entry Get(std::string_view mapId) override;
    std::shared_ptr<CompletionTask> QueuePreviewLoad() override { return RequestLoaderStop(); }
    // MapEntryCache. RequestPreview queues the cache entry of the map
    // entry's uid (posted to the owner thread from elsewhere); nothing
    // happens outside preview mode, and once the loader is stopped a line
    // is logged. Pool belongs to the owner thread. DownloadFolder is the
    // first map folder of classification 2 when it can be written.
    void RequestPreview(MapEntry& entry) override;
    bool KeepsPreviews() const override { return PreviewMode(); }
    StringPool* Pool() override { return &pool_; }
    bool DownloadsAllowed() const override { return allowDownloads_; }
    std::shared_ptr<WritableContentPackage> DownloadFolder() override;
    void StartDownload(std::shared_ptr<MapDownloadJob> job) override;
    int64_t PlatformValue(std::string_view packageName) const override;

    // Once, on the owner thread (InvalidOperationError elsewhere), after
    // the stop task finished (InvalidOperationError before; nothing is
    // released then): disposes the entries, the handlers, the sheets and the
    // wake signal, each even when an earlier one fails, and raises the
    // first failure afterwards.
    void Dispose() override;

private:
    // What the owner's posted work holds on to: it runs nothing once the
    // cache is gone.
    struct PostGuard {
        std::mutex Lock;
        MapCache* Cache = nullptr;
    };

    void RunLoadedHandlers();
    void RunLoader();
    void AddPreview(MapCacheEntry& entry, const RawImage& image);
    void PostToOwner(std::function<void()> action);
    // Work of a web worker for the owner thread: outside the loader's
    // bookkeeping, skipped once the cache is disposed, a failure logged.
    void PostWorkerResult(std::function<void()> action);
    void InstallDownloadedMap(const std::string& uid, const std::string& fileName);
    void RunPosted(const std::function<void()>& action);
    // The caller holds lock_.
    void SignalIfIdle();
    void ScanFolder(const std::shared_ptr<ContentPackage>& folder, int32_t classification);
    // Logs a scan problem and keeps it for ScanProblems.
    void Problem(std::string line);
    void QueuePreviewOf(const std::string& uid);
    void InstallMap(std::string_view path, ContentPackage& package, int32_t classification, int32_t source,
                    std::optional<std::string> oldUid, const std::shared_ptr<ContentPackage>& parent);
    void StopAndJoin() noexcept;

    const ContentManifest* manifest_;
    ContentFileSystem* fileSystem_;
    std::shared_ptr<MapEntrySource> source_;
    std::shared_ptr<MapDetailsQuery> detailsQuery_;
    bool allowDownloads_ = false;
    std::function<void(std::shared_ptr<MapDownloadJob>)> downloader_;
    std::shared_ptr<MapRepositoryAccess> repository_;
    std::shared_ptr<MapCacheWorkerGuard> workerGuard_;
    std::function<int64_t(std::string_view)> platformValues_;
    StringPool pool_;
    MapCacheKind mode_;
    std::shared_ptr<OwnerThreadDispatcher> owner_;
    std::shared_ptr<PostGuard> guard_;
    std::vector<std::pair<std::shared_ptr<ContentPackage>, int32_t>> mapFolders_;
    OrderedMap<std::string, std::unique_ptr<MapCacheEntry>> entries_;
    // Held by the owner while it adds or drops entries, and by readers on
    // other threads (StatusSnapshot); taken after lock_ when both are.
    mutable std::mutex entriesLock_;
    std::vector<std::unique_ptr<MapCacheLoadedHandler>> loadedHandlers_;
    std::set<std::string> seenTexts_;
    OrderedMap<std::string, std::string> redirects_;
    std::optional<std::string> newestMap_;
    std::optional<std::string> lastReportedNewMap_;

    mutable std::mutex lock_;
    std::vector<std::string> scanProblems_;
    std::vector<std::string> unreadableMaps_;
    std::unique_ptr<SheetBuilder> previewSheets_;
    // Full sheets whose upload the loader leaves to the owner.
    std::vector<std::shared_ptr<Sheet>> fullSheets_;
    std::unique_ptr<MapCacheWakeSignal> wakeSignal_;
    std::jthread loaderThread_;
    std::exception_ptr loaderError_;
    std::shared_ptr<CompletionTask> completion_;
    std::vector<MapCacheEntry*> previewQueue_;
    int32_t pendingPosts_ = 0;
    bool loaderIdle_ = true;
    bool stopRequested_ = false;
    bool disposed_ = false;
};

} // namespace Veltor
