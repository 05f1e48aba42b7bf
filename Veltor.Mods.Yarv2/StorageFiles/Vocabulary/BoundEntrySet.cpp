#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntrySet.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ReferenceIdentityComparer.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>

namespace Veltor::Yarv2 {

std::shared_ptr<BoundEntrySet> BoundEntrySet::Create(const std::optional<EntryList>& entries) {
    if (!entries) throw ArgumentError("The list of bound entries is absent.", "entries");
    std::unordered_set<std::shared_ptr<BoundEntry>, ReferenceIdentityComparer, ReferenceIdentityComparer> seen;
    std::set<std::string, std::less<>> names;
    for (const auto& entry : *entries) {
        if (!entry) throw ArgumentError("The list of bound entries holds an absent entry.", "entries");
        if (!seen.insert(entry).second)
            throw ArgumentError("The list of bound entries holds the same bound entry twice.", "entries");
        if (!names.insert(entry->Entry().Name()).second)
            throw ArgumentError("The list of bound entries binds one entry name twice.", "entries");
    }
    EntryList ordered = *entries;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& left, const auto& right) {
        const StoredEntry& a = left->Entry();
        const StoredEntry& b = right->Entry();
        if (a.Category() != b.Category()) return a.Category() < b.Category();
        return a.Name() < b.Name();
    });
    return std::shared_ptr<BoundEntrySet>(new BoundEntrySet(std::move(ordered)));
}

BoundEntrySet::~BoundEntrySet() { Dispose(); }

BoundEntrySet::EntryList BoundEntrySet::Entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
}

BoundEntrySet::EntryList BoundEntrySet::TakeEntries() {
    const std::lock_guard lock(mutex_);
    if (taken_) throw InvalidOperationError("The bound entries were already taken or disposed.");
    taken_ = true;
    return std::exchange(entries_, {});
}

void BoundEntrySet::Dispose() {
    EntryList entries;
    {
        const std::lock_guard lock(mutex_);
        entries = std::exchange(entries_, {});
        taken_ = true;
    }
    // Outside the lock: closing a stream may take its time.
    for (const auto& entry : entries) entry->Dispose();
}

} // namespace Veltor::Yarv2
