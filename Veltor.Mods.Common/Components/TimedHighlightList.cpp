/*
 * Keeps entries in the order they were added, apart from one current position that only Add
 * changes.
 */
#include "Veltor.Mods.Common/Components/TimedHighlightList.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <vector>

namespace Veltor::Common {

int32_t TimedHighlightList::Add(const std::function<bool()>& condition, Int3Position position, int32_t valueA,
                                int32_t valueB) {
    if (!condition) throw ArgumentNullError("condition");
    // Asked before the entry is stored: a condition that throws leaves no entry and uses up no id.
    if (condition()) current_ = position;
    // Ids are not reused: after adding 1 and 2 and removing 2, the next is 3.
    entries_.push_back(Entry{position, valueA, valueB, ++lastId_});
    return lastId_;
}

bool TimedHighlightList::Remove(int32_t id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.Id == id; }) > 0;
}

const TypeInfo& TimedHighlightList::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedHighlightList>("TimedHighlightList");
    return info;
}

} // namespace Veltor::Common
