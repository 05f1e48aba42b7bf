#pragma once

// The category list panel's entries and the small stateless selectors its
// grouping runs with. An entry belongs to a category and carries an
// ordering number and description items; the panel shows the categories in
// their order, a header row each (never selected, a click does nothing),
// and under it the category's entries by their ordering number. An entry's
// name is the localised name key of its first primary description.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

struct CategoryListDescription {
    bool Primary = false;
    std::string NameKey;
};

// A description item that carries a number (a rank, a cost).
struct CategoryListNumberItem {
    int32_t Number = 0;
};

struct CategoryListEntry {
    // Categories compare and order by their text.
    std::string Category;
    int32_t Order = 0;
    std::vector<CategoryListDescription> Descriptions;
};

class CategoryListSelectors {
public:
    CategoryListSelectors() = delete;

    using EntryTable = std::vector<std::pair<std::string, CategoryListEntry>>;
    using KeyedEntry = std::pair<std::string, CategoryListEntry>;

    static const std::string& EntryCategory(const std::string& key, const CategoryListEntry& entry);
    static const std::string& CategoryIdentity(const std::string& category) { return category; }
    static int32_t EntryOrder(const std::string& key, const CategoryListEntry& entry);
    static const KeyedEntry& EntryIdentity(const KeyedEntry& entry) { return entry; }
    static bool HeaderNeverSelected() { return false; }
    static void HeaderClick() {}
    static bool PrimaryFlag(const CategoryListDescription& item) { return item.Primary; }
    static int32_t ItemNumber(const CategoryListNumberItem& item) { return item.Number; }
    // Neither '~' nor '!' anywhere in the text.
    static bool PlainNameTest(std::string_view text);

    // The categories of the table, each once, in their order.
    static std::vector<std::string> Categories(const EntryTable& entries);
    // The entries of one category by their ordering number (equal numbers
    // keep the table's order).
    static std::vector<KeyedEntry> EntriesOf(const EntryTable& entries, const std::string& category);
    // The first primary description, or none.
    static const CategoryListDescription* PrimaryDescription(const CategoryListEntry& entry);
    // The localised name key of the first primary description; the given
    // text when there is none or its key is empty.
    static std::string DisplayName(const CategoryListEntry& entry, const std::string& fallback);
};

} // namespace Veltor::Common
