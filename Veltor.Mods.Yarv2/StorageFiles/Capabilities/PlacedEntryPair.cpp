/*
 * Ties an entry to its placement and data object once the two records agree, then recognises a
 * receipt for that same data object and entry.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/PlacedEntryPair.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/EntryFacts.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

PlacedEntryPair::PlacedEntryPair(std::shared_ptr<const ValidatedEntryRecord> entry,
                                 std::shared_ptr<const SizedEntryRecord> placement, ObjectRef data)
    : entry_(std::move(entry)), placement_(std::move(placement)), data_(std::move(data)) {
    // The checks read the members because the parameters have already been moved from; both
    // records must be present before RequireSameEntry dereferences them.
    if (!entry_) throw ArgumentNullError("entry", "An entry pair needs its entry.");
    if (!placement_) throw ArgumentNullError("placement", "An entry pair needs its placement.");
    RequireSameEntry(*entry_, *placement_, "placement");
    if (!data_) throw ArgumentNullError("data", "An entry pair needs its data.");
}

bool PlacedEntryPair::Matches(const SaveReceipt* receipt) const {
    // Data is compared by address, so an equal copy held in another object does not match.
    if (!receipt || receipt->Data.get() != data_.get() || !receipt->Entry) return false;
    const ValidatedEntryRecord& other = *receipt->Entry;
    return EntrySourceText(other) == EntrySourceText(*entry_) && EntryNumber(other) == EntryNumber(*entry_) &&
           EntryFirstPart(other) == EntryFirstPart(*entry_);
}

} // namespace Veltor::Yarv2
