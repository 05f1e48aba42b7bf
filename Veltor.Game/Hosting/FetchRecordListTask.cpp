/*
 * Run does the slow half, the request and the parse, then queues a closure for the next game tick,
 * in which ReadListings turns the parsed entries into listings. Standard exceptions in either half
 * are caught and logged, so the owner still gets ReceiveListings and then RefreshFinished, and its
 * refresh can end.
 */
#include "Veltor.Game/Hosting/FetchRecordListTask.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The failure's text may quote what the server sent.
void LogFailure(const std::exception& error) {
    WriteLogLine(FetchRecordListTask::LogChannel,
                 fmt::format("The server list could not be read: {}", EscapeForLog(error.what())));
}

} // namespace

std::string FetchRecordListTask::QueryAddress(std::string_view listAddress, std::string_view engineVersion,
                                              std::string_view contentId, std::string_view contentVersion) {
    UrlQueryBuilder query{std::string(listAddress)};
    query.Add(std::string(ProtocolParameter), GameListing::ProtocolVersion);
    query.Add(std::string(EngineParameter), engineVersion);
    query.Add(std::string(ContentParameter), contentId);
    query.Add(std::string(VersionParameter), contentVersion);
    return query.ToString();
}

FetchRecordListTask::FetchRecordListTask(HttpClientFactory clients, std::string address,
                                         std::shared_ptr<ServerListOwner> owner, int64_t maxAnswerBytes)
    : clients_(std::move(clients)), address_(std::move(address)), owner_(std::move(owner)),
      maxAnswerBytes_(maxAnswerBytes) {
    // The checks read the members because the parameters have already been moved from.
    if (!clients_) throw ArgumentNullError("clients");
    if (owner_ == nullptr) throw ArgumentNullError("owner");
}

void FetchRecordListTask::Run() {
    // Stays without a value when the request or the parse throws; ReadListings takes that as a
    // document that was not read.
    std::optional<std::vector<TextEntry>> entries;
    try {
        HttpResponse response = clients_()->GetWhole(address_, maxAnswerBytes_);
        // Throwing here sends an error status down the same path as a failed request, so its body
        // is not parsed as a list.
        if (!response.Head.IsSuccess())
            throw IoError(fmt::format("{} answered {}.", address_, response.Head.StatusCode));
        MemoryStream body(std::move(response.Body));
        entries = ParseTextStream(body, SharedText(address_), true);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
    // The closure captures the owner and the entries but not the task, which may be gone by the
    // next tick.
    QueueForNextTick([owner = owner_, entries = std::move(entries)] {
        bool succeeded = false;
        std::optional<std::vector<GameListing>> listings = ReadListings(entries, owner->LocalContent(), succeeded);
        owner->ReceiveListings(std::move(listings));
        owner->RefreshFinished(succeeded);
    });
}

std::optional<std::vector<GameListing>>
FetchRecordListTask::ReadListings(const std::optional<std::vector<TextEntry>>& entries,
                                  const GameListing::LocalContent& local, bool& succeeded) {
    succeeded = false;
    std::optional<std::vector<GameListing>> listings;
    if (!entries) return listings;
    try {
        // Set before the loop, so a document without entries gives an empty list and succeeds,
        // unlike one that was not read.
        listings.emplace();
        for (const TextEntry& entry : *entries) {
            if (!entry.Key().HasValue()) continue;
            GameListing listing = GameListing::FromNode(entry.Node(), local);
            if (listing.Address.has_value()) listings->push_back(std::move(listing));
        }
        // Reached after the last entry, so a single entry that throws leaves the whole refresh
        // marked as failed.
        succeeded = true;
    } catch (const std::exception& error) {
        LogFailure(error);
    }
    return listings;
}

std::shared_ptr<CompletionTask> FetchRecordListTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                           std::string address,
                                                           std::shared_ptr<ServerListOwner> owner) {
    auto task = std::make_shared<FetchRecordListTask>(std::move(clients), std::move(address), std::move(owner));
    // The lambda shares ownership of the task, which keeps it alive until the runner has finished
    // with it.
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
