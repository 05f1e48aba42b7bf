/*
 * Turns game listings into the rows of a server list and fills the details panel for the listing
 * that is selected. BuildRows groups the entries, drops filtered ones, orders the rest and reuses
 * rows kept from its previous run, calling GameRow for listings that have none. A click on a game
 * row goes to SelectServer, which sets the current server and map, then rebuilds the map preview
 * data and the client list from them. Several row callbacks capture the panel itself, so the rows
 * must not outlive it. The text and colour helpers work from a listing alone or read the current
 * map, which has to be set first.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/ClientRowLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PreviewPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace Veltor::Common {

namespace ServerBrowserPanelRowsDetail {

constexpr std::string_view Owner = "The server list";

// The loaded map record takes precedence, then the status in the details, then UnknownStatus.
// GameRow's tooltip compares successive results to notice that a map has changed.
int32_t MapStatusOf(const MapCacheEntry* map) {
    if (map == nullptr) return MapEntryDetails::UnknownStatus;
    if (const MapEntry* record = map->MapObject()) return static_cast<int32_t>(record->Status());
    const std::shared_ptr<const MapEntryDetails> details = map->Details();
    return details != nullptr ? details->Status : MapEntryDetails::UnknownStatus;
}

// Rows show the same text whatever they are; their clicks do nothing.
bool NeverSelected() { return false; }
void NoClick() {}

} // namespace ServerBrowserPanelRowsDetail

// Ranks a listing for BuildRows, where the higher number comes first. A nonzero
// CompatibilityStatus always ranks below zero, whatever the content: 4 is same content and
// version, 3 same content with another version, 2 other content, and 1 or 0 a nonzero status with
// the same or other content.
int32_t ServerBrowserPanel::GroupOrder(const GameListing& entry) const {
    const bool sameContent = entry.ContentId == services_.Local.ContentId.value_or(std::string());
    if (entry.CompatibilityStatus != 0) return sameContent ? 1 : 0;
    if (!sameContent) return 2;
    return entry.ContentVersion == services_.Local.ContentVersion.value_or(std::string()) ? 4 : 3;
}

// Sort key inside a group, lowest first. A listing in state 1 with nobody in it falls through to
// 3, so it comes after the started ones at 2. With both players and spectators the first test wins
// and gives 0.
int32_t ServerBrowserPanel::ListOrder(const GameListing& entry) {
    if (entry.State == 1 && entry.Players > 0) return 0;
    if (entry.State == 1 && entry.Spectators > 0) return 1;
    if (entry.State >= 2) return 2;
    return 3;
}

// Each flag bit lets one kind of listing through, and a listing must pass every test that applies
// to it. For example, state 2 with no people needs both bit 8 and bit 2, while state 1 with no
// people needs bit 2 but not bit 1.
bool ServerBrowserPanel::IsFiltered(const GameListing& entry) const {
    const int32_t flags = FilterFlags();
    // Widened to 64 bits before adding, so two large 32-bit counts cannot overflow.
    const int64_t people = int64_t{entry.Players} + entry.Spectators;
    if (entry.State == 2 && (flags & 8) == 0) return true;
    if (entry.State == 1 && people != 0 && (flags & 1) == 0) return true;
    if (people == 0 && (flags & 2) == 0) return true;
    if (entry.CompatibilityStatus != 0 && (flags & 16) == 0) return true;
    if (entry.Protected && (flags & 4) == 0) return true;
    return false;
}

// Returns headers and game rows in display order. nextRow receives the row whose address matches
// the current server, or stays null if no such row is shown; if several match, the last one wins.
std::vector<std::shared_ptr<WidgetNode>> ServerBrowserPanel::BuildRows(const std::vector<Entry>& entries,
                                                                       std::shared_ptr<ListRowControl>& nextRow) {
    using namespace ServerBrowserPanelRowsDetail;
    nextRow = nullptr;
    std::vector<std::shared_ptr<WidgetNode>> rows;

    // Groups by content label, in the order first seen.
    std::vector<std::pair<std::string, std::vector<Entry>>> groups;
    std::map<std::string, std::size_t> groupIndex;
    for (const Entry& entry : entries) {
        std::string label = entry->ContentLabel();
        // groups.size() is the index the new group will get, so it must be read before the group
        // is appended. The label is copied into the index here and moved into groups only
        // afterwards.
        const auto [it, added] = groupIndex.try_emplace(label, groups.size());
        if (added) groups.emplace_back(std::move(label), std::vector<Entry>());
        groups[it->second].second.push_back(entry);
    }
    struct Ranked {
        int32_t Order;
        std::size_t Index;
    };
    std::vector<Ranked> order;
    // The first entry received stands for the whole group. front() is valid because a group is
    // created just before its first entry is pushed, and this must run before the groups are
    // sorted below.
    for (std::size_t i = 0; i < groups.size(); ++i) order.push_back({GroupOrder(*groups[i].second.front()), i});
    // Same content and version first, then the larger groups.
    std::stable_sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
        if (a.Order != b.Order) return a.Order > b.Order;
        // The size counts filtered entries too, so changing the filter does not reorder groups.
        // Groups that tie here keep the order in which they were first seen, thanks to the stable
        // sort.
        return groups[a.Index].second.size() > groups[b.Index].second.size();
    });

    // The rows of the last list that this one shows again are taken over;
    // a row is in one list only, so a listing given twice gets a second one.
    std::unordered_map<const GameListing*, std::pair<Entry, std::shared_ptr<ListRowControl>>> previousGames =
        std::move(gameRows_);
    std::unordered_map<std::string, std::shared_ptr<ListRowControl>> previousHeaders = std::move(headerRows_);
    // A moved-from map is valid but its contents are unspecified, so both are cleared before being
    // filled again.
    gameRows_.clear();
    headerRows_.clear();
    for (const Ranked& ranked : order) {
        std::vector<Entry>& group = groups[ranked.Index].second;
        // A group with nothing to show gets no header either. Its old header stays in
        // previousHeaders and is let go when this method returns.
        if (std::all_of(group.begin(), group.end(), [this](const Entry& entry) { return IsFiltered(*entry); }))
            continue;
        const std::string& label = groups[ranked.Index].first;
        std::shared_ptr<ListRowControl> header;
        // The label is both the key and the header's text, so a kept header already reads
        // correctly.
        if (const auto kept = previousHeaders.find(label); kept != previousHeaders.end()) {
            header = std::move(kept->second);
            previousHeaders.erase(kept);
        } else {
            header = ListRowControl::FromTemplate(headerRowTemplate_.get(), NeverSelected, NoClick);
            RequiredWidget<TextLabelControl>(*header, HeaderLabelId, Owner).TextSource =
                [text = label]() -> std::optional<std::string> { return text; };
        }
        headerRows_.emplace(label, header);
        rows.push_back(header);

        // Waiting with players, waiting with spectators, started (newest
        // first), the rest; inside the others the most players first.
        std::stable_sort(group.begin(), group.end(), [](const Entry& a, const Entry& b) {
            const int32_t keyA = ListOrder(*a), keyB = ListOrder(*b);
            if (keyA != keyB) return keyA < keyB;
            // Started is compared as text, so newest first relies on a format whose text order is
            // also its time order. Listings without a start value come last.
            if (keyA == 2) return a->Started.value_or(std::string()) > b->Started.value_or(std::string());
            return a->Players > b->Players;
        });
        for (const Entry& entry : group) {
            if (IsFiltered(*entry)) continue;
            std::shared_ptr<ListRowControl> row;
            // Rows are matched by the listing object, not by its address field. A row captures its
            // texts when it is built, so a listing with new values needs a new object to get a
            // fresh row.
            if (const auto kept = previousGames.find(entry.get()); kept != previousGames.end()) {
                row = std::move(kept->second.second);
                previousGames.erase(kept);
            } else {
                row = GameRow(entry);
            }
            // The entry is stored beside the row so that the listing stays alive while its pointer
            // is the key; otherwise a later listing could reuse that memory and pick up the wrong
            // row. For a duplicate, try_emplace keeps the first row.
            gameRows_.try_emplace(entry.get(), entry, row);
            // Compared by address, so the selected server is still found when a refresh delivers
            // it as a new object. This has to come before the row is moved into rows.
            if (currentServer_ && currentServer_->Address == entry->Address) nextRow = row;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Builds one game row. Child widgets are looked up with GetById and skipped when absent, so a
// template may leave out any of them. Most values are captured now rather than read later; the
// selection test and the player tooltip are evaluated on demand.
std::shared_ptr<ListRowControl> ServerBrowserPanel::GameRow(const Entry& entry) {
    const bool canJoin = entry->IsJoinable;
    std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplateWithExtra(
        serverRowTemplate_.get(), [this, raw = entry.get()] { return currentServer_.get() == raw; },
        [this, entry] { SelectServer(entry); },
        [this, entry] {
            if (onJoin_) onJoin_(entry);
        });

    if (auto* title = row->GetById<HintLabelControl>(RowTitleId)) {
        title->TextSource = [text = entry->Name.value_or(std::string())]() -> std::optional<std::string> {
            return text;
        };
        EnableLabelFitting(*title, false);
        if (!canJoin) title->TextColour = incompatibleGameColour_;
    }
    auto* password = row->GetById<PictureControl>(RowPasswordId);
    if (password != nullptr) {
        password->IsVisible = [shown = entry->Protected] { return shown; };
        password->ImageName = std::string(PasswordImages[canJoin ? 0 : 1]);
    }
    if (auto* access = row->GetById<PictureControl>(RowAccessId)) {
        access->IsVisible = [shown = entry->RequiresAuthentication] { return shown; };
        access->ImageName = std::string(AccessImages[canJoin ? 0 : 1]);
        // In the fixed layout the access icon moves left by the password icon's width plus the
        // gap, so the two sit side by side when the listing is protected.
        if (!services_.Responsive && entry->Protected && password != nullptr)
            access->Bounds.X -= password->Bounds.Width + AccessIconGap;
    }
    if (auto* players = row->GetById<HintLabelControl>(RowPlayersId)) {
        // Bots are added on both sides of the separator. With 3 players, 2 bots and 5 open seats
        // the numbers shown are 5 and 7.
        std::string text = fmt::format("{}{}{}", int64_t{entry->Players} + entry->Bots, PlayerCountSeparator,
                                       int64_t{entry->OpenSeats} + entry->Bots);
        if (entry->Spectators > 0) text += fmt::format("{}{}", SpectatorCountSeparator, entry->Spectators);
        players->TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
        if (!canJoin) players->TextColour = incompatibleGameColour_;
        if (!entry->Clients.empty()) {
            // Bot names follow the map's own texts, which come with its
            // details: the tooltip is made again when the map's status moves.
            auto cache = std::make_shared<std::pair<int32_t, std::string>>(-1, std::string());
            // The cache is shared and mutable because the callback runs repeatedly. The text is
            // built again only when the status differs from the one stored with it.
            players->HintTextSource = [this, entry, cache]() -> std::optional<std::string> {
                const MapCacheEntry* map =
                    services_.Maps && entry->MapId ? &services_.Maps->MapEntryOf(entry->MapId) : nullptr;
                const int32_t status = ServerBrowserPanelRowsDetail::MapStatusOf(map);
                if (cache->first != status) *cache = {status, PlayersTooltip(*entry)};
                return cache->second;
            };
        }
    }
    if (auto* state = row->GetById<TextLabelControl>(RowStateId)) {
        state->TextSource = [text = entry->State >= 2
                                        ? startedStateText_
                                        : waitingStateText_]() -> std::optional<std::string> { return text; };
        // The label is passed in because StateColour falls back to the colour it already has.
        state->TextColour = StateColour(*entry, *state, !canJoin);
    }
    if (auto* location = row->GetById<TextLabelControl>(RowLocationId)) {
        location->TextSource = [text = entry->Location.value_or(std::string())]() -> std::optional<std::string> {
            return text;
        };
        EnableLabelFitting(*location, false);
        if (!canJoin) location->TextColour = incompatibleGameColour_;
    }
    return row;
}

// Joins client names up to TooltipNameLimit entries. Above the limit the last place goes to a line
// counting the rest: with a limit of 10, 12 clients give 9 names and a count of 3, while exactly
// 10 are all named. Bot names go through the map's texts, or fall back to the plain name.
std::string ServerBrowserPanel::PlayersTooltip(const GameListing& entry) const {
    const MapCacheEntry* map = services_.Maps && entry.MapId ? &services_.Maps->MapEntryOf(entry.MapId) : nullptr;
    const std::size_t count = entry.Clients.size();
    const std::size_t shown = count > TooltipNameLimit ? TooltipNameLimit - 1 : count;
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += NameSeparator;
        const ClientSummary& client = entry.Clients[i];
        const std::string name = client.Name.value_or(std::string());
        text += client.IsBot ? LobbyHelpers::PanelTextOrFallback(map, name) : name;
    }
    if (shown < count)
        text += std::string(NameSeparator) +
                LocalizeText(FurtherClientsKey, {"count", static_cast<int64_t>(count - shown)});
    return text;
}

std::string ServerBrowserPanel::StateText(const GameListing* entry) const {
    if (entry == nullptr) return std::string();
    switch (entry->State) {
    case 1: return entry->Protected ? waitingProtectedText_ : waitingOpenText_;
    case 2: {
        // Minutes played, rounded up.
        const int64_t seconds = std::max<int64_t>(0, entry->PlayTime);
        // Adding 59 before the division rounds up: 60 seconds give 119 / 60 = 1, 61 give 120 / 60
        // = 2, and 0 stays 0. Negative play time has been raised to 0 above.
        return LocalizeText(MinutesKey, {"minutes", (seconds + 59) / 60});
    }
    case 3: return stateThreeText_;
    default: return otherStateText_;
    }
}

// States other than 1 and 2 return the label's own colour, so assigning the result leaves the
// label unchanged and darkened has no effect there.
ArgbColor ServerBrowserPanel::StateColour(const GameListing& entry, const TextLabelControl& label,
                                          bool darkened) const {
    if (entry.State == 1) {
        if (entry.Protected) return darkened ? incompatibleProtectedColour_ : protectedColour_;
        return darkened ? incompatibleWaitingColour_ : waitingColour_;
    }
    if (entry.State == 2) return darkened ? incompatibleStartedColour_ : startedColour_;
    return label.TextColour;
}

// The player count always appears, even at zero; bots and spectators are added only when there are
// some.
std::string ServerBrowserPanel::PlayersText(const GameListing& entry) const {
    std::string text = LocalizeText(PlayersCountKey, {"count", entry.Players});
    if (entry.Bots > 0) text += std::string(PhraseSeparator) + LocalizeText(BotsCountKey, {"count", entry.Bots});
    if (entry.Spectators > 0)
        text += std::string(PhraseSeparator) + LocalizeText(SpectatorsCountKey, {"count", entry.Spectators});
    return text;
}

// Decides whether the client list is shown and returns that. Without metrics nothing is laid out,
// so in the fixed layout the caller uses just the answer.
bool ServerBrowserPanel::ApplyDetailsLayout(WidgetNode* detailsPanel, const UiMetrics* metrics, bool hasServer,
                                            std::size_t clientCount, bool hasClientContainer, bool hasClientList) {
    const bool showClients = hasServer && clientCount > 0 && hasClientContainer && hasClientList;
    if (metrics != nullptr) ApplyPanelLayout(detailsPanel, *metrics, showClients);
    return showClients;
}

// Empty in the fixed layout, which is how the callers tell the two modes apart. Without a
// ScreenSize callback the metrics are made for a size of 0 by 0.
std::optional<UiMetrics> ServerBrowserPanel::Metrics() const {
    if (!services_.Responsive) return std::nullopt;
    const std::pair<int32_t, int32_t> size = services_.ScreenSize ? services_.ScreenSize() : std::pair(0, 0);
    return UiMetrics::CreateForSize(true, size.first, size.second);
}

// Gives 0 while there is no map, no loaded record or no spawn list, in which case SelectServer
// marks no occupants.
int32_t ServerBrowserPanel::SpawnCount() const {
    if (currentMap_ == nullptr) return 0;
    const MapEntry* record = currentMap_->MapObject();
    if (record == nullptr) return 0;
    const std::shared_ptr<const std::vector<PackedCell>> spawns = record->SpawnCells();
    return spawns != nullptr ? static_cast<int32_t>(spawns->size()) : 0;
}

std::string ServerBrowserPanel::DisplayName(const ClientSummary& client) const {
    const std::string name = client.Name.value_or(std::string());
    return client.IsBot ? LobbyHelpers::PanelTextOrFallback(currentMap_, name) : name;
}

// Makes the entry current, or clears the selection when it is null. The server and map are stored
// first because SpawnCount and DisplayName read currentMap_, and the list pointers taken below
// point into the listing that currentServer_ keeps alive.
void ServerBrowserPanel::SelectServer(Entry entry) {
    using namespace ServerBrowserPanelRowsDetail;
    currentServer_ = std::move(entry);
    const GameListing* server = currentServer_.get();
    currentMap_ = server != nullptr && services_.Maps ? &services_.Maps->MapEntryOf(server->MapId) : nullptr;
    const std::optional<UiMetrics> metrics = Metrics();
    const UiMetrics* layout = metrics ? &*metrics : nullptr;
    const bool showClients =
        ApplyDetailsLayout(detailsPanel_, layout, server != nullptr, server != nullptr ? server->Clients.size() : 0,
                           clientContainer_ != nullptr, clientList_ != nullptr);

    if (server != nullptr && mapPreview_ != nullptr) {
        const int64_t spawns = SpawnCount();
        occupants_->clear();
        for (const ClientSummary& client : server->Clients) {
            // SlotValueA counts from 1. With 8 spawns the values 1 to 8 are accepted, while 0
            // becomes -1 and is skipped, as is 9. The map key keeps the value counted from 1. The
            // 64-bit subtraction cannot overflow.
            const int64_t index = int64_t{client.SlotValueA} - 1;
            if (index >= 0 && index < spawns)
                (*occupants_)[client.SlotValueA] = ArgbColor(static_cast<uint32_t>(client.AssignedValue));
        }
        *disabledSpawns_ = std::set<int32_t>(server->IntegerSet.begin(), server->IntegerSet.end());
    }

    // Beyond this check the server is set, has at least one client, and both client widgets exist,
    // so server is used without another test.
    if (!showClients) {
        if (!services_.Responsive && joinButton_ != nullptr) joinButton_->Bounds.Y = joinButtonY_;
        return;
    }
    if (!services_.Responsive && joinButton_ != nullptr && clientContainer_ != nullptr) {
        // The container may lie in the details panel and the button beside
        // it: the container's bottom edge in the button's own frame.
        const std::shared_ptr<WidgetNode> frame = joinButton_->Parent();
        const int32_t frameTop = frame != nullptr ? frame->ChildOrigin().Y : 0;
        // With a container top of 100, a height of 200 and a frame top of 40, the button lands at
        // 260 within its parent.
        joinButton_->Bounds.Y = clientContainer_->RenderOrigin().Y + clientContainer_->Bounds.Height - frameTop;
    }
    if (clientList_ == nullptr) return;
    clientList_->RemoveChildren();

    // The ordered map puts the groups in ascending team number, so team 0 comes ahead of team 1.
    std::map<int32_t, std::vector<const ClientSummary*>> teams;
    std::vector<const ClientSummary*> spectators;
    for (const ClientSummary& client : server->Clients)
        (client.IsObserver ? spectators : teams[client.SlotValueB]).push_back(&client);
    std::vector<std::pair<std::string, std::vector<const ClientSummary*>>> table;
    // One team alone gets the plain players heading instead of a team number, whether or not there
    // are spectators.
    const bool single = teams.size() == 1;
    for (auto& [team, clients] : teams) {
        std::string label = single     ? LocalizeText(PlayersGroupKey)
                            : team > 0 ? LocalizeText(TeamGroupKey, {"team", team})
                                       : LocalizeText(NoTeamGroupKey);
        table.emplace_back(std::move(label), std::move(clients));
    }
    if (!spectators.empty()) table.emplace_back(LocalizeText(SpectatorsGroupKey), std::move(spectators));

    const bool sameContent = server->ContentId == services_.Local.ContentId.value_or(std::string());
    std::set<std::string> factions;
    if (services_.Maps)
        for (const MapFaction& faction : services_.Maps->Factions()) factions.insert(faction.Key);
    const auto place = [&](ListRowControl& row, bool header) {
        if (layout == nullptr) return;
        // The width is copied from the list, so the ApplyDetailsLayout call at the top must run
        // before any row is placed.
        row.Bounds.Width = clientList_->Bounds.Width;
        ApplyClientRowLayout(&row, *layout, header);
    };
    for (const auto& [label, clients] : table) {
        // An empty label leaves out the heading, but the group's clients are still listed.
        if (!label.empty()) {
            std::shared_ptr<ListRowControl> header =
                ListRowControl::FromTemplate(clientHeaderTemplate_.get(), NeverSelected, NoClick);
            place(*header, true);
            RequiredWidget<TextLabelControl>(*header, HeaderLabelId, Owner).TextSource =
                [text = label]() -> std::optional<std::string> { return text; };
            clientList_->AddChild(header);
        }
        for (const ClientSummary* client : clients) {
            std::shared_ptr<ListRowControl> row =
                ListRowControl::FromTemplate(clientRowTemplate_.get(), NeverSelected, NoClick);
            place(*row, false);
            const auto named = [&](std::string_view id) -> TextLabelControl& {
                TextLabelControl& name = RequiredWidget<TextLabelControl>(*row, id, Owner);
                name.TextSource = [text = DisplayName(*client)]() -> std::optional<std::string> { return text; };
                EnableLabelFitting(name, false);
                return name;
            };
            // The flag is shown only for players of a server with the same content, since the
            // known factions come from the local maps. Others use the name label without a flag.
            if (!client->IsObserver && sameContent) {
                named(ClientNameId).TextColour = ArgbColor(static_cast<uint32_t>(client->AssignedValue));
                PictureControl& flag = RequiredWidget<PictureControl>(*row, ClientFlagId, Owner);
                flag.IsVisible = [] { return true; };
                flag.ImageCollection = std::string(FlagCollection);
                const std::string faction = client->ChoiceText.value_or(std::string());
                // A choice that is not a known faction key, including a missing one, shows the
                // fallback flag.
                flag.ImageName = factions.contains(faction) ? faction : std::string(FallbackFlag);
            } else {
                named(ClientNoFlagNameId).TextColour = client->IsObserver
                                                           ? ArgbColor(0xFFFFFFFFu)
                                                           : ArgbColor(static_cast<uint32_t>(client->AssignedValue));
            }
            clientList_->AddChild(row);
        }
    }
    if (layout != nullptr) {
        // The panel is laid out again now that the list has its rows, and the list reflows after
        // that so that it works with the final bounds.
        ApplyDetailsLayout(detailsPanel_, layout, true, server->Clients.size(), clientContainer_ != nullptr, true);
        if (clientList_->Layout) clientList_->Layout->Reflow();
    }
}

} // namespace Veltor::Common
