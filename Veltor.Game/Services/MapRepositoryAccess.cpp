/*
 * Turns the stored options into requests for a map cache's two web jobs and starts them on the
 * shared runner. Start packs the uids, address and size cap for the details query; StartDownload
 * first makes sure there is a disk folder to write to. The work receives the worker guard, or an
 * entry obtained from it, in place of the cache.
 */
#include "Veltor.Game/Services/MapRepositoryAccess.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryServices.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheWorkerGuard.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/MapDownload.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor {

MapRepositoryAccess::MapRepositoryAccess(Options options) : options_(std::move(options)) {
    // Checked once here, because both start methods dereference the runner without another test.
    if (options_.Runner == nullptr) throw ArgumentNullError("runner");
    if (!options_.Clients) throw ArgumentNullError("clients");
}

std::shared_ptr<CompletionTask> MapRepositoryAccess::Start(MapCache& cache, std::vector<std::string> uids) {
    RemoteDetailsRequest request;
    request.Ids = std::move(uids);
    request.BaseAddress = options_.Settings.MapRepositoryAddress;
    request.MaxAnswerBytes = options_.Settings.MaxDetailsAnswerBytes;
    request.OnDetails = options_.OnDetails;
    request.OnFailed = options_.OnFailed;
    return StartRemoteDetailsQuery(*options_.Runner, options_.Clients, cache.WorkerGuard(), std::move(request));
}

std::shared_ptr<CompletionTask> MapRepositoryAccess::StartDownload(MapCache& cache,
                                                                   std::shared_ptr<MapDownloadJob> job) {
    if (job == nullptr) throw ArgumentNullError("job");
    if (job->Entry == nullptr) throw ArgumentNullError("job.Entry");
    // The cast gives null for a missing folder and for another kind of package, so one test covers
    // both.
    auto* folder = dynamic_cast<FolderPackage*>(cache.DownloadFolder().get());
    if (folder == nullptr) {
        WriteLogLine(MapCache::LogChannel,
                     fmt::format("The map {} cannot be downloaded: the map folder is not on disk.", job->Entry->Uid()));
        // Set before the refresh is posted, so whoever handles the refresh finds the failure in
        // place.
        job->Entry->Metadata()->SetStatus(MapEntryStatus::DownloadFailed);
        cache.PostDetailsRefresh(job->Entry->Uid());
        return CompletionTask::FromCompleted();
    }
    MapDownloadRequest request;
    request.BaseAddress = options_.Settings.MapDownloadAddress;
    request.TargetFolder = folder->Path();
    request.MaxFileBytes = options_.Settings.MaxMapFileBytes;
    // Only the uid is taken from the job; the entry to report to comes from the guard.
    return StartMapDownload(*options_.Runner, options_.Clients, cache.WorkerGuard()->DownloadEntry(job->Entry->Uid()),
                            std::move(request));
}

} // namespace Veltor
