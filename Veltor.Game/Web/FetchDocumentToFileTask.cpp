/*
 * Start hands the runner a shared task whose Run builds the address, downloads the whole answer
 * into memory, checks its status and only then writes the cache file. Whichever way Run ends, the
 * outcome goes through the game-thread queue, so no callback runs on the runner's thread.
 */
#include "Veltor.Game/Web/FetchDocumentToFileTask.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

namespace Veltor {

FetchDocumentToFileTask::FetchDocumentToFileTask(HttpClientFactory clients, CachedDocumentRequest request)
    : clients_(std::move(clients)), request_(std::move(request)) {
    if (!clients_) throw ArgumentNullError("clients");
    // The callbacks are later called without a check, so an empty one is refused here, where the
    // caller still sees the error.
    if (!request_.Refreshed) throw ArgumentNullError("request.Refreshed");
    if (!request_.Failed) throw ArgumentNullError("request.Failed");
}

std::string FetchDocumentToFileTask::DocumentAddress(const CachedDocumentRequest& request) {
    UrlQueryBuilder address(request.BaseAddress);
    address.Add(std::string(EngineKey), EngineProtocol);
    address.Add(std::string(ContentKey), request.ContentId);
    address.Add(std::string(VersionKey), request.ContentVersion);
    return address.ToString();
}

void FetchDocumentToFileTask::Run() {
    try {
        const std::string address = DocumentAddress(request_);
        HttpResponse response = clients_()->GetWhole(address, request_.MaxAnswerBytes);
        // GetWhole returns normally for any status; without this check the body of a 404 would
        // replace the cached document.
        if (!response.Head.IsSuccess())
            throw IoError(fmt::format("{} answered {}.", address, response.Head.StatusCode));
        WriteFileAtomically(request_.CacheFile, std::span<const uint8_t>(response.Body));
        QueueForNextTick(request_.Refreshed);
    } catch (const std::exception&) {
        // The exception is captured while the handler still runs; by the time the queued lambda
        // runs, std::current_exception() would no longer find it.
        QueueForNextTick([failed = request_.Failed, error = std::current_exception()] { failed(error); });
    }
}

std::shared_ptr<CompletionTask> FetchDocumentToFileTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                               CachedDocumentRequest request) {
    auto task = std::make_shared<FetchDocumentToFileTask>(std::move(clients), std::move(request));
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
