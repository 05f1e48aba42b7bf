/*
 * Turns a flat entry table into the distinct categories and, per category, its entries by number,
 * and works out the name to show for an entry. Nothing is kept between calls: Categories and
 * EntriesOf return copies, so a caller asks for the categories first and then for the entries of
 * each one. PrimaryDescription returns a pointer into the entry it was given, which must outlive
 * the pointer's use.
 */
#include "Veltor.Mods.Common/UI/Browsers/CategoryListSelectors.h"

#include "Veltor.Game/DataTree/Localization.h"

#include <algorithm>

namespace Veltor::Common {

const std::string& CategoryListSelectors::EntryCategory(const std::string&, const CategoryListEntry& entry) {
    return entry.Category;
}

int32_t CategoryListSelectors::EntryOrder(const std::string&, const CategoryListEntry& entry) { return entry.Order; }

bool CategoryListSelectors::PlainNameTest(std::string_view text) {
    return text.find('~') == std::string_view::npos && text.find('!') == std::string_view::npos;
}

std::vector<std::string> CategoryListSelectors::Categories(const EntryTable& entries) {
    std::vector<std::string> categories;
    for (const auto& [key, entry] : entries) categories.push_back(CategoryIdentity(EntryCategory(key, entry)));
    // std::unique drops only neighbouring duplicates, so the sort has to come first: b, a, b
    // becomes a, b, b and then a, b.
    std::stable_sort(categories.begin(), categories.end());
    categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
    return categories;
}

std::vector<CategoryListSelectors::KeyedEntry> CategoryListSelectors::EntriesOf(const EntryTable& entries,
                                                                                const std::string& category) {
    std::vector<KeyedEntry> found;
    for (const KeyedEntry& keyed : entries)
        if (EntryCategory(keyed.first, keyed.second) == category) found.push_back(EntryIdentity(keyed));
    std::stable_sort(found.begin(), found.end(), [](const KeyedEntry& a, const KeyedEntry& b) {
        return EntryOrder(a.first, a.second) < EntryOrder(b.first, b.second);
    });
    return found;
}

const CategoryListDescription* CategoryListSelectors::PrimaryDescription(const CategoryListEntry& entry) {
    auto found = std::find_if(entry.Descriptions.begin(), entry.Descriptions.end(), &PrimaryFlag);
    return found != entry.Descriptions.end() ? &*found : nullptr;
}

std::string CategoryListSelectors::DisplayName(const CategoryListEntry& entry, const std::string& fallback) {
    const CategoryListDescription* primary = PrimaryDescription(entry);
    // A first primary description with an empty key gives the fallback even when a later primary
    // one has a key.
    if (primary == nullptr || primary->NameKey.empty()) return fallback;
    return LocalizeText(primary->NameKey);
}

} // namespace Veltor::Common
