/*
 * Looks up participants and seats in a game setup, turns the setup into data-tree text and back,
 * and masks IPv4 addresses. The lookups are linear scans that return pointers into the setup's own
 * containers, and a seat counts as taken when the client lookup finds a record holding its key.
 * Occupancy is therefore not stored on the slot but worked out from the client list at each call.
 * Writing emits one top-level entry per record, and reading sends each entry to its type by the
 * key word before the '@', so the words used on both sides have to agree.
 */
#include "Veltor.Game/Session/SessionInfo.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <span>

namespace Veltor {

namespace {

// Client may be deduced as a const type, so one template serves both the const and the non-const
// lookups. The result points into the caller's container, not to a copy.
template <class Client, class Predicate>
Client* FirstClientWhere(std::span<Client> clients, Predicate predicate) {
    for (Client& client : clients)
        if (predicate(client)) return &client;
    return nullptr;
}

// Room for a usual lobby's text from the start, to spare the copies of a
// growing text: a kilobyte for the settings and half one per client or slot.
constexpr std::size_t TextReserve = 1024;
constexpr std::size_t TextReservePerRecord = 512;

std::optional<std::string> AnonymizeIpv4(const in_addr& address) {
    unsigned char bytes[4];
    std::memcpy(bytes, &address.s_addr, 4); // network order: the first byte first
    return fmt::format("{}.{}.{}{}", bytes[0], bytes[1], bytes[2], SessionInfo::AnonymizedEnding);
}

} // namespace

SessionClient* SessionInfo::ClientWithIndex(int32_t index) {
    return FirstClientWhere(std::span(Clients), [&](const SessionClient& c) { return c.Index == index; });
}

const SessionClient* SessionInfo::ClientWithIndex(int32_t index) const {
    return FirstClientWhere(std::span(Clients), [&](const SessionClient& c) { return c.Index == index; });
}

SessionClient* SessionInfo::FindClient(std::optional<std::string_view> slotKey) {
    // Two empty optionals compare equal, which is how a none key matches a client without a slot.
    // An empty string is a value, not none, and doesn't match such a client.
    return FirstClientWhere(std::span(Clients), [&](const SessionClient& c) { return c.Slot == slotKey; });
}

const SessionClient* SessionInfo::FindClient(std::optional<std::string_view> slotKey) const {
    return FirstClientWhere(std::span(Clients), [&](const SessionClient& c) { return c.Slot == slotKey; });
}

const SessionSlot* SessionInfo::MatchOpenSlot() const {
    // Slots are tried in insertion order, so the same setup gives the same seat each time. Closed
    // is tested first, which spares the scan of the clients for seats that can't be taken.
    for (const auto& [key, slot] : Slots)
        if (!slot.Closed && FindClient(key) == nullptr) return &slot;
    return nullptr;
}

const SessionSlot* SessionInfo::MatchOpenBotSlot() const {
    for (const auto& [key, slot] : Slots)
        if (!slot.Closed && slot.AllowsBots && FindClient(key) == nullptr) return &slot;
    return nullptr;
}

// The pointers lead into Clients, so the result must be used before that vector changes.
std::vector<const SessionClient*> SessionInfo::NonBotClients() const {
    std::vector<const SessionClient*> result;
    for (const SessionClient& client : Clients)
        if (!client.IsBot()) result.push_back(&client);
    return result;
}

std::vector<const SessionClient*> SessionInfo::NonBotPlayers() const {
    std::vector<const SessionClient*> result;
    for (const SessionClient& client : Clients)
        if (!client.IsBot() && !client.IsObserver()) result.push_back(&client);
    return result;
}

std::string SessionInfo::Serialize() const {
    // A host writes its lobby on every change, so the text is written line
    // by line rather than through entries built first; it is the same text.
    // Every entry has a line of its own, so the text ends with one line feed.
    std::string text;
    // Two clients and four slots reserve 1024 + 512 * 6 = 4096 bytes. This is only an estimate; a
    // longer text still grows as needed.
    text.reserve(TextReserve + TextReservePerRecord * (Clients.size() + Slots.Count()));
    AppendTextLine(text, 0, IntegerSetWord, TypedObjectSaver::FormatValueAsText(IntegerSet));
    // Clients and slots are written in their stored order, which reading restores because it
    // appends them as they come.
    for (const SessionClient& client : Clients) client.AppendText(text);
    for (const auto& [key, slot] : Slots) slot.AppendText(text);
    GlobalSettings.AppendText(text);
    return text;
}

SessionInfo SessionInfo::Deserialize(std::string_view data, std::string_view sourceName) {
    SessionInfo info;
    for (const TextEntry& entry : ParseTextString(data, SharedText(sourceName), true)) {
        if (!entry.Key()) continue;
        std::string_view key = entry.Key().View();
        // Without an '@' find returns npos and substr keeps the whole key, so "GlobalSettings"
        // stays as it is while "Slot@A" gives "Slot".
        std::string_view word = key.substr(0, key.find('@'));
        if (word == SessionClient::EntryWord) {
            info.Clients.push_back(SessionClient::Deserialize(entry.Node()));
        } else if (word == SessionGlobalSettings::EntryWord) {
            // Assigned rather than merged: if the text holds several settings entries, the last
            // one counts. The same goes for the integer set.
            info.GlobalSettings = SessionGlobalSettings::Deserialize(entry.Node());
        } else if (word == SessionSlot::EntryWord) {
            SessionSlot slot = SessionSlot::Deserialize(entry.Node());
            // Checked before adding, so that a repeated key is reported with the offending entry.
            if (info.Slots.Contains(slot.Key))
                throw ContentError(fmt::format("The game setup {} has a second slot with the key '{}' ({}).",
                                               sourceName, slot.Key, entry.ToString()));
            // The key is copied out first, because the slot that owns it is moved from in the same
            // call.
            std::string slotKey = slot.Key;
            info.Slots.Add(std::move(slotKey), std::move(slot));
        } else if (word == IntegerSetWord) {
            const SharedText& value = entry.Node().Value();
            // An entry without a value is passed on as nullopt, which keeps it distinct from one
            // with an empty text.
            info.IntegerSet = TypedObjectLoader::ParseFieldValueAs<std::set<int32_t>>(
                IntegerSetWord, value ? std::optional<std::string_view>(value.View()) : std::nullopt);
        }
    }
    return info;
}

std::optional<std::string> SessionInfo::AnonymizeAddress(const sockaddr& address) {
    // The family has to be checked before the copy, since only AF_INET addresses have the
    // sockaddr_in layout.
    if (address.sa_family != AF_INET) return std::nullopt;
    sockaddr_in ipv4;
    std::memcpy(&ipv4, &address, sizeof ipv4);
    return AnonymizeIpv4(ipv4.sin_addr);
}

std::optional<std::string> SessionInfo::AnonymizeAddress(std::string_view address) {
    in_addr ipv4;
    if (inet_pton(AF_INET, std::string(address).c_str(), &ipv4) != 1) return std::nullopt;
    return AnonymizeIpv4(ipv4);
}

} // namespace Veltor
