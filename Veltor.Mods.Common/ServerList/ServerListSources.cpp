#include "Veltor.Mods.Common/ServerList/ServerListSources.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"

#include <fmt/format.h>

#include <exception>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace ServerListSourcesDetail {

using Sources = ServerListSources;

// The game's entries: those of a wrapping first entry, else the document's.
std::vector<TextEntry> GameEntries(std::vector<TextEntry> document) {
    if (!document.empty() && !document.front().Node().Children().empty()) {
        const std::span<const TextEntry> children = document.front().Node().Children();
        return std::vector<TextEntry>(children.begin(), children.end());
    }
    std::vector<TextEntry> kept;
    for (TextEntry& entry : document)
        if (entry.Key().HasValue()) kept.push_back(std::move(entry));
    return kept;
}

const TextEntry* FindEntry(const std::vector<TextEntry>& entries, std::string_view key) {
    for (const TextEntry& entry : entries)
        if (entry.Key().View() == key) return &entry;
    return nullptr;
}

// The port after the last ':' of an advertised address; FormatError when
// it is no port.
std::string AdvertisedPort(std::string_view address) {
    const std::size_t colon = address.rfind(':');
    const std::string_view port = colon == std::string_view::npos ? address : address.substr(colon + 1);
    int32_t value = 0;
    for (char c : port) {
        if (c < '0' || c > '9' || value > 65535) {
            value = -1;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (port.empty() || value < 1 || value > 65535)
        throw FormatError(fmt::format("The advertised address '{}' names no port.", EscapeForLog(address)));
    return std::string(port);
}

// Parses the text and rewrites its id; none when the game is to be left
// out. The address step gives the rewritten address for the advertised one
// (none when the record has no address), or refuses the game. The keys the
// list side sets are taken out first, every copy of them, so that a record
// cannot slip a second address or identity past the rewrite.
template <class AddressStep>
std::optional<GameListing> Convert(std::string_view text, const std::string& sourceName, std::string_view location,
                                   std::string_view ownId, const GameListing::LocalContent& local,
                                   AddressStep&& rewriteAddress) {
    if (text.empty()) return std::nullopt;
    if (text.size() > Sources::MaxRecordBytes)
        throw FormatError(
            fmt::format("The record holds {} bytes, more than {}.", text.size(), Sources::MaxRecordBytes));
    StringPool pool;
    std::vector<TextEntry> entries = GameEntries(ParseTextString(text, SharedText(sourceName), true, &pool));
    const TextEntry* id = FindEntry(entries, Sources::IdKey);
    // An empty id is none: it would give the game no SecondaryId, and with
    // it no key to merge the sources by.
    if (id == nullptr || id->Node().Value().View().empty()) return std::nullopt;
    const std::string oldId(id->Node().Value().View());
    if (oldId == ownId) return std::nullopt;
    std::optional<std::string> advertised;
    if (const TextEntry* address = FindEntry(entries, Sources::AddressKey))
        advertised = std::string(address->Node().Value().View());
    const std::optional<std::optional<std::string>> address = rewriteAddress(advertised);
    if (!address) return std::nullopt;
    std::erase_if(entries, [](const TextEntry& entry) {
        const std::string_view key = entry.Key().View();
        return key == Sources::IdKey || key == Sources::AddressKey || key == Sources::SecondaryIdKey ||
               key == Sources::LocationKey;
    });
    const auto add = [&entries](std::string_view key, std::string value) {
        entries.emplace_back(SharedText(std::string(key)), SharedText(std::move(value)), SharedText());
    };
    add(Sources::IdKey, std::string(Sources::ConvertedId));
    if (*address) add(Sources::AddressKey, **address);
    add(Sources::SecondaryIdKey, oldId);
    add(Sources::LocationKey, std::string(location));
    GameListing game = GameListing::FromNode(TextNode(SharedText(), std::move(entries)), local);
    // The id as the listing reads it: a blank one, which the field reader
    // drops, is none too, and one that reads as our own is our own game.
    if (!game.SecondaryId || game.SecondaryId->empty() || *game.SecondaryId == ownId) return std::nullopt;
    return game;
}

} // namespace ServerListSourcesDetail

std::optional<std::string> ServerListSources::EntryKey(const GameListing& entry) {
    return entry.SecondaryId ? entry.SecondaryId : entry.Address;
}

std::optional<GameListing> ServerListSources::FromLanReply(const LanGameReply& reply, std::string_view ownId,
                                                           const GameListing::LocalContent& local) {
    using namespace ServerListSourcesDetail;
    const std::string sender = reply.Endpoint.ToString();
    try {
        return Convert(reply.Data, fmt::format("LAN reply from {} at {}", sender, reply.LastSeen), LanLocation, ownId,
                       local, [&](const std::optional<std::string>& advertised) {
                           std::optional<std::optional<std::string>> address{std::optional<std::string>()};
                           if (advertised) {
                               const IpAddress& ip = reply.Endpoint.Address();
                               const std::string host = ip.IsV4() ? ip.ToString() : "[" + ip.ToString() + "]";
                               address = std::optional<std::string>(host + std::string(AddressSeparator) +
                                                                    AdvertisedPort(*advertised));
                           }
                           return address;
                       });
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel,
                     fmt::format("A LAN reply from {} could not be read: {}", sender, EscapeForLog(error.what())));
        return std::nullopt;
    }
}

std::optional<GameListing> ServerListSources::FromRegistryRecord(const DiscoveredEntry& record,
                                                                 const AddressResolver& resolve, std::string_view ownId,
                                                                 const GameListing::LocalContent& local) {
    using namespace ServerListSourcesDetail;
    try {
        return Convert(record.Info, fmt::format("discovered game {}", record.Key), RegistryLocation, ownId, local,
                       [&](const std::optional<std::string>& advertised) -> std::optional<std::optional<std::string>> {
                           if (!advertised) return std::nullopt;
                           std::optional<std::string> resolved = resolve ? resolve(record.Key) : std::nullopt;
                           if (!resolved)
                               throw KeyNotFoundError(
                                   fmt::format("The address of {} is not known.", EscapeForLog(record.Key)));
                           return std::optional<std::string>(std::move(*resolved));
                       });
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, "The discovered game " + EscapeForLog(record.Key) +
                                     " could not be read: " + EscapeForLog(error.what()));
        return std::nullopt;
    }
}

} // namespace Veltor::Common
