/*
 * Keeps one entry per map uid, fills the entries from map folders and installs, answers lookups
 * and map choices, and has previews drawn on a loader thread. The entries are filled and changed
 * on the owner thread; other threads look them up under entriesLock_ and send their results back
 * as posts. The preview queue, the sheets and the loader's state are shared under lock_. Posted
 * work reaches the cache through a shared guard whose pointer is cleared on destruction, so late
 * posts do nothing. To shut down, request the loader's stop, wait for its task, then call Dispose
 * on the owner thread.
 */
#include "Veltor.Game/Services/MapCache.h"

#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"
#include "Veltor.Game/Content/Manifest/MapClassification.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Content/Manifest/MapFoldersSection.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/CachedMapEntry.h"
#include "Veltor.Game/Services/LoaderWakeSignal.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapCacheLoadedHandler.h"
#include "Veltor.Game/Services/MapCacheWorkerGuard.h"
#include "Veltor.Game/Services/MapRepositoryAccess.h"
#include "Veltor.Game/Services/MapDetailsQuery.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Services/MapCachePackageFiles.h"
#include "Veltor.Game/Services/MapFolderEnumerator.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/FirstError.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Veltor {

namespace {

// Missing details count as not available, so callers may read the details once this has answered
// true.
bool IsAvailable(const MapEntryDetails* details) {
    return details != nullptr && details->Status == MapEntryDetails::AvailableStatus;
}

bool AllowsRandomChoice(const MapEntryDetails& details) {
    return (details.Flags & MapEntryDetails::RandomChoiceFlag) != 0;
}

bool IsBundledOrUsers(const MapEntryDetails& details) {
    return details.Classification == static_cast<int32_t>(MapClassification::System) ||
           details.Classification == static_cast<int32_t>(MapClassification::User);
}

// The fallback of the random choice: an available, listed map of the
// content's own folders or the user's.
bool IsListedAvailable(const MapCacheEntry& entry) {
    std::shared_ptr<const MapEntryDetails> details = entry.Details();
    return IsAvailable(details.get()) && AllowsRandomChoice(*details) && IsBundledOrUsers(*details);
}

// Rethrowing is the way to reach the text behind an exception_ptr. The pointer must not be null.
std::string LogText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

} // namespace

MapCache::MapCache(Setup setup) : guard_(std::make_shared<PostGuard>()) {
    // All arguments but the sheet size are checked before a member is taken over, so a refused
    // setup leaves nothing to undo.
    if (setup.Manifest == nullptr) throw ArgumentNullError("content", "A map cache needs the content's manifest.");
    if (setup.FileSystem == nullptr) throw ArgumentNullError("content", "A map cache needs the content's file system.");
    if (setup.Source == nullptr) throw ArgumentNullError("source");
    if (!IsDefined(setup.Mode))
        throw ArgumentOutOfRangeError("mode",
                                      fmt::format("{} is not a map cache mode.", static_cast<int32_t>(setup.Mode)));
    if (setup.WakeSignal != nullptr && setup.Mode != MapCacheKind::Previews)
        throw ArgumentError("Only a cache with previews has a wake signal.", "wakeSignal");
    manifest_ = setup.Manifest;
    fileSystem_ = setup.FileSystem;
    source_ = std::move(setup.Source);
    detailsQuery_ = std::move(setup.DetailsQuery);
    allowDownloads_ = setup.AllowDownloads;
    downloader_ = std::move(setup.Downloader);
    repository_ = std::move(setup.Repository);
    // Without a details query of its own, the cache asks the repository; with neither,
    // QueryDetails throws.
    if (detailsQuery_ == nullptr) detailsQuery_ = repository_;
    platformValues_ = std::move(setup.PlatformValues);
    mode_ = setup.Mode;
    owner_ = setup.Owner != nullptr ? std::move(setup.Owner) : std::make_shared<GameThreadDispatcher>();
    // No loader has run yet, so there is nothing to wait for, and a cache that never queued a
    // preview can be disposed directly.
    completion_ = CompletionTask::FromCompleted();
    if (mode_ == MapCacheKind::Previews) {
        if (setup.SheetSize <= 0)
            throw ArgumentOutOfRangeError("sheetSize",
                                          fmt::format("The preview sheet size {} is not positive.", setup.SheetSize));
        previewSheets_ = SheetBuilder::CreateWithSize(Sheet::FullColourKind, setup.SheetSize, 1);
        // Filling happens on the loader thread, which must not make or
        // upload textures: full sheets wait for the owner (lock_ is held).
        previewSheets_->SetFullSheetHandler(
            [this](const std::shared_ptr<Sheet>& full, Sheet&) { fullSheets_.push_back(full); });
        wakeSignal_ = setup.WakeSignal != nullptr ? std::move(setup.WakeSignal) : std::make_unique<LoaderWakeSignal>();
    }
    // Other objects receive a pointer to this cache from here on, so this comes after the members
    // they may use are set.
    guard_->Cache = this;
    workerGuard_ = std::make_shared<MapCacheWorkerGuard>(*this);
    source_->Attach(*this);
}

// The order matters. Web workers are shut out first, then the loader is joined while the members
// it uses still exist, and last the pointer is cleared, so that posts still waiting with the owner
// find no cache.
MapCache::~MapCache() {
    workerGuard_->Release();
    StopAndJoin();
    std::lock_guard guard(guard_->Lock);
    guard_->Cache = nullptr;
}

void MapCache::StopAndJoin() noexcept {
    std::jthread thread;
    {
        std::lock_guard guard(lock_);
        stopRequested_ = true;
        if (wakeSignal_ != nullptr) {
            try {
                wakeSignal_->Set();
            } catch (...) {
                // A disposed signal: the loader has ended already.
            }
        }
        // The thread is moved out under the lock and joined after it. The loader takes lock_
        // itself to see the stop, so joining while holding it would never end.
        thread = std::move(loaderThread_);
    }
    if (thread.joinable()) thread.join();
}

// Lookups -------------------------------------------------------------------

void MapCache::RunLoadedHandlers() {
    // Handlers may add handlers; those run from the next lookup on.
    std::size_t count = loadedHandlers_.size();
    // Indexing keeps working when a handler adds another and the vector reallocates; iterators
    // would not.
    for (std::size_t i = 0; i < count; ++i) loadedHandlers_[i]->Run(*this);
}

void MapCache::AddLoadedHandler(std::unique_ptr<MapCacheLoadedHandler> handler) {
    if (handler == nullptr) throw ArgumentNullError("handler");
    loadedHandlers_.push_back(std::move(handler));
}

// An unknown uid gets a new entry instead of an error, so asking for a map also registers it. The
// search reads without entriesLock_, which holds as long as entries are added on this one thread;
// the insertion takes the lock because workers may be searching meanwhile.
MapCacheEntry& MapCache::GetEntry(std::string_view uid) {
    RunLoadedHandlers();
    std::string key(uid);
    if (std::unique_ptr<MapCacheEntry>* found = entries_.Find(key)) return **found;
    std::unique_ptr<MapCacheEntry> entry = source_->CreateEntry(uid);
    if (entry == nullptr) throw NullReferenceError(fmt::format("The map source made no entry for {}.", uid));
    std::lock_guard guard(entriesLock_);
    return *entries_.Add(std::move(key), std::move(entry));
}

// The pointers are borrowed: the cache owns the entries, and Dispose destroys them.
std::vector<MapCacheEntry*> MapCache::Entries() {
    RunLoadedHandlers();
    std::vector<MapCacheEntry*> result;
    result.reserve(entries_.Count());
    for (const auto& [uid, entry] : entries_) result.push_back(entry.get());
    return result;
}

// Unlike GetEntry, this runs no handlers and creates nothing, so other threads can call it. A map
// object's live status comes before the one in the details, which may lag behind. An unknown uid
// and an entry without details both give nullopt.
std::optional<int32_t> MapCache::StatusSnapshot(std::string_view uid) const {
    std::lock_guard guard(entriesLock_);
    const std::unique_ptr<MapCacheEntry>* found = entries_.Find(std::string(uid));
    if (found == nullptr) return std::nullopt;
    if (const MapEntry* map = (*found)->MapObject()) return static_cast<int32_t>(map->Status());
    std::shared_ptr<const MapEntryDetails> details = (*found)->Details();
    if (details == nullptr) return std::nullopt;
    return details->Status;
}

// The lock covers the search and not the use of the result, so a worker must be done with the
// pointer before Dispose destroys the entries. Dispose releases the worker guard first for this
// reason.
MapCacheEntry* MapCache::FindEntryForWorker(std::string_view uid) const {
    std::lock_guard guard(entriesLock_);
    const std::unique_ptr<MapCacheEntry>* found = entries_.Find(std::string(uid));
    return found != nullptr ? found->get() : nullptr;
}

void MapCache::PostDetailsRefresh(std::string uid) {
    // The uid is carried instead of a pointer and looked up when the post runs, so an entry that
    // has gone by then is simply passed over.
    PostWorkerResult([this, uid = std::move(uid)] {
        std::unique_ptr<MapCacheEntry>* found = entries_.Find(uid);
        if (found == nullptr) return;
        if (auto* cached = dynamic_cast<CachedMapEntry*>(found->get()); cached != nullptr && cached->MapObject())
            cached->SyncDetails();
    });
}

void MapCache::PostDownloadedMap(std::string uid, std::string fileName) {
    PostWorkerResult([this, uid = std::move(uid), fileName = std::move(fileName)] {
        try {
            InstallDownloadedMap(uid, fileName);
        } catch (...) {
            // The failure is written to the map and its details before the error goes on to
            // PostWorkerResult, which logs it. Otherwise the map would stay in the downloading
            // state.
            if (MapEntry* map = GetEntry(uid).MapObject()) map->Metadata()->SetStatus(MapEntryStatus::DownloadFailed);
            PostDetailsRefresh(uid);
            throw;
        }
        PostDetailsRefresh(uid);
    });
}

void MapCache::InstallDownloadedMap(const std::string& uid, const std::string& fileName) {
    std::shared_ptr<WritableContentPackage> folder = DownloadFolder();
    if (folder == nullptr) throw InvalidOperationError(std::string(MapEntry::NoDownloadFolderText));
    // Kept for comparison, because InstallMap reports a map with a new uid only by changing
    // newestMap_.
    const std::optional<std::string> newest = newestMap_;
    InstallMap(fileName, std::shared_ptr<ContentPackage>(folder), static_cast<int32_t>(MapClassification::User), 0,
               uid);
    MapEntry* map = GetEntry(uid).MapObject();
    // A map that is no longer downloading was updated by the install under its own uid, so nothing
    // is left to settle.
    if (map == nullptr || map->Status() != MapEntryStatus::Downloading) return;
    // Say the map a was requested and the file holds the map b: InstallMap has set newestMap_ to b
    // and a redirect from a to b, so a is marked unavailable and ChooseInitialMap leads on to b.
    if (newestMap_ != newest && newestMap_ != uid) {
        // The map came under a new uid; the old one now leads there.
        map->Metadata()->SetStatus(MapEntryStatus::Unavailable);
        return;
    }
    // Still downloading and no new uid: the file did not open as a map package.
    map->Metadata()->SetStatus(MapEntryStatus::DownloadFailed);
    WriteLogLine(LogChannel, fmt::format("The downloaded file {} of the map {} holds no map.", fileName, uid));
}

// Runs a worker's result on the owner thread. Unlike PostToOwner it does not count the post, so
// these results do not hold up the loader's completion task, and an error is logged without
// becoming the loader's error.
void MapCache::PostWorkerResult(std::function<void()> action) {
    owner_->Post([guard = guard_, action = std::move(action)] {
        MapCache* cache = nullptr;
        {
            // The guard's lock covers only the reading of the pointer. The action runs after it,
            // so the cache must be destroyed on the thread that runs these posts.
            std::lock_guard lock(guard->Lock);
            cache = guard->Cache;
        }
        if (cache == nullptr) return;
        {
            // The lock is released before the action runs, because an action may need lock_
            // itself.
            std::lock_guard lock(cache->lock_);
            if (cache->disposed_) return;
        }
        try {
            action();
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("Applying a map repository result failed: {}", error.what()));
        }
    });
}

// Returns the first match in the map's order, or null. Entries that have no map object are never
// shown to the predicate.
MapEntry* MapCache::FindMapEntry(const std::function<bool(const MapEntry&)>& predicate) {
    if (!predicate) throw ArgumentNullError("predicate");
    RunLoadedHandlers();
    for (const auto& [uid, entry] : entries_)
        if (MapEntry* map = entry->MapObject(); map != nullptr && predicate(*map)) return map;
    return nullptr;
}

ContentMapCache::Entry MapCache::Get(std::string_view mapId) {
    MapCacheEntry& found = GetEntry(mapId);
    // A map entry's status can change in place (a download, a deletion).
    if (MapEntry* map = found.MapObject()) return map->ToCacheEntry();
    std::shared_ptr<const MapEntryDetails> details = found.Details();
    if (details == nullptr) return Entry{MapEntryDetails::UnknownStatus, nullptr};
    return Entry{details->Status, details->Package};
}

// Follows the redirects left by InstallMap until an available map is found. If a is unavailable
// and redirects to b, which is available, the answer is b. If b is unavailable and leads back to
// a, the seen set holds both and the answer is nullopt, so a ring of redirects cannot loop
// forever.
std::optional<std::string> MapCache::ChooseInitialMap(std::optional<std::string_view> uid) {
    if (!uid) return std::nullopt;
    std::string current(*uid);
    std::set<std::string> seen;
    for (;;) {
        std::shared_ptr<const MapEntryDetails> details = GetEntry(current).Details();
        if (details == nullptr) throw NullReferenceError(fmt::format("The map entry {} has no details.", current));
        if (details->Status == MapEntryDetails::AvailableStatus) return current;
        seen.insert(current);
        const std::string* next = redirects_.Find(current);
        if (next == nullptr || seen.contains(*next)) return std::nullopt;
        current = *next;
    }
}

bool MapCache::IsRandomChoiceCandidate(const MapCacheEntry& entry) {
    std::shared_ptr<const MapEntryDetails> details = entry.Details();
    if (!IsAvailable(details.get()) || !AllowsRandomChoice(*details)) return false;
    if (std::find(details->Categories.begin(), details->Categories.end(), RandomChoiceCategory) ==
        details->Categories.end())
        return false;
    // A single false bars the map; an empty list passes.
    if (std::find(details->PlayablePlayers.begin(), details->PlayablePlayers.end(), false) !=
        details->PlayablePlayers.end())
        return false;
    // Both sides must lie strictly below the limit; a map with one side equal to it is refused.
    return details->Width < RandomChoiceSizeLimit && details->Height < RandomChoiceSizeLimit;
}

// Works in three stages: keep the given map if it still qualifies, else draw among the candidates,
// else take the first listed available map. An empty string means that none was found. The random
// source advances only in the second stage, which matters where its sequence must be repeatable.
std::string MapCache::ChooseRandomMap(std::string_view uid, MtRandom& random) {
    RunLoadedHandlers();
    if (!uid.empty()) {
        std::shared_ptr<const MapEntryDetails> details = GetEntry(uid).Details();
        if (IsAvailable(details.get()) && AllowsRandomChoice(*details) && IsBundledOrUsers(*details))
            return std::string(uid);
    }
    std::vector<const MapCacheEntry*> candidates;
    for (const auto& [key, entry] : entries_)
        if (IsRandomChoiceCandidate(*entry)) candidates.push_back(entry.get());
    // The count must not be zero when drawing. With three candidates the index is 0, 1 or 2.
    if (!candidates.empty())
        return candidates[static_cast<std::size_t>(random.Next(static_cast<int32_t>(candidates.size())))]->Uid();
    for (const auto& [key, entry] : entries_)
        if (IsListedAvailable(*entry)) return entry->Uid();
    return {};
}

// Offers each newest map once. It is marked as reported only when it is returned, so a map that is
// not available yet, or lacks the flag, can still be offered by a later call.
std::optional<std::string> MapCache::TakeNewInstalledMap(uint32_t flag) {
    RunLoadedHandlers();
    if (!newestMap_ || newestMap_->empty() || lastReportedNewMap_ == newestMap_) return std::nullopt;
    std::shared_ptr<const MapEntryDetails> details = GetEntry(*newestMap_).Details();
    // All bits of the flag must be set: with flag 6 and Flags 2 the masked value is 2, so the map
    // is held back. A flag of 0 accepts any available map.
    if (!IsAvailable(details.get()) || (details->Flags & flag) != flag) return std::nullopt;
    lastReportedNewMap_ = newestMap_;
    return newestMap_;
}

// Maintenance -----------------------------------------------------------------

void MapCache::Problem(std::string line) {
    WriteLogLine(LogChannel, line);
    scanProblems_.push_back(std::move(line));
}

// Rebuilds the folder list from the manifest, then scans each folder. A row that cannot be used is
// noted as a problem and skipped, so one bad folder does not hide the others. The problem lists
// describe the latest scan only.
void MapCache::ScanMapFolders() {
    const MapFoldersSection* section = manifest_->Get<MapFoldersSection>();
    scanProblems_.clear();
    unreadableMaps_.clear();
    if (section == nullptr) return;
    // A rescan (the lobby's, after the editor saved a map) finds the same
    // folders again: each keeps its one package and mount, so that the
    // folders are listed once.
    std::vector<std::pair<std::shared_ptr<ContentPackage>, int32_t>> earlier = std::move(mapFolders_);
    // A moved-from vector has no promised content, so it is cleared before being filled again.
    mapFolders_.clear();
    // Packages are matched by name, since opening a folder again may give a new object for the
    // same folder.
    const auto earlierPackage = [&earlier](const ContentPackage& opened) -> std::shared_ptr<ContentPackage> {
        for (const auto& [folder, classification] : earlier)
            if (folder->Name() == opened.Name()) return folder;
        return nullptr;
    };
    std::string supportDirectory = PlatformPaths::DefaultSupportDirectory();
    for (const auto& [tableName, classificationText] : section->Folders()) {
        int32_t classification = 0;
        // An empty text leaves the classification at 0.
        if (!classificationText.empty()) {
            std::optional<MapClassification> parsed = ParseMapClassification(classificationText);
            if (!parsed) {
                Problem(fmt::format("The map folder '{}' has the unknown classification '{}'; it is skipped.",
                                    tableName, classificationText));
                continue;
            }
            classification = static_cast<int32_t>(*parsed);
        }
        std::string_view name = tableName;
        // The leading '~' belongs to the table's notation. The path check and the opening use the
        // name without it, while the problem texts show it as written.
        if (name.starts_with('~')) name.remove_prefix(1);
        MapFolderPath::Decision decision = MapFolderPath::Check(name, supportDirectory);
        if (decision.Action == MapFolderPath::Use::Skip) {
            Problem(fmt::format("The map folder '{}' is skipped: {}.", tableName, decision.Reason));
            continue;
        }
        try {
            // Only a decision that asks for it creates the directory; other folders must already
            // exist.
            if (decision.Action == MapFolderPath::Use::CreateAndOpen)
                std::filesystem::create_directories(decision.Path);
            std::shared_ptr<ContentPackage> folder = fileSystem_->OpenPackage(name);
            if (folder == nullptr) {
                Problem(fmt::format("The map folder '{}' is no package; it is skipped.", tableName));
                continue;
            }
            if (std::shared_ptr<ContentPackage> same = earlierPackage(*folder)) {
                // The newly opened duplicate is given up and the package already mounted is used,
                // so no second mount is made.
                folder->Dispose();
                folder = std::move(same);
            } else {
                fileSystem_->Mount(folder);
            }
            // Two rows can lead to the same kept package. It is listed once, with the
            // classification of the first row, so that its maps are not scanned twice.
            const bool listed = std::any_of(mapFolders_.begin(), mapFolders_.end(),
                                            [&folder](const auto& entry) { return entry.first == folder; });
            if (!listed) mapFolders_.emplace_back(std::move(folder), classification);
        } catch (const std::exception& error) {
            Problem(fmt::format("The map folder '{}' cannot be opened: {}", tableName, error.what()));
        }
    }
    for (const auto& [folder, classification] : mapFolders_) ScanFolder(folder, classification);
    // A map installed before the scan is no longer offered by TakeNewInstalledMap.
    newestMap_.reset();
}

MapFolderEnumerator MapCache::EnumerateMapFolders(int32_t classification) const {
    return MapFolderEnumerator(*manifest_, *fileSystem_, classification);
}

MapCachePackageFiles MapCache::EnumeratePackageFiles(int32_t classification) const {
    return MapCachePackageFiles(EnumerateMapFolders(classification));
}

MapCacheNestedPackages MapCache::EnumerateNestedPackages(int32_t classification) const {
    return MapCacheNestedPackages(EnumerateMapFolders(classification), *fileSystem_);
}

namespace {

// Compares from the last dot and ignores case: Arena.ZIP is accepted, while arena and
// arena.zip.txt are not.
bool IsMapArchiveName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zip" || extension == ".vmap";
}

} // namespace

void MapCache::ScanFolder(const std::shared_ptr<ContentPackage>& folder, int32_t classification) {
    for (const std::string& name : folder->Contents()) {
        // The try block sits inside the loop, so an unreadable map is recorded and the scan goes
        // on with the next name.
        try {
            std::shared_ptr<ContentPackage> map = folder->OpenPackage(name, fileSystem_);
            if (map == nullptr) {
                // Other files may lie beside the maps; one named as a map
                // archive was meant to be one.
                if (IsMapArchiveName(name)) throw FormatError("It is no zip archive.");
                continue;
            }
            // The uid comes from the map's content and not from its file name, so a renamed file
            // keeps its entry.
            std::string uid = source_->MapUid(*map);
            UpdateEntry(uid, map, classification, 0, folder);
        } catch (const std::exception& error) {
            Problem(fmt::format("The map {} in {} cannot be read: {}", name, folder->Name(),
                                LocatedContentError::Describe(error)));
            unreadableMaps_.push_back(name);
        }
    }
}

void MapCache::UpdateEntry(std::string_view uid, const std::shared_ptr<ContentPackage>& package, int32_t classification,
                           int32_t source, const std::shared_ptr<ContentPackage>& parent) {
    source_->UpdateEntry(GetEntry(uid), package, parent, classification, source);
}

// Asks only for maps whose details are in the unknown state; empty uids and maps already searched
// for or found are left out. The query is started even when no uid remains, so the caller always
// has a task to wait for.
std::shared_ptr<CompletionTask> MapCache::QueryDetails(const std::vector<std::string>& uids) {
    if (detailsQuery_ == nullptr) throw NotSupportedError("This map cache has no details query.");
    std::vector<std::string> wanted;
    for (const std::string& uid : uids) {
        if (uid.empty()) continue;
        std::shared_ptr<const MapEntryDetails> details = GetEntry(uid).Details();
        if (details != nullptr && details->Status == MapEntryDetails::UnknownStatus) wanted.push_back(uid);
    }
    // Marked before the query starts, so a second call made meanwhile does not ask for the same
    // maps again.
    for (const std::string& uid : wanted) GetEntry(uid).SetStatus(MapEntryDetails::SearchingStatus);
    return detailsQuery_->Start(*this, std::move(wanted));
}

void MapCache::InstallMap(std::string_view path, const std::shared_ptr<ContentPackage>& package, int32_t classification,
                          int32_t source, std::optional<std::string> oldUid) {
    // This must be checked before the next line dereferences the pointer.
    if (package == nullptr) throw ArgumentNullError("package");
    // The package is passed twice: as the place to open the map from, and as the parent that the
    // entry is told about.
    InstallMap(path, *package, classification, source, std::move(oldUid), package);
}

void MapCache::InstallMap(std::string_view path, ContentPackage& package, int32_t classification, int32_t source,
                          std::optional<std::string> oldUid) {
    // Without a shared pointer there is no ownership to hand on, so the entry gets no parent.
    InstallMap(path, package, classification, source, std::move(oldUid), nullptr);
}

void MapCache::InstallMap(std::string_view path, ContentPackage& package, int32_t classification, int32_t source,
                          std::optional<std::string> oldUid, const std::shared_ptr<ContentPackage>& parent) {
    // The path comes from outside (a download, a lobby): it must name
    // something inside the package.
    if (path.empty() || path.starts_with('/') || path.starts_with('\\') || MapFolderPath::HasParentSegment(path) ||
        path.find('\0') != std::string_view::npos || std::filesystem::path(path).is_absolute())
        throw ArgumentError(fmt::format("The map path '{}' leaves its package.", path), "path");
    std::shared_ptr<ContentPackage> map = package.OpenPackage(path, fileSystem_);
    // A path that opens as no package changes nothing and raises nothing; InstallDownloadedMap
    // detects this case by the status that stays.
    if (map == nullptr) return;
    std::string uid = source_->MapUid(*map);
    UpdateEntry(uid, map, classification, source, parent);
    // With no old uid the comparison is unequal, so the map counts as new. An old uid equal to the
    // new one is an update in place and is not reported. Old a and new b make b the newest map and
    // redirect a to b.
    if (oldUid != uid) {
        newestMap_ = uid;
        if (oldUid) redirects_.Set(std::move(*oldUid), uid);
    }
}

// Preview loading -------------------------------------------------------------

void MapCache::EnqueuePreview(MapCacheEntry& entry) {
    // The entry is queued by address, so it must stay alive until the loader and its posts are
    // done with it.
    if (mode_ != MapCacheKind::Previews)
        throw InvalidOperationError("A map cache without previews cannot queue a preview.");
    std::jthread finished;
    {
        std::lock_guard guard(lock_);
        if (stopRequested_ || disposed_ || previewSheets_ == nullptr)
            throw InvalidOperationError("The map cache is stopped; no more previews can be queued.");
        // An idle loader has ended its run, so a new thread is started with a fresh task and no
        // earlier error. The old thread is moved out first, because assigning over a joinable
        // jthread would join it while lock_ is held.
        if (loaderIdle_) {
            finished = std::move(loaderThread_);
            loaderIdle_ = false;
            loaderError_ = nullptr;
            completion_ = std::make_shared<CompletionTask>();
            loaderThread_ = std::jthread([this] { RunLoader(); });
        }
        // A thread started just above waits for lock_ before it looks at the queue, so it finds
        // this entry.
        previewQueue_.push_back(&entry);
        // The signal may be set before the loader waits. The default auto-reset event keeps it
        // until then, and a replacement must do the same, or the wake-up would be lost.
        wakeSignal_->Set();
    }
    // A loader that ended before this one started: it does nothing more
    // under the lock, so the join is short.
    if (finished.joinable()) finished.join();
}

// Can be called from any thread; a cache without previews ignores it. The uid is copied, because
// the map entry may be gone by the time a posted request runs.
void MapCache::RequestPreview(MapEntry& entry) {
    if (!PreviewMode()) return;
    std::string uid = entry.Uid();
    if (owner_->IsOwnerThread()) {
        QueuePreviewOf(uid);
        return;
    }
    PostToOwner([this, uid = std::move(uid)] { QueuePreviewOf(uid); });
}

void MapCache::QueuePreviewOf(const std::string& uid) {
    std::unique_ptr<MapCacheEntry>* found = entries_.Find(uid);
    if (found == nullptr) return;
    MapCacheEntry& entry = **found;
    // The details carry what the preview is made of.
    if (auto* cached = dynamic_cast<CachedMapEntry*>(&entry); cached != nullptr && cached->MapObject() != nullptr)
        cached->SyncDetails();
    {
        // A stopped cache is only logged here, whereas EnqueuePreview would throw. The lock must
        // be released before that call, since it takes lock_ again.
        std::lock_guard guard(lock_);
        if (stopRequested_ || disposed_) {
            WriteLogLine(LogChannel, fmt::format("No preview for the map {}: the preview loader is stopped.", uid));
            return;
        }
    }
    EnqueuePreview(entry);
}

// The search ends at the first user folder. The result is null when that folder is not writable,
// or when there is none.
std::shared_ptr<WritableContentPackage> MapCache::DownloadFolder() {
    for (const auto& [folder, classification] : mapFolders_)
        if (classification == static_cast<int32_t>(MapClassification::User))
            return std::dynamic_pointer_cast<WritableContentPackage>(folder);
    return nullptr;
}

void MapCache::StartDownload(std::shared_ptr<MapDownloadJob> job) {
    if (job == nullptr) throw ArgumentNullError("job");
    // A downloader given at setup goes before the repository. With neither, the job is marked as
    // not started and its map as failed, so nobody waits for it.
    if (downloader_) {
        downloader_(std::move(job));
        return;
    }
    if (repository_ != nullptr) {
        repository_->StartDownload(*this, std::move(job));
        return;
    }
    WriteLogLine(LogChannel, "This map cache cannot download maps; the download failed.");
    job->Started = false;
    if (job->Entry != nullptr) job->Entry->Metadata()->SetStatus(MapEntryStatus::DownloadFailed);
}

int64_t MapCache::PlatformValue(std::string_view packageName) const {
    return platformValues_ ? platformValues_(packageName) : 0;
}

// The loader thread's body. It takes the whole queue in one batch under lock_ and renders outside
// it, so the owner can go on queueing meanwhile. An error ends the run, is logged and is kept for
// the task; a later EnqueuePreview then starts a new thread.
void MapCache::RunLoader() {
    SetCurrentThreadName(LoaderThreadName);
    std::exception_ptr failure;
    try {
        for (;;) {
            std::vector<MapCacheEntry*> batch;
            {
                std::lock_guard guard(lock_);
                // The queue is looked at before the stop flag, so previews queued before a stop
                // are still handled.
                if (!previewQueue_.empty()) {
                    for (MapCacheEntry* entry : previewQueue_)
                        if (entry->LacksPreview()) batch.push_back(entry);
                    previewQueue_.clear();
                } else if (stopRequested_) {
                    break;
                }
            }
            if (batch.empty()) {
                // A stop request sets the signal too.
                wakeSignal_->Wait();
                continue;
            }
            for (MapCacheEntry* entry : batch) {
                std::shared_ptr<const MapEntryDetails> details = entry->Details();
                // A preview needs either a package to draw from or a ready image; an entry with
                // neither stays without one.
                if (details == nullptr || (details->Package == nullptr && details->PreviewImage == nullptr)) continue;
                RawImage image = source_->RenderPreview(*details);
                AddPreview(*entry, image);
            }
        }
    } catch (...) {
        failure = std::current_exception();
        WriteLogLine(LogChannel, fmt::format("The map preview loader failed: {}", LogText(failure)));
    }
    try {
        // What the current sheet holds is uploaded by the owner.
        PostToOwner([this] {
            std::lock_guard guard(lock_);
            if (previewSheets_ != nullptr && QuadBatchRenderer::Current() != nullptr)
                previewSheets_->Current()->CommitData();
        });
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    // The last upload was counted in pendingPosts_ before the loader becomes idle here. The other
    // order could complete the task while the upload was still waiting. After this block the
    // thread touches no shared state.
    std::lock_guard guard(lock_);
    if (!loaderError_) loaderError_ = failure;
    loaderIdle_ = true;
    SignalIfIdle();
}

// Packs the image on the loader thread and leaves the steps that touch textures or the entry to
// the owner.
void MapCache::AddPreview(MapCacheEntry& entry, const RawImage& image) {
    std::optional<SpriteFrame> sprite;
    std::vector<std::shared_ptr<Sheet>> full;
    {
        std::lock_guard guard(lock_);
        if (previewSheets_ == nullptr) return;
        // When a sheet fills up, this call runs the handler set in the constructor, which pushes
        // the sheet to fullSheets_. lock_ is therefore held already when that happens.
        sprite = previewSheets_->AddImage(image, 1.0f);
        // The full sheets are taken out here and posted after the lock is released, because
        // PostToOwner locks lock_ itself.
        full.swap(fullSheets_);
    }
    for (std::shared_ptr<Sheet>& sheet : full)
        PostToOwner([this, sheet = std::move(sheet)] {
            std::lock_guard guard(lock_);
            sheet->ReleaseBuffer();
        });
    // The entry is captured by reference. It outlives the post because Dispose refuses to run
    // until the completion task has finished, which needs pendingPosts_ to be zero.
    PostToOwner([this, &entry, frame = std::move(*sprite)] {
        std::lock_guard guard(lock_);
        entry.SetPreview(frame);
    });
}

void MapCache::PostToOwner(std::function<void()> action) {
    {
        std::lock_guard guard(lock_);
        // Counted before the post, since the owner may run the action before Post returns. The
        // count goes from 0 to 1 here and back to 0 in RunPosted; counting afterwards could let it
        // drop below zero.
        pendingPosts_ += 1;
    }
    try {
        owner_->Post([guard = guard_, action = std::move(action)] {
            MapCache* cache = nullptr;
            {
                std::lock_guard lock(guard->Lock);
                cache = guard->Cache;
            }
            if (cache != nullptr) cache->RunPosted(action);
        });
    } catch (...) {
        std::lock_guard guard(lock_);
        // An action that was never posted will not reach RunPosted, so its count is taken back
        // here. Otherwise the task could never complete.
        pendingPosts_ -= 1;
        throw;
    }
}

void MapCache::RunPosted(const std::function<void()>& action) {
    std::exception_ptr failure;
    try {
        // Runs without lock_, because the posted actions take it themselves.
        action();
    } catch (...) {
        failure = std::current_exception();
        WriteLogLine(LogChannel, fmt::format("Finishing a map preview failed: {}", LogText(failure)));
    }
    std::lock_guard guard(lock_);
    // The first error is kept for the task. The count goes down after a failure too, so a waiter
    // is always released.
    if (failure && !loaderError_) loaderError_ = failure;
    pendingPosts_ -= 1;
    SignalIfIdle();
}

// The caller must hold lock_. The task ends only when the loader is idle, no post is pending and
// the queue is empty, so both RunLoader and RunPosted call this and whichever finishes last ends
// it.
void MapCache::SignalIfIdle() {
    if (!loaderIdle_ || pendingPosts_ != 0 || !previewQueue_.empty()) return;
    // The task runs no continuations: waiters wake on their own threads.
    if (loaderError_)
        completion_->Fault({loaderError_});
    else
        completion_->Complete();
}

// Does not block: the caller waits on the returned task. The owner must keep running its posts
// meanwhile, since the task also waits for them.
std::shared_ptr<CompletionTask> MapCache::RequestLoaderStop() {
    std::lock_guard guard(lock_);
    stopRequested_ = true;
    if (wakeSignal_ != nullptr) wakeSignal_->Set();
    // Covers a loader that was already idle and will not signal again.
    SignalIfIdle();
    return completion_;
}

std::shared_ptr<CompletionTask> MapCache::Completion() const {
    std::lock_guard guard(lock_);
    return completion_;
}

// Stays true after a loader has ended, until its thread is moved out to be joined; LoaderIdle
// tells whether it has finished its run.
bool MapCache::HasLoaderThread() const {
    std::lock_guard guard(lock_);
    return loaderThread_.joinable();
}

bool MapCache::LoaderIdle() const {
    std::lock_guard guard(lock_);
    return loaderIdle_;
}

// Throws when it is called off the owner thread or before the loader has finished. In the second
// case the stop is already requested, so the caller can wait for the task and call again. A
// repeated call after success does nothing.
void MapCache::Dispose() {
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
    }
    if (!owner_->IsOwnerThread())
        throw InvalidOperationError("The map cache can only be disposed on its owner thread.");
    std::shared_ptr<CompletionTask> stopped = RequestLoaderStop();
    if (!stopped->IsFinished())
        throw InvalidOperationError("The map cache's preview loader has not stopped yet; wait for its task first.");
    // Waits for a web worker's update in flight; later ones do nothing.
    workerGuard_->Release();

    OrderedMap<std::string, std::unique_ptr<MapCacheEntry>> entries;
    std::vector<std::unique_ptr<MapCacheLoadedHandler>> handlers;
    std::unique_ptr<SheetBuilder> sheets;
    std::unique_ptr<MapCacheWakeSignal> wakeSignal;
    std::jthread thread;
    {
        std::lock_guard guard(lock_);
        // Checked again because lock_ was released since the first check.
        if (disposed_) return;
        disposed_ = true;
        // entriesLock_ is taken inside lock_. Code that needs both must keep this order, or two
        // threads could block each other.
        std::lock_guard entriesGuard(entriesLock_);
        // The contents are moved out under the locks and disposed of after them, so that no
        // foreign Dispose runs while a lock is held.
        std::swap(entries, entries_);
        handlers.swap(loadedHandlers_);
        sheets = std::move(previewSheets_);
        wakeSignal = std::move(wakeSignal_);
        fullSheets_.clear();
        thread = std::move(loaderThread_);
    }
    // The loader has finished its run by now, so this join is short; it comes before the sheets
    // and the signal it used are disposed of.
    if (thread.joinable()) thread.join();
    FirstError errors;
    for (const auto& item : entries) {
        MapCacheEntry* entry = item.second.get();
        // Each step has its own guard, so errors are raised only by Rethrow, after the last step.
        errors.Guard([&] { entry->Dispose(); });
    }
    for (std::unique_ptr<MapCacheLoadedHandler>& handler : handlers) errors.Guard([&] { handler->Dispose(); });
    if (sheets != nullptr) errors.Guard([&] { sheets->Dispose(); });
    if (wakeSignal != nullptr) errors.Guard([&] { wakeSignal->Dispose(); });
    errors.Rethrow();
}

} // namespace Veltor
