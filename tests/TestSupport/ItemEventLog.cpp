/*
 * Turns the events of one collection into lines of text, in the order they arrive, so that a test
 * can compare a whole sequence with a list of strings.
 */
#include "TestSupport/ItemEventLog.h"

#include <gtest/gtest.h>

namespace Veltor::Testing {

namespace {
std::string Text(const std::any& item) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a long or a char pointer ends at the failure below.
    if (const int* i = std::any_cast<int>(&item)) return std::to_string(*i);
    if (const std::string* s = std::any_cast<std::string>(&item)) return *s;
    ADD_FAILURE() << "unexpected item type " << item.type().name();
    return "?";
}
} // namespace

// The handlers capture this, so the log must stay in place while the collection can still notify.
ItemEventLog::ItemEventLog(NotifyingItems& items) : items_(&items) {
    items.AddItemAdded([this](NotifyingItems& s, const std::any& item) { Write(s, "added " + Text(item)); });
    items.AddItemRemoved([this](NotifyingItems& s, const std::any& item) { Write(s, "removed " + Text(item)); });
    items.AddItemRemovedAt(
        [this](NotifyingItems& s, int32_t index) { Write(s, "removedAt " + std::to_string(index)); });
    items.AddItemReplaced([this](NotifyingItems& s, const std::any& oldItem, const std::any& newItem) {
        Write(s, "replaced " + Text(oldItem) + " " + Text(newItem));
    });
    items.AddRefreshed([this](NotifyingItems& s) { Write(s, "refreshed"); });
}

void ItemEventLog::Write(NotifyingItems& sender, std::string line) {
    // Compares addresses; on a mismatch the test fails but the line is still recorded.
    EXPECT_EQ(&sender, items_);
    Lines.push_back(std::move(line));
}

std::vector<std::string> ItemTexts(const std::vector<std::any>& items) {
    std::vector<std::string> texts;
    for (const std::any& item : items) texts.push_back(Text(item));
    return texts;
}

} // namespace Veltor::Testing
