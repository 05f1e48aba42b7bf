#pragma once

// The lobby's throttle of client status records: the newest record of each
// client waits here until it may be sent. A client's first record is due at
// once; later ones at most once per resend interval, and only the newest
// change of an interval survives. A change that goes back to what was last
// sent leaves nothing to send. No lock of its own: the lobby lock or the
// host thread guards it.

#include "Veltor.Game/Services/ProgressRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Veltor::Common {

struct ClientRecordEntry {
    // The record last handed out for sending, and when.
    std::optional<ProgressRecord> LastSent;
    // A newer record not handed out yet.
    std::optional<ProgressRecord> Pending;
    int64_t SentAt = 0;
};

class ClientRecordTable {
public:
    // ArgumentOutOfRangeError for an interval below 1 ms.
    explicit ClientRecordTable(int64_t resendInterval);

    int64_t ResendInterval() const noexcept { return resendInterval_; }

    // ArgumentOutOfRangeError for a negative client index.
    void Update(const ProgressRecord& record);
    // The records due at that time, in ascending client index; each counts
    // as sent from then on.
    std::vector<ProgressRecord> CollectDue(int64_t now);
    void Remove(int32_t clientIndex);
    // Drops every client not among the indices.
    void RetainOnly(std::span<const int32_t> clientIndices);
    void Clear() noexcept { entries_.clear(); }

    // The entry of a client; null when it has none.
    const ClientRecordEntry* Find(int32_t clientIndex) const;
    std::size_t Count() const noexcept { return entries_.size(); }

private:
    std::map<int32_t, ClientRecordEntry> entries_;
    int64_t resendInterval_;
};

} // namespace Veltor::Common
