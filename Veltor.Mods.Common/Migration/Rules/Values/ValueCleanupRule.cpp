/*
 * Sorts the image-like entries of an entity rule into three cases: delete, rewrite or leave alone.
 * The entries come from ValueTextSubstitutionRule::EntriesOfKeys and the rewriting from its
 * ReplaceAll, so both rules cover the same keys. Rewrites happen during the walk, deletions after
 * it.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/ValueCleanupRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/Values/ValueTextSubstitutionRule.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Veltor::Common {

std::string ValueCleanupRule::Name() const { return "Placeholder images removed"; }
std::string ValueCleanupRule::Description() const {
    return "Removes placeholder and unset images and names the default image inside longer values.";
}

Generator<std::string> ValueCleanupRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // Deleting inside the loop could disturb entries that EntriesOfKeys has already pointed to, so
    // they are noted here first.
    std::vector<const MutableTextEntry*> removed;
    for (MutableTextEntry* entry : ValueTextSubstitutionRule::EntriesOfKeys(node)) {
        // An entry without a value has nothing to clean.
        if (!entry->Node.Value) continue;
        // The whole value is compared before its parts: "unset" is removed, while "unset-big"
        // becomes "default-big". A value such as "placeholder-unset" takes the earlier branch and
        // ends as "default-unset".
        const std::string_view value = entry->Node.Value.View();
        if (value == FirstObsolete || value == SecondObsolete)
            removed.push_back(entry);
        else if (value.find(FirstObsolete) != std::string_view::npos)
            MigrationNodeOps::SetValueText(
                *entry, SharedText(ValueTextSubstitutionRule::ReplaceAll(value, FirstObsolete, Replacement)));
        else if (value.find(SecondObsolete) != std::string_view::npos)
            MigrationNodeOps::SetValueText(
                *entry, SharedText(ValueTextSubstitutionRule::ReplaceAll(value, SecondObsolete, Replacement)));
    }
    // Removed from the back, so the entries still to remove stay where the
    // collection found them.
    std::stable_sort(removed.begin(), removed.end(), std::greater<>());
    for (const MutableTextEntry* entry : removed) MigrationNodeOps::DeleteChild(node, entry);
    co_return;
}

const TypeInfo& ValueCleanupRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ValueCleanupRule>("ValueCleanupRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
