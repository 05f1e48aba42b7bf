#pragma once

// The small selections and tests the replay metadata writer builds its
// listing of the match's clients from: a summary per client, the entries
// that carry a payload, and the two flags of a summary.

#include "Veltor.Game/Hosting/ClientSummary.h"

namespace Veltor {

class SessionClient;

struct ReplayMetadataCallbacks {
    static ClientSummary SummaryOf(const SessionClient& client);

    // Entries are pairs of a key and a payload that may be none.
    template <class Entry>
    static const auto& Payload(const Entry& entry) noexcept {
        return entry.second;
    }
    template <class Entry>
    static bool LacksPayload(const Entry& entry) noexcept {
        return !entry.second;
    }

    // Whether the client is linked to a slot.
    static bool HasLinkedObject(const SessionClient& client) noexcept;
    // A playing human: neither an observer nor a bot.
    static bool NeitherFlag(const ClientSummary& summary) noexcept { return !summary.IsObserver && !summary.IsBot; }
    static bool FirstFlag(const ClientSummary& summary) noexcept { return summary.IsObserver; }
    static bool SecondFlag(const ClientSummary& summary) noexcept { return summary.IsBot; }
};

} // namespace Veltor
