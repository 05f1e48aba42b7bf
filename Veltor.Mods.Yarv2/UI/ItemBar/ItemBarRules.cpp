/*
 * Checks names against the catalogue and turns a stored list into a usable selection, with
 * Normalize building on FilterAllowed and keeping the input order.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarRules.h"

#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool ItemBarRules::IsFixed(std::string_view name, bool large) {
    if (!large) return false;
    for (std::string_view fixed : ItemBarCatalogue::FixedPair())
        if (fixed == name) return true;
    return false;
}

std::vector<std::string> ItemBarRules::FilterAllowed(const std::vector<std::string>& names, bool large) {
    const std::string_view migrated = ItemBarCatalogue::NameAt(ItemBarCatalogue::MigratedPosition);
    std::vector<std::string> allowed;
    for (const std::string& name : names) {
        if (!ItemBarCatalogue::IsKnown(name)) continue;
        // Each mode has its own ban: large mode drops the exclusions, small mode just the migrated
        // item.
        if (large ? ItemBarCatalogue::IsLargeModeExclusion(name) : name == migrated) continue;
        allowed.push_back(name);
    }
    return allowed;
}

std::vector<std::string> ItemBarRules::Normalize(const std::vector<std::string>& names, bool large, int32_t version) {
    std::vector<std::string> result;
    for (std::string& name : FilterAllowed(names, large))
        if (!Holds(result, name)) result.push_back(std::move(name));
    if (!large) return result;
    const std::string migrated(ItemBarCatalogue::NameAt(ItemBarCatalogue::MigratedPosition));
    // Version 3 and later are left alone, so a user who removed the item does not get it back. If
    // the anchor is absent the item goes last.
    if (version < 3 && !Holds(result, migrated)) {
        const std::string_view anchor = ItemBarCatalogue::NameAt(ItemBarCatalogue::MigrationAnchorPosition);
        auto at = std::find(result.begin(), result.end(), anchor);
        if (at == result.end())
            result.push_back(migrated);
        else
            result.insert(at + 1, migrated);
    }
    // Comes after the migration, so fixed items that were missing end up behind the migrated one.
    // Those already present keep the user's place.
    for (std::string_view fixed : ItemBarCatalogue::FixedPair())
        if (!Holds(result, fixed)) result.emplace_back(fixed);
    return result;
}

} // namespace Veltor::Yarv2
