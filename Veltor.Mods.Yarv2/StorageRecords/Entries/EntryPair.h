#pragma once

// An entry with its companion progress record, checked to agree: the maps
// and batches of the entry are what the progress record counts and says.
// EntryPairA holds a ValidatedEntryRecord, EntryPairB an EntryRecordB.

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class EntryRecord;

template <typename Entry>
class EntryPair {
public:
    // ArgumentNullError for an absent entry or companion, then the pair check.
    static std::shared_ptr<const EntryPair> Create(std::shared_ptr<const Entry> entry,
                                                   std::shared_ptr<const EntryRecord> companion);

    const std::shared_ptr<const Entry>& GetEntry() const noexcept { return entry_; }
    const std::shared_ptr<const EntryRecord>& Companion() const noexcept { return companion_; }

    bool operator==(const EntryPair& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryPair(std::shared_ptr<const Entry> entry, std::shared_ptr<const EntryRecord> companion)
        : entry_(std::move(entry)), companion_(std::move(companion)) {}

    std::shared_ptr<const Entry> entry_;
    std::shared_ptr<const EntryRecord> companion_;
};

using EntryPairA = EntryPair<ValidatedEntryRecord>;
using EntryPairB = EntryPair<EntryRecordB>;

extern template class EntryPair<ValidatedEntryRecord>;
extern template class EntryPair<EntryRecordB>;

} // namespace Veltor::Yarv2
