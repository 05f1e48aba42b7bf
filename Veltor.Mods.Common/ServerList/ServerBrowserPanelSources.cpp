/*
 * Fills the server browser from three sources: an online query, LAN replies and registry records.
 * Online listings enter the merge list as its primary set, while LAN and registry games are first
 * united and then set as the overriding one. The merged result goes through ShowEntries, which
 * builds the rows at once, and on the next tick through ShowRows, which puts them on screen. Work
 * finishing later carries the generation number it started in, and touches the panel only if that
 * number is still current.
 */
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Hosting/FetchRecordListTask.h"
#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Threading/RequestGeneration.h"
#include "Veltor.Game/Support/Collections/UnionByKey.h"
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"
#include "Veltor.Mods.Common/ServerList/ServerListSources.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <set>
#include <utility>

namespace Veltor::Common {

// The query's side of the fetch. The listings always reach the merge list;
// the panel hears of the end only while the request is current, which it
// never is after the panel was disposed.
// What the listings are read against is the owner's own: a late answer may
// come after the content the panel read has gone, so it then reads the
// listings against the content's identity alone.
struct ServerBrowserPanel::QueryOwner final : ServerListOwner {
    QueryOwner(const GameListing::LocalContent& local, std::shared_ptr<KeyedMergeList<Entry>> entries,
               std::shared_ptr<RequestGeneration> generation, int32_t startedIn, ServerBrowserPanel* panel)
        : Local(local), Entries(std::move(entries)), Generation(std::move(generation)), StartedIn(startedIn),
          Panel(panel) {
        // The key is copied because the pointer in the panel's content may not outlive the query.
        // Local and Bare both point at this object's own Key afterwards, so a QueryOwner must stay
        // where it was built: a copy would still point into the first one. A null key leaves the
        // default in place.
        if (local.Key != nullptr) Key = *local.Key;
        Local.Key = &Key;
        Bare.ContentId = Local.ContentId;
        Bare.ContentVersion = Local.ContentVersion;
        Bare.Key = &Key;
    }

    StorageKey Key = StorageKey::Default();
    GameListing::LocalContent Local;
    GameListing::LocalContent Bare;
    // Shared with the panel, so that listings arriving after its end still have a list to go to.
    std::shared_ptr<KeyedMergeList<Entry>> Entries;
    std::shared_ptr<RequestGeneration> Generation;
    int32_t StartedIn = 0;
    // Not owned and not kept alive: follow it only after the generation check has passed.
    ServerBrowserPanel* Panel = nullptr;

    const GameListing::LocalContent& LocalContent() const override {
        return Generation->IsCurrent(StartedIn) ? Local : Bare;
    }
    // A failed fetch (no listings) and an empty answer both hand over an empty list; only the flag
    // given to RefreshFinished tells them apart.
    void ReceiveListings(std::optional<std::vector<GameListing>> listings) override {
        std::vector<Entry> games;
        if (listings)
            for (GameListing& listing : *listings)
                games.push_back(std::make_shared<const GameListing>(std::move(listing)));
        Entries->SetPrimary(std::move(games));
    }
    // Has to come after ReceiveListings, since CompleteQuery reads the merged list as it then
    // stands.
    void RefreshFinished(bool succeeded) override {
        if (Generation->IsCurrent(StartedIn)) Panel->CompleteQuery(succeeded);
    }
};

void ServerBrowserPanel::RequestRefresh() {
    const int32_t g = requestGeneration_->Generation();
    if (!IsCurrent(g)) return;
    std::vector<Entry> merged = entries_->Refresh();
    // An empty list is held back: its ShowRows would run on the next tick and turn Fetching into
    // NoGames while the query is still out.
    if (!merged.empty()) ShowEntries(std::move(merged));
    // One query at a time: a second request only shows again what is already merged, until
    // CompleteQuery clears the flag.
    if (queryActive_) return;
    searchStatus_ = Fetching;
    queryActive_ = true;

    auto owner = std::make_shared<QueryOwner>(services_.Local, entries_, requestGeneration_, g, this);
    if (services_.ServerListAddress.empty() || !services_.Clients || !services_.RunOnWorker) {
        // Nothing to ask: the query ends as one that failed.
        QueueForNextTick([owner] {
            owner->ReceiveListings(std::nullopt);
            owner->RefreshFinished(false);
        });
        return;
    }
    // A missing content id or version goes into the address as an empty string.
    const std::string address = FetchRecordListTask::QueryAddress(
        services_.ServerListAddress, services_.EngineVersion, services_.Local.ContentId.value_or(std::string()),
        services_.Local.ContentVersion.value_or(std::string()));
    // The worker's closure keeps the task alive, and the task is given the owner, so neither
    // depends on the panel's lifetime.
    auto task = std::make_shared<FetchRecordListTask>(services_.Clients, address, owner);
    services_.RunOnWorker([task] { task->Run(); });
}

// Turns the query's end into a status. For example, a failed query with nothing merged gives
// Failed when there is no LAN probe, but NoGames when there is one, because an empty list is
// passed on instead of none.
void ServerBrowserPanel::CompleteQuery(bool ok) {
    queryActive_ = false;
    std::vector<Entry> merged = entries_->Refresh();
    // A LAN search that found nothing has an answer of its own, even when
    // the online list did not answer.
    if (ok || !merged.empty() || lanProbe_)
        ShowEntries(std::move(merged));
    else
        ShowEntries(std::nullopt);
}

void ServerBrowserPanel::ReadRegistry() {
    if (!services_.Registry) return;
    const int32_t g = requestGeneration_->Generation();
    std::vector<DiscoveredEntry> snapshot = services_.Registry->Records();
    // The closure holds its own reference to the generation, so it can find out that the panel is
    // gone without reading through this.
    QueueForNextTick([generation = requestGeneration_, g, this, snapshot = std::move(snapshot)] {
        if (generation->IsCurrent(g)) UpdateRegistryEntries(snapshot);
    });
}

// Replaces the whole LAN set: a game absent from these replies drops out, as does one whose reply
// converts to nothing.
void ServerBrowserPanel::UpdateLanEntries(const std::vector<LanGameReply>& replies) {
    std::vector<Entry> list;
    for (const LanGameReply& reply : replies)
        if (std::optional<GameListing> game = ServerListSources::FromLanReply(reply, ownId_, services_.Local))
            list.push_back(std::make_shared<const GameListing>(std::move(*game)));
    lanEntries_ = std::move(list);
    MergeSources();
}

void ServerBrowserPanel::UpdateRegistryEntries(const std::vector<DiscoveredEntry>& records) {
    std::vector<Entry> list;
    // The resolver keeps its own reference to the registry. Without a registry it resolves
    // nothing, and each advertised address then ends as a logged skip in FromRegistryRecord.
    const std::shared_ptr<DiscoveryRegistry> registry = services_.Registry;
    const ServerListSources::AddressResolver resolve = [registry](const std::string& key) {
        return registry ? registry->ResolveAddress(key) : std::nullopt;
    };
    for (const DiscoveredEntry& record : records)
        if (std::optional<GameListing> game =
                ServerListSources::FromRegistryRecord(record, resolve, ownId_, services_.Local))
            list.push_back(std::make_shared<const GameListing>(std::move(*game)));
    registryEntries_ = std::move(list);
    MergeSources();
}

void ServerBrowserPanel::MergeSources() {
    // Both conversions move the advertised id to SecondaryId, so a host known as "abc" to the LAN
    // probe and to the registry has the key "abc" in both lists and is united into one entry.
    std::vector<Entry> united = UnionByKey<Entry>(
        lanEntries_, registryEntries_, [](const Entry& entry) { return ServerListSources::EntryKey(*entry); });
    ShowEntries(entries_->SetOverriding(std::move(united)));
}

// No value means the search failed, an empty list that it found no games. The generation is
// checked here and again in the queued step, as the panel may be disposed of in between.
void ServerBrowserPanel::ShowEntries(std::optional<std::vector<Entry>> entries) {
    const int32_t g = requestGeneration_->Generation();
    if (!IsCurrent(g)) return;
    std::vector<std::shared_ptr<WidgetNode>> rows;
    std::shared_ptr<ListRowControl> nextRow;
    // Must run before the entries are moved into the closure below.
    if (entries) rows = BuildRows(*entries, nextRow);
    QueueForNextTick([generation = requestGeneration_, g, this, entries = std::move(entries), rows = std::move(rows),
                      nextRow = std::move(nextRow)]() mutable {
        if (generation->IsCurrent(g)) ShowRows(std::move(entries), std::move(rows), std::move(nextRow));
    });
}

void ServerBrowserPanel::ShowRows(std::optional<std::vector<Entry>> entries,
                                  std::vector<std::shared_ptr<WidgetNode>> rows,
                                  std::shared_ptr<ListRowControl> nextRow) {
    serverList_->RemoveChildren();
    SelectServer(nullptr);
    if (!entries) {
        searchStatus_ = Failed;
        return;
    }
    // The rows decide, not the entries: a list of which BuildRows made no row also counts as
    // NoGames.
    if (rows.empty()) {
        searchStatus_ = NoGames;
        return;
    }
    searchStatus_ = Shown;
    // Without settings, downloading counts as allowed.
    const bool downloads = services_.Settings == nullptr || services_.Settings->AllowDownloading;
    if (downloads && services_.Maps) {
        std::set<std::string> asked;
        // Three games on one map cause one query. The insert comes last in the condition, so a
        // filtered game does not mark its map as asked for an unfiltered one after it.
        for (const Entry& entry : *entries)
            if (!IsFiltered(*entry) && entry->MapId && asked.insert(*entry->MapId).second)
                services_.Maps->QueryMapDetails(*entry->MapId);
    }
    for (std::shared_ptr<WidgetNode>& row : rows) serverList_->AddChild(std::move(row));
    // Runs only once the rows are in the list, since the selection was cleared above.
    if (nextRow && nextRow->Activated) nextRow->Activated();
    int32_t players = 0;
    // Sums over the entries, not the rows, so filtered games count too: 3, 0 and 5 players give 8.
    for (const Entry& entry : *entries) players += entry->Players;
    playerCount_ = players;
}

} // namespace Veltor::Common
