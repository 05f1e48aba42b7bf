#pragma once

// Asks the map repository for the details of maps, in batches of 50 ids, and
// hands every answered block to its map's entry as soon as the block is
// complete (the body is parsed while it arrives). A batch that fails sets all
// its entries to NotAvailable and reports each to onFailed, in batch order;
// later batches still run.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CompletionTask;
class TextNode;
class WebTaskRunner;

// What the query needs of one map cache entry. The entry keeps itself
// consistent: it is updated from the worker thread.
class RemoteMapEntry {
public:
    static constexpr int32_t NotAvailable = 1;
    static constexpr int32_t Searching = 2;
    static constexpr int32_t AvailableRemotely = 3;

    using DetailsCallback = std::function<void(RemoteMapEntry& entry)>;

    virtual ~RemoteMapEntry() = default;
    virtual int32_t DetailsStatus() const = 0;
    // details is null (and onDetails empty) when the repository has none.
    virtual void UpdateFromRemote(int32_t status, const TextNode* details, const DetailsCallback& onDetails) = 0;
};

class RemoteMapEntries {
public:
    virtual ~RemoteMapEntries() = default;
    // Null when the cache has no entry of that id.
    virtual RemoteMapEntry* FindEntry(std::string_view mapId) = 0;
};

struct RemoteDetailsRequest {
    static constexpr std::size_t BatchSize = 50;

    std::vector<std::string> Ids;
    std::string BaseAddress;
    int64_t MaxAnswerBytes = 8 * 1024 * 1024;
    RemoteMapEntry::DetailsCallback OnDetails;
    RemoteMapEntry::DetailsCallback OnFailed;
};

// The address of one batch: the base, "details?ids=", the escaped ids joined
// by ',', then "&format=tree".
std::string RemoteDetailsAddress(std::string_view baseAddress, std::span<const std::string> batch);

// The query on the calling thread. A batch id that names no entry ends it
// with KeyNotFoundError.
void RunRemoteDetailsQuery(const HttpClientFactory& clients, RemoteMapEntries& cache,
                           const RemoteDetailsRequest& request);

std::shared_ptr<CompletionTask> StartRemoteDetailsQuery(WebTaskRunner& runner, HttpClientFactory clients,
                                                        std::shared_ptr<RemoteMapEntries> cache,
                                                        RemoteDetailsRequest request);

} // namespace Veltor
