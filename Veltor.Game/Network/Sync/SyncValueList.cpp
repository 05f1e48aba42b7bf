/*
 * Keeps the texts in either the inline slots or the array, and checks each index in Slot, through
 * which both Get and Set go.
 */
#include "Veltor.Game/Network/Sync/SyncValueList.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

SyncValueList::SyncValueList(int32_t count) {
    // An empty array marks the inline form: a count of 4 leaves it empty, a count of 5 makes five
    // absent texts.
    if (count > InlineCapacity) array_.resize(static_cast<std::size_t>(count));
}

// Slot only returns a reference and writes nothing, so the cast does not modify a const list.
const SyncValueList::Text& SyncValueList::Get(int32_t i) const { return const_cast<SyncValueList*>(this)->Slot(i); }

void SyncValueList::Set(int32_t i, Text value) { Slot(i) = std::move(value); }

SyncValueList::Text& SyncValueList::Slot(int32_t i) {
    if (IsArrayForm()) {
        if (i < 0 || static_cast<std::size_t>(i) >= array_.size())
            throw IndexOutOfRangeError(
                fmt::format("Index {} is outside the {} member texts of the list.", i, array_.size()));
        return array_[static_cast<std::size_t>(i)];
    }
    if (i < 0 || i >= InlineCapacity)
        throw ArgumentOutOfRangeError(
            "i", fmt::format("Index {} is outside 0..{} of an inline member text list.", i, InlineCapacity - 1));
    return slots_[static_cast<std::size_t>(i)];
}

} // namespace Veltor
