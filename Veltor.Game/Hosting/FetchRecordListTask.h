#pragma once

// Fetches the server list, a data-tree document with one entry per hosted
// game, for the server browser. The document is read on a worker; the
// listings are built, handed to the browser and the browser told on the game
// thread, in one step, so the browser's list and its refresh never meet a
// worker. Entries without an address are dropped; the others keep the
// document's order.

#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CompletionTask;
class TextEntry;
class WebTaskRunner;

// The server browser's side; called on the game thread only.
class ServerListOwner {
public:
    virtual ~ServerListOwner() = default;
    virtual const GameListing::LocalContent& LocalContent() const = 0;
    // The listings, or none when the list could not be read.
    virtual void ReceiveListings(std::optional<std::vector<GameListing>> listings) = 0;
    virtual void RefreshFinished(bool succeeded) = 0;
};

class FetchRecordListTask {
public:
    static constexpr std::string_view LogChannel = "web";
    // The list is outside input: a longer answer fails the fetch.
    static constexpr int64_t MaxAnswerBytes = 1024 * 1024;
    // The query's parameters, in the order they are sent.
    static constexpr std::string_view ProtocolParameter = "protocol";
    static constexpr std::string_view EngineParameter = "engine";
    static constexpr std::string_view ContentParameter = "mod";
    static constexpr std::string_view VersionParameter = "version";

    // ArgumentNullError without clients or owner.
    FetchRecordListTask(HttpClientFactory clients, std::string address, std::shared_ptr<ServerListOwner> owner,
                        int64_t maxAnswerBytes = MaxAnswerBytes);

    // The list's address with the listing protocol, the engine's version
    // and the running content's id and version.
    static std::string QueryAddress(std::string_view listAddress, std::string_view engineVersion,
                                    std::string_view contentId, std::string_view contentVersion);

    void Run();

    // Game thread: the listings of the document's entries that have an
    // address, in document order; none (with a log line) when the document
    // was not read or an entry failed. succeeded tells which.
    static std::optional<std::vector<GameListing>> ReadListings(const std::optional<std::vector<TextEntry>>& entries,
                                                                const GameListing::LocalContent& local,
                                                                bool& succeeded);

    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients, std::string address,
                                                 std::shared_ptr<ServerListOwner> owner);

private:
    HttpClientFactory clients_;
    std::string address_;
    std::shared_ptr<ServerListOwner> owner_;
    int64_t maxAnswerBytes_;
};

} // namespace Veltor
