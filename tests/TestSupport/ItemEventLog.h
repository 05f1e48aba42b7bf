#pragma once

#include "Veltor.Game/Support/Collections/NotifyingItems.h"

#include <any>
#include <string>
#include <vector>

namespace Veltor::Testing {

// Subscribes to the five events of a notifying collection and writes each
// raise as a line: "added a", "removed a", "removedAt 2", "replaced a b",
// "refreshed". Items must hold an int or a std::string. Also checks that the
// sender is the observed collection.
class ItemEventLog {
public:
    explicit ItemEventLog(NotifyingItems& items);
    ItemEventLog(const ItemEventLog&) = delete;
    ItemEventLog& operator=(const ItemEventLog&) = delete;

    std::vector<std::string> Lines;

private:
    void Write(NotifyingItems& sender, std::string line);

    NotifyingItems* items_;
};

// The ints or strings of a list of type-erased items, as text.
std::vector<std::string> ItemTexts(const std::vector<std::any>& items);

} // namespace Veltor::Testing
