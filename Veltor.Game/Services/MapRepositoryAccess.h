#pragma once

// The map repository over the web for a map cache: the details query, in
// batches on a web worker, and map downloads into the cache's download
// folder. Both reach the cache only through its worker guard, so the cache
// may be disposed while they run; what arrives afterwards is dropped.

#include "Veltor.Game/Services/MapDetailsQuery.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Game/Web/WebServiceSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class WebTaskRunner;
struct MapDownloadJob;

class MapRepositoryAccess final : public MapDetailsQuery {
public:
    struct Options {
        // Both required.
        std::shared_ptr<WebTaskRunner> Runner;
        HttpClientFactory Clients;
        // The repository's addresses and answer caps.
        WebServiceSettings Settings;
        // Called on the worker for each entry that received details, and
        // for each entry of a batch that failed; may be empty.
        RemoteMapEntry::DetailsCallback OnDetails;
        RemoteMapEntry::DetailsCallback OnFailed;
    };

    // ArgumentNullError without a runner or a client factory.
    explicit MapRepositoryAccess(Options options);

    // MapDetailsQuery: the cache's entries of the uids (marked searching by
    // the cache) get the repository's answers.
    std::shared_ptr<CompletionTask> Start(MapCache& cache, std::vector<std::string> uids) override;

    // Downloads the job's map into the cache's download folder, which must
    // be a folder on disk; without one the entry ends at DownloadFailed at
    // once (logged) and the task is a finished one.
    std::shared_ptr<CompletionTask> StartDownload(MapCache& cache, std::shared_ptr<MapDownloadJob> job);

private:
    Options options_;
};

} // namespace Veltor
