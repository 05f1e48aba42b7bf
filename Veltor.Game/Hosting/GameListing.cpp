/*
 * Carries the description of a hosted game both ways: FromHost takes it from the live server,
 * ToText writes it as data-tree text, and FromNode reads such an entry and judges whether this
 * installation can join. The steps of FromNode depend on their order: the loaded fields come
 * first, the legacy entry may then replace the content id and version, and compatibility, title
 * and joinability are worked out from the result.
 */
#include "Veltor.Game/Hosting/GameListing.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/InstanceSessionId.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <mutex>

namespace Veltor {

namespace {

// The fields ToText writes, in output order; each name must match one registered in StaticType.
// Players, Bots and Spectators are left out here because ToText counts them itself for the legacy
// entries.
constexpr std::string_view ListingFields[] = {
    "Name",     "Address",      "Id",      "ContentId", "ContentVersion", "KeyId",     "KeyName",
    "MapId",    "ContentTitle", "Started", "State",     "OpenSeats",      "Protected", "RequiresAuthentication",
    "PlayTime", "IntegerSet",   "MapTitle"};

// Seconds since the Unix epoch, or none unless all six numbers can be read. The copy supplies the
// terminating null that sscanf needs and a string_view does not promise.
std::optional<int64_t> ParseUtc(std::string_view text) {
    std::tm parts{};
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so year 1970, month 1 becomes 70 and 0.
    // timegm then reads the parts as UTC, where mktime would apply the local time zone.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return static_cast<int64_t>(::timegm(&parts));
}

// The result points into the given string, which must outlive it; FromNode passes members of the
// listing and of the local content.
std::optional<std::string_view> View(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

} // namespace

GameListing GameListing::FromHost(Server& host) {
    GameListing listing;
    const ServerSettingsSection& settings = host.Settings();
    listing.Name = settings.Name;
    listing.Address = fmt::format("{}{}", AddressPrefix, settings.Port);
    listing.Id = InstanceSessionId();
    listing.State = host.State();
    // Held until the return, because the slots, clients and global settings below are read through
    // a reference into the live lobby.
    std::lock_guard lock(host.LobbyLock());
    const SessionInfo& lobby = host.LobbyInfo();
    for (const auto& [key, slot] : lobby.Slots)
        if (!slot.Closed) ++listing.OpenSeats;
    // Bots use up seats but human clients are not subtracted: 8 slots with 1 closed and 2 bots add
    // up to 7 - 2 = 5.
    for (const SessionClient& client : lobby.Clients)
        if (client.IsBot()) --listing.OpenSeats;
    listing.MapId = lobby.GlobalSettings.MapId;
    // The title lookup is optional; without it the title stays unset and ToText omits its entry.
    if (listing.MapId && host.Content().MapTitleOf) listing.MapTitle = host.Content().MapTitleOf(*listing.MapId);
    listing.ContentId = host.Content().ContentId.value_or(std::string());
    listing.ContentVersion = host.Content().ContentVersion.value_or(std::string());
    SourceReference::TryGetParts(host.Content().ContentKey, listing.KeyId, listing.KeyName);
    // The listing tells that a password is set, not what it is.
    listing.Protected = !settings.Password.empty();
    // A list of allowed profiles demands a profile by itself, even when RequireProfile is off.
    listing.RequiresAuthentication = settings.RequireProfile || !settings.ProfileAllowList.empty();
    for (const SessionClient& client : lobby.Clients) {
        ClientSummary summary;
        summary.CopyFrom(client);
        listing.Clients.push_back(std::move(summary));
    }
    listing.IntegerSet.assign(lobby.IntegerSet.begin(), lobby.IntegerSet.end());
    return listing;
}

GameListing GameListing::FromNode(const TextNode& node, const LocalContent& local) {
    GameListing listing;
    TypedObjectLoader::LoadFieldsFromTextNode(listing, node);
    listing.Clients = ParseClients(node);
    // A client list overrides the loaded totals; without one, the totals from the document stand.
    // The bot test comes first, so a bot that is also an observer counts as a bot, as in ToText.
    if (!listing.Clients.empty()) {
        listing.Players = listing.Bots = listing.Spectators = 0;
        for (const ClientSummary& client : listing.Clients)
            ++(client.IsBot ? listing.Bots : client.IsObserver ? listing.Spectators : listing.Players);
    }
    // Consulted when the id or the version is missing, and it then replaces both, so the two come
    // from the same source.
    if (const TextEntry* legacy = node.EntryWithKey(LegacyContentWord);
        legacy != nullptr && (listing.ContentId.empty() || listing.ContentVersion.empty())) {
        const std::string_view value = legacy->Node().Value().View();
        const std::size_t at = value.find('@');
        if (at == std::string_view::npos)
            throw IndexOutOfRangeError(fmt::format("The listed content '{}' names no version.", value));
        listing.ContentId = std::string(value.substr(0, at));
        listing.ContentVersion = std::string(value.substr(at + 1));
    }
    if (listing.State == 2 && listing.PlayTime < 0 && listing.Started) {
        if (const std::optional<int64_t> started = ParseUtc(*listing.Started)) {
            const int64_t now =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            // The two machines' clocks may differ: a start that lies 30 seconds ahead of the local
            // clock gives 0, not -30.
            listing.PlayTime = static_cast<int32_t>(std::max<int64_t>(0, now - *started));
        }
    }
    // Serves twice: its presence tells CompatibilityOf that the content is installed, and its text
    // is the fallback for a listing without a title.
    const std::optional<std::string> installedTitle =
        local.InstalledTitle ? local.InstalledTitle(listing.ContentId, listing.ContentVersion) : std::nullopt;
    listing.CompatibilityStatus =
        CompatibilityOf(listing.ContentId, listing.ContentVersion, View(listing.KeyId), View(listing.KeyName),
                        View(local.ContentId), View(local.ContentVersion),
                        local.Key != nullptr ? *local.Key : StorageKey::Default(), installedTitle.has_value());
    listing.IsCompatible = listing.CompatibilityStatus == 0;
    if (listing.ContentTitle.empty())
        listing.ContentTitle =
            installedTitle ? *installedTitle : fmt::format("{}{}", UnknownContentWord, listing.ContentId);
    // The maps of other content come with the switch to it; only a map of
    // the content running here must be ready before the join.
    const bool runningContent = listing.ContentId == local.ContentId.value_or(std::string()) &&
                                listing.ContentVersion == local.ContentVersion.value_or(std::string());
    // The map id is tested before it is dereferenced in the last condition. Without a MapReady
    // test, the state of the map does not hold back the join.
    listing.IsJoinable = listing.IsCompatible && listing.State == 1 && listing.MapId &&
                         (!runningContent || !local.MapReady || local.MapReady(*listing.MapId));
    return listing;
}

std::string GameListing::ToText(bool withLegacyEntries) const {
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(std::string(ProtocolWord)), SharedText(InvariantText::ToText(ProtocolVersion)),
                         SharedText());
    for (std::string_view field : ListingFields) {
        // The two key fields travel as a pair: they are skipped when both are absent, but if one
        // is set, both are written.
        if ((field == "KeyId" || field == "KeyName") && !KeyId && !KeyName) continue;
        if (field == "Id" && !Id) continue;
        if (field == "MapTitle" && !MapTitle) continue;
        entries.push_back(TypedObjectSaver::SaveFieldNode(*this, field));
    }
    if (withLegacyEntries) {
        // Counted from Clients rather than taken from the listing's own totals, which FromHost
        // does not fill.
        int32_t players = 0, observers = 0, bots = 0;
        for (const ClientSummary& client : Clients) (client.IsBot ? bots : client.IsObserver ? observers : players)++;
        const auto count = [](std::string_view key, int32_t value) {
            return TextEntry(SharedText(std::string(key)), SharedText(InvariantText::ToText(value)), SharedText());
        };
        entries.push_back(count("Players", players));
        entries.push_back(count("Spectators", observers));
        entries.push_back(count("Bots", bots));
        entries.emplace_back(SharedText(std::string(LegacyContentWord)),
                             SharedText(fmt::format("{}@{}", ContentId, ContentVersion)), SharedText());
    }
    std::vector<TextEntry> clients;
    // Keys are numbered from 0, and ParseClients accepts a child only if an integer follows the
    // prefix.
    for (std::size_t i = 0; i < Clients.size(); ++i)
        clients.emplace_back(SharedText(fmt::format("{}{}", ClientWord, i)),
                             TypedObjectSaver::SaveObjectNode(Clients[i], false), SharedText());
    entries.emplace_back(SharedText(std::string(ClientsWord)), TextNode(SharedText(), std::move(clients)),
                         SharedText());
    return WriteTextNodesToString(entries);
}

// The number in a key serves as a test of its form; the clients keep the document's order whatever
// their numbers. Without a clients entry the result is empty, which lets FromNode keep the loaded
// totals.
std::vector<ClientSummary> GameListing::ParseClients(const TextNode& node) {
    std::vector<ClientSummary> result;
    const TextEntry* clients = node.EntryWithKey(ClientsWord);
    if (clients == nullptr) return result;
    for (const TextEntry& child : clients->Node().Children()) {
        const std::string_view key = child.Key().View();
        int32_t position = 0;
        if (!key.starts_with(ClientWord) || !InvariantText::TryParseInt32(key.substr(ClientWord.size()), position))
            continue;
        ClientSummary summary;
        TypedObjectLoader::LoadFieldsFromTextNode(summary, child.Node());
        result.push_back(std::move(summary));
    }
    return result;
}

int32_t GameListing::CompatibilityOf(std::string_view id, std::string_view version,
                                     std::optional<std::string_view> keyId, std::optional<std::string_view> keyName,
                                     std::optional<std::string_view> localId,
                                     std::optional<std::string_view> localVersion, const StorageKey& localKey,
                                     bool installed) {
    // Keys are compared only for the content running here. For any other id or version the answer
    // depends on whether it is installed: 0 if so, else 1.
    if (id != localId.value_or(std::string_view()) || version != localVersion.value_or(std::string_view()))
        return installed ? 0 : 1;
    // Since 1 already means content that is not installed, the nonzero results 1 to 4 move up by
    // one, to 2 to 5. An unexpected result shares code 3.
    switch (SourceReference::CompareWith(localKey, keyId, keyName)) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 3;
    }
}

// With any set, every pair matches; otherwise both texts must be equal, compared exactly and with
// regard to case.
bool GameListing::SameContent(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2,
                              bool any) noexcept {
    return any || (a1 == b1 && a2 == b2);
}

// For example "Title (1.2)" for the title "Title" and version "1.2".
std::string GameListing::ContentLabel() const { return fmt::format("{} ({})", ContentTitle, ContentVersion); }

// Clients, CompatibilityStatus, IsCompatible and IsJoinable are not registered: FromNode fills the
// first through ParseClients and works out the others itself.
const TypeInfo& GameListing::StaticType() {
    using S = GameListing;
    static const TypeInfo& info = TypeInfo::Describe<S>("GameListing")
                                      .Field("Name", &S::Name)
                                      .Field("Address", &S::Address)
                                      .Field("Id", &S::Id)
                                      .Field("SecondaryId", &S::SecondaryId)
                                      .Field("Location", &S::Location)
                                      .Field("MapId", &S::MapId)
                                      .Field("MapTitle", &S::MapTitle)
                                      .Field("ContentId", &S::ContentId)
                                      .Field("ContentVersion", &S::ContentVersion)
                                      .Field("KeyId", &S::KeyId)
                                      .Field("KeyName", &S::KeyName)
                                      .Field("ContentTitle", &S::ContentTitle)
                                      .Field("ContentTextB", &S::ContentTextB)
                                      .Field("ContentTextC", &S::ContentTextC)
                                      .Field("Started", &S::Started)
                                      .Field("IntegerSet", &S::IntegerSet)
                                      .Field("State", &S::State)
                                      .Field("OpenSeats", &S::OpenSeats)
                                      .Field("Players", &S::Players)
                                      .Field("Bots", &S::Bots)
                                      .Field("Spectators", &S::Spectators)
                                      .Field("Protected", &S::Protected)
                                      .Field("RequiresAuthentication", &S::RequiresAuthentication)
                                      .Field("PlayTime", &S::PlayTime);
    return info;
}

} // namespace Veltor
