#pragma once

// A stored entry, where it was placed and the data saved with it, checked
// to describe one entry; and the receipt a save hands back, which a pair
// matches when it carries that very data object and the same entry.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <memory>

namespace Veltor::Yarv2 {

class SizedEntryRecord;

struct SaveReceipt {
    std::shared_ptr<const ValidatedEntryRecord> Entry;
    ObjectRef Data;
};

class PlacedEntryPair {
public:
    // ArgumentNullError for a missing entry or placement; ArgumentError
    // when they differ in number or first part text; ArgumentNullError
    // without data.
    PlacedEntryPair(std::shared_ptr<const ValidatedEntryRecord> entry,
                    std::shared_ptr<const SizedEntryRecord> placement, ObjectRef data);

    // False without a receipt; the receipt's data must be this pair's data
    // object, and its entry must agree in source text, number and first
    // part text, tested in that order.
    bool Matches(const SaveReceipt* receipt) const;

    const std::shared_ptr<const ValidatedEntryRecord>& Entry() const noexcept { return entry_; }
    const std::shared_ptr<const SizedEntryRecord>& Placement() const noexcept { return placement_; }
    const ObjectRef& Data() const noexcept { return data_; }

private:
    std::shared_ptr<const ValidatedEntryRecord> entry_;
    std::shared_ptr<const SizedEntryRecord> placement_;
    ObjectRef data_;
};

} // namespace Veltor::Yarv2
