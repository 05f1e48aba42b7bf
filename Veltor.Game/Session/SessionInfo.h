#pragma once

// The game setup of one match, before and while it runs: the participants
// (in the order they were added), the seats the map offers, the match-wide
// settings and a set of integers the lobby keeps. It travels and is stored
// as data-tree text; nothing here locks (the owner's thread uses it, and a
// setup crosses between threads only as text).

#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sockaddr;

namespace Veltor {

class SessionInfo {
public:
    // The key word of the integer set's entry in the setup text.
    static constexpr std::string_view IntegerSetWord = "IntegerSet";
    // What stands for the hidden last byte of an anonymised IPv4 address.
    static constexpr std::string_view AnonymizedEnding = ".*";

    std::vector<SessionClient> Clients;
    // By the slot's Key, in insertion order.
    OrderedMap<std::string, SessionSlot> Slots;
    std::set<int32_t> IntegerSet;
    SessionGlobalSettings GlobalSettings;

    // The first record with that index, or null. Pointers into Clients stay
    // valid until Clients changes.
    SessionClient* ClientWithIndex(int32_t index);
    const SessionClient* ClientWithIndex(int32_t index) const;
    // The first record in that slot (ordinal comparison); a none key finds
    // the first observer.
    SessionClient* FindClient(std::optional<std::string_view> slotKey);
    const SessionClient* FindClient(std::optional<std::string_view> slotKey) const;

    // The first slot that is not closed and has nobody in it (the second
    // also requires that bots may take it), or null.
    const SessionSlot* MatchOpenSlot() const;
    const SessionSlot* MatchOpenBotSlot() const;

    // The records that are not bots, in order.
    std::vector<const SessionClient*> NonBotClients() const;
    // The records that are not bots and have a slot, in order.
    std::vector<const SessionClient*> NonBotPlayers() const;

    // The setup as data-tree text: the integer set, each client, each slot,
    // then the global settings.
    std::string Serialize() const;
    // The reverse; sourceName names the text in parse errors. Entries with
    // another key word are skipped. Nothing partial is returned: any error
    // leaves. A repeated slot key is a ContentError; a network frame
    // interval below 1 a FormatError.
    static SessionInfo Deserialize(std::string_view data, std::string_view sourceName);

    // "a.b.c.*" for an IPv4 address, none for any other address family.
    static std::optional<std::string> AnonymizeAddress(const sockaddr& address);
    // The same for an address in numeric text form (none when the text is
    // no dotted-quad IPv4 address).
    static std::optional<std::string> AnonymizeAddress(std::string_view address);
};

} // namespace Veltor
