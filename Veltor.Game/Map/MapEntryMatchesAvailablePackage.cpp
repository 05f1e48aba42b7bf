#include "Veltor.Game/Map/MapEntryMatchesAvailablePackage.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

bool MapEntryMatchesAvailablePackage::operator()(const MapEntry* entry) const {
    if (entry == nullptr) throw NullReferenceError("No map entry to match against a package.");
    if (entry->PackageName() != packageName_) return false;
    // The record is read through the entry's atomic reference: the cache's
    // loader thread publishes new records while this runs.
    return entry->Status() == MapEntryStatus::Available;
}

} // namespace Veltor
