/*
 * Queries map details batch by batch and updates the cache while each body arrives. For each batch
 * RunRemoteDetailsQuery builds the address, and the client feeds its chunks to a
 * DetailsBlockReader, which cuts them into lines and the lines into blocks, then parses each block
 * and updates the entry it names. After the body, Finish hands over the last block, and ids left
 * without details become NotAvailable. All batches share one client, string pool and text buffer.
 */
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

RemoteMapEntry& EntryOf(RemoteMapEntries& cache, std::string_view id) {
    RemoteMapEntry* entry = cache.FindEntry(id);
    if (entry == nullptr) throw KeyNotFoundError(fmt::format("The map cache has no entry for the map id '{}'.", id));
    return *entry;
}

// Collects the body's lines and hands over each complete top-level block:
// a line that does not start with a tab ends the block before it.
class DetailsBlockReader {
public:
    // Keeps references only, so the cache, request, address, pool and buffer must outlive the
    // reader.
    DetailsBlockReader(RemoteMapEntries& cache, const RemoteDetailsRequest& request, const std::string& address,
                       StringPool& pool, std::string& buffer)
        : cache_(cache), request_(request), address_(address), pool_(pool), buffer_(buffer) {}

    // A chunk may end anywhere, so the unfinished line waits in line_ for the next call: "\tTi"
    // followed by "tle: x\n" gives one line. A "\r" is removed only once its "\n" arrives, which
    // also works when the two come in different chunks.
    void Add(std::span<const uint8_t> bytes) {
        for (uint8_t byte : bytes) {
            if (byte == '\n') {
                if (!line_.empty() && line_.back() == '\r') line_.pop_back();
                Line(line_);
                line_.clear();
            } else {
                line_.push_back(static_cast<char>(byte));
            }
        }
    }

    // Call it once after the last chunk. The final line may lack a newline, and no later line
    // follows to end the final block.
    void Finish() {
        if (!line_.empty()) {
            Line(line_);
            line_.clear();
        }
        Flush();
    }

private:
    void Line(const std::string& line) {
        // For the lines "a1:", "\tTitle: x" and "b2:", the third hands over the first two as one
        // block. An empty line ends a block as well.
        if (line.empty() || line.front() != '\t') Flush();
        buffer_ += line;
        buffer_.push_back('\n');
    }

    void Flush() {
        std::vector<TextEntry> entries = ParseTextString(buffer_, SharedText(address_), true, &pool_);
        buffer_.clear();
        // An answered id that the cache does not know throws here, which makes the whole batch
        // fail, blocks already handed over included.
        for (const TextEntry& entry : entries)
            EntryOf(cache_, entry.Key().View())
                .UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &entry.Node(), request_.OnDetails);
    }

    RemoteMapEntries& cache_;
    const RemoteDetailsRequest& request_;
    const std::string& address_;
    StringPool& pool_;
    std::string& buffer_;
    std::string line_;
};

} // namespace

// The base is used as it stands, so a slash before "details" must be part of it. The ids a1 and b2
// give "details?ids=a1,b2&format=tree" after the base; the commas are added after escaping and
// stay plain.
std::string RemoteDetailsAddress(std::string_view baseAddress, std::span<const std::string> batch) {
    std::string address(baseAddress);
    address += "details?ids=";
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) address.push_back(',');
        address += PercentEscape(batch[i]);
    }
    address += "&format=tree";
    return address;
}

void RunRemoteDetailsQuery(const HttpClientFactory& clients, RemoteMapEntries& cache,
                           const RemoteDetailsRequest& request) {
    if (request.Ids.empty()) return;
    std::unique_ptr<HttpClient> client = clients();
    StringPool pool;
    std::string buffer;
    // With 120 ids the batches start at 0, 50 and 100 and hold 50, 50 and 20 ids.
    for (std::size_t start = 0; start < request.Ids.size(); start += RemoteDetailsRequest::BatchSize) {
        std::size_t count = std::min(RemoteDetailsRequest::BatchSize, request.Ids.size() - start);
        std::span<const std::string> batch(request.Ids.data() + start, count);
        std::string address = RemoteDetailsAddress(request.BaseAddress, batch);
        PerfTimer timer("Map details query", 0.0f);
        try {
            // A batch that failed midway can leave part of a block behind, which would otherwise
            // run into this batch's first one.
            buffer.clear();
            DetailsBlockReader reader(cache, request, address, pool, buffer);
            client->Get(
                address, request.MaxAnswerBytes, [](const HttpResponseHead&) { return true; },
                [&](std::span<const uint8_t> bytes) { reader.Add(bytes); });
            reader.Finish();
            for (const std::string& id : batch) {
                RemoteMapEntry& entry = EntryOf(cache, id);
                // The answer did not bring this id. That is no failure, so OnFailed is not called.
                // An entry that was AvailableRemotely before the query keeps that status.
                if (entry.DetailsStatus() != RemoteMapEntry::AvailableRemotely)
                    entry.UpdateFromRemote(RemoteMapEntry::NotAvailable, nullptr, {});
            }
        } catch (const std::exception& error) {
            WriteLogLine(WebLogChannel, "The map details query failed:");
            WriteLogError(WebLogChannel, error);
            WriteLogLine(WebLogChannel, "Address: " + address);
            for (const std::string& id : batch) {
                // Outside the try block, so an unknown batch id throws out of the function here
                // and the remaining batches do not run. An exception from OnFailed does the same.
                RemoteMapEntry& entry = EntryOf(cache, id);
                entry.UpdateFromRemote(RemoteMapEntry::NotAvailable, nullptr, {});
                if (request.OnFailed) request.OnFailed(entry);
            }
        }
    }
}

std::shared_ptr<CompletionTask> StartRemoteDetailsQuery(WebTaskRunner& runner, HttpClientFactory clients,
                                                        std::shared_ptr<RemoteMapEntries> cache,
                                                        RemoteDetailsRequest request) {
    // Checked on the calling thread, so the caller gets the error at once and no task is started.
    if (!cache) throw ArgumentNullError("cache");
    // The task owns the request and a share of the cache, so the caller may let go of both.
    // OnDetails and OnFailed are handed on from the worker.
    return runner.Start([clients = std::move(clients), cache = std::move(cache), request = std::move(request)] {
        RunRemoteDetailsQuery(clients, *cache, request);
    });
}

} // namespace Veltor
