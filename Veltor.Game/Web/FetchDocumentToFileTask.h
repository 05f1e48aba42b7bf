#pragma once

// Fetches a document whose address names the engine and the content (so the
// service can answer for exactly this content) and stores it in a panel's
// cache file, replacing the file whole. The panel hears of the outcome on the
// game thread: its refresh callback after the file was written, its failure
// callback with the error otherwise.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class CompletionTask;
class WebTaskRunner;

struct CachedDocumentRequest {
    std::string BaseAddress;
    std::string ContentId;
    std::string ContentVersion;
    std::filesystem::path CacheFile;
    int64_t MaxAnswerBytes = 1024 * 1024;
    // Game thread.
    std::function<void()> Refreshed;
    std::function<void(std::exception_ptr error)> Failed;
};

class FetchDocumentToFileTask {
public:
    // The query keys of the address, in their order.
    static constexpr std::string_view EngineKey = "engine";
    static constexpr std::string_view ContentKey = "content";
    static constexpr std::string_view VersionKey = "version";
    // What the engine tells the service about itself.
    static constexpr std::string_view EngineProtocol = "2";

    // ArgumentNullError without clients or either callback.
    FetchDocumentToFileTask(HttpClientFactory clients, CachedDocumentRequest request);

    // The base address with the three query values.
    static std::string DocumentAddress(const CachedDocumentRequest& request);

    void Run();

    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                 CachedDocumentRequest request);

private:
    HttpClientFactory clients_;
    CachedDocumentRequest request_;
};

} // namespace Veltor
