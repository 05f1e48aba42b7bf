#pragma once

// Bound entries gathered into one set, ordered by category and then by
// name, and handed out exactly once: TakeEntries gives the caller the
// entries (and their streams to close), Dispose closes whatever was not
// taken.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"

#include "Veltor.Game/Support/Disposable.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

class BoundEntrySet : public Disposable {
public:
    using EntryList = std::vector<std::shared_ptr<BoundEntry>>;

    // ArgumentError naming "entries", each with its own message, for an
    // absent list, then walking it: an absent element, an element listed
    // earlier (the same object), an element whose entry name an earlier
    // one has.
    static std::shared_ptr<BoundEntrySet> Create(const std::optional<EntryList>& entries);

    ~BoundEntrySet() override;
    BoundEntrySet(const BoundEntrySet&) = delete;
    BoundEntrySet& operator=(const BoundEntrySet&) = delete;

    // The entries still held; empty once taken or disposed.
    EntryList Entries() const;
    // InvalidOperationError when the entries were taken or disposed already.
    EntryList TakeEntries();
    // Disposes the entries unless they were taken (the taker owns them).
    void Dispose() override;

private:
    explicit BoundEntrySet(EntryList entries) : entries_(std::move(entries)) {}

    mutable std::mutex mutex_;
    EntryList entries_;
    bool taken_ = false;
};

} // namespace Veltor::Yarv2
