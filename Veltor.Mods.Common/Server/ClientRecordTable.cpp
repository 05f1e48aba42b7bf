/*
 * Update files a changed record as a client's pending one, and CollectDue later moves it to the
 * sent slot and hands out a copy. The sent slot then serves as the baseline for the next Update
 * and the next due time. RetainOnly and Remove forget that baseline too, so a client that returns
 * starts afresh.
 */
#include "Veltor.Mods.Common/Server/ClientRecordTable.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {

ClientRecordTable::ClientRecordTable(int64_t resendInterval) : resendInterval_(resendInterval) {
    if (resendInterval < 1)
        throw ArgumentOutOfRangeError("resendInterval",
                                      fmt::format("A resend interval of {} ms is below 1 ms.", resendInterval));
}

void ClientRecordTable::Update(const ProgressRecord& record) {
    if (record.ClientIndex < 0)
        throw ArgumentOutOfRangeError("record", fmt::format("A status record names client {}.", record.ClientIndex));
    ClientRecordEntry& entry = entries_[record.ClientIndex];
    // A repeat of the waiting record changes nothing.
    if (entry.Pending && entry.Pending->SameAs(record)) return;
    if (entry.LastSent && entry.LastSent->SameAs(record)) {
        // The client went back to what was sent last.
        entry.Pending.reset();
        return;
    }
    entry.Pending = record;
}

std::vector<ProgressRecord> ClientRecordTable::CollectDue(int64_t now) {
    std::vector<ProgressRecord> due;
    for (auto& [index, entry] : entries_) {
        if (!entry.Pending) continue;
        // With an interval of 500 ms and a send at 1000, a record is held at 1499 and due at 1500.
        if (entry.LastSent && now - entry.SentAt < resendInterval_) continue;
        entry.LastSent = std::move(entry.Pending);
        // A moved-from optional still counts as filled, so without the reset the entry would come
        // up again.
        entry.Pending.reset();
        entry.SentAt = now;
        due.push_back(*entry.LastSent);
    }
    return due;
}

void ClientRecordTable::Remove(int32_t clientIndex) { entries_.erase(clientIndex); }

void ClientRecordTable::RetainOnly(std::span<const int32_t> clientIndices) {
    // Erasing inside the loop would invalidate its iterator, so the indices are gathered first.
    std::vector<int32_t> gone;
    for (const auto& [index, entry] : entries_)
        if (std::find(clientIndices.begin(), clientIndices.end(), index) == clientIndices.end()) gone.push_back(index);
    for (int32_t index : gone) entries_.erase(index);
}

const ClientRecordEntry* ClientRecordTable::Find(int32_t clientIndex) const {
    const auto found = entries_.find(clientIndex);
    return found != entries_.end() ? &found->second : nullptr;
}

} // namespace Veltor::Common
