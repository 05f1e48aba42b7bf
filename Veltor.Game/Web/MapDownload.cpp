/*
 * RunMapDownload performs the whole install on the thread that calls it: request, in-memory body,
 * file replacement, then the entry's reload. The entry is also called on that thread, for progress
 * and status alike; only OnSuccess goes through the game-thread queue. StartMapDownload runs the
 * same function on a runner and keeps the entry alive through the captured pointer.
 */
#include "Veltor.Game/Web/MapDownload.h"

#include "Veltor.Game/Content/DirectoryHandle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/DownloadFileName.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <optional>
#include <vector>

namespace Veltor {

void RunMapDownload(const HttpClientFactory& clients, MapDownloadEntry& entry, const MapDownloadRequest& request) {
    try {
        std::string address = request.BaseAddress + PercentEscape(entry.MapId());
        std::unique_ptr<HttpClient> client = clients();
        bool refused = false;
        std::optional<std::string> fileName;
        int64_t expected = -1;
        std::vector<uint8_t> body;
        client->Get(
            address, request.MaxFileBytes,
            [&](const HttpResponseHead& head) {
                // The name stays unset for an error status or a missing header, and an unset name
                // refuses the download before any body is read. Get then returns normally, so the
                // refusal has to be tested after it.
                if (head.IsSuccess() && head.ContentDisposition) fileName = DownloadFileName(*head.ContentDisposition);
                refused = !fileName;
                expected = head.ContentLength;
                return !refused;
            },
            [&](std::span<const uint8_t> bytes) {
                body.insert(body.end(), bytes.begin(), bytes.end());
                auto received = static_cast<int64_t>(body.size());
                // Multiplying before dividing keeps the fraction: 1500 of 6000 bytes gives 25,
                // where dividing first would give 0. A length of 0 or -1 reports -1, which also
                // avoids a division by zero.
                entry.SetProgress(received, expected > 0 ? static_cast<int32_t>(received * 100 / expected) : -1);
            });
        if (refused || !fileName) {
            entry.SetDetailsStatus(MapDownloadEntry::DownloadFailed);
            return;
        }
        // Through the open folder: a link planted under the name is replaced,
        // never written through.
        DirectoryHandle::Open(request.TargetFolder).ReplaceFile(*fileName, body);
        std::filesystem::path file = request.TargetFolder / *fileName;
        WriteLogLine(WebLogChannel, "Downloaded map " + *fileName + " into the map folder.");
        // The file is already in place at this point; a false result changes the status and skips
        // OnSuccess, but does not remove the file.
        if (!entry.ReloadFromFile(file)) {
            entry.SetDetailsStatus(MapDownloadEntry::DownloadFailed);
            return;
        }
        if (request.OnSuccess) QueueForNextTick(request.OnSuccess);
    } catch (const std::exception& error) {
        WriteLogLine(WebLogChannel, "The map download failed:");
        WriteLogError(WebLogChannel, error);
        entry.SetDetailsStatus(MapDownloadEntry::DownloadFailed);
    }
}

std::shared_ptr<CompletionTask> StartMapDownload(WebTaskRunner& runner, HttpClientFactory clients,
                                                 std::shared_ptr<MapDownloadEntry> entry, MapDownloadRequest request) {
    // The lambda dereferences entry on the runner, so a null one is refused here, in the caller's
    // own call.
    if (!entry) throw ArgumentNullError("entry");
    return runner.Start([clients = std::move(clients), entry = std::move(entry), request = std::move(request)] {
        RunMapDownload(clients, *entry, request);
    });
}

} // namespace Veltor
