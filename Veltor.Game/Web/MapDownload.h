#pragma once

// Installs a map that the repository offers: downloads the file into the
// cache's writable map folder and lets the map's entry load itself from it.
// The body is held in memory while it arrives (with progress reports into
// the entry) and written only when complete, under a temporary name that is
// then renamed, so a broken download leaves no file; a link in the folder
// under that name is replaced, never followed. The file's name is the
// last component of the server's Content-Disposition name, checked as one
// file name; a download is never opened as anything but a map package.
// Every failure ends at the entry's status DownloadFailed; only unexpected
// errors are logged.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Veltor {

class CompletionTask;
class WebTaskRunner;

class MapDownloadEntry {
public:
    static constexpr int32_t DownloadFailed = 5;

    virtual ~MapDownloadEntry() = default;
    virtual std::string MapId() const = 0;
    virtual void SetDetailsStatus(int32_t status) = 0;
    // The bytes received so far, and the percentage (-1 while the size is unknown).
    virtual void SetProgress(int64_t downloadedBytes, int32_t percent) = 0;
    // Opens the written file as a package through the map folder and reloads
    // the entry from it; false when nothing could be opened.
    virtual bool ReloadFromFile(const std::filesystem::path& file) = 0;
};

struct MapDownloadRequest {
    std::string BaseAddress;
    std::filesystem::path TargetFolder;
    int64_t MaxFileBytes = 256 * 1024 * 1024;
    // Posted to the game thread after a successful install.
    std::function<void()> OnSuccess;
};

void RunMapDownload(const HttpClientFactory& clients, MapDownloadEntry& entry, const MapDownloadRequest& request);

std::shared_ptr<CompletionTask> StartMapDownload(WebTaskRunner& runner, HttpClientFactory clients,
                                                 std::shared_ptr<MapDownloadEntry> entry, MapDownloadRequest request);

} // namespace Veltor
