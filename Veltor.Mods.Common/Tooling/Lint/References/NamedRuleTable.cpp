/*
 * Finds rule tables and entry sets by the names that configurations give as text. No function here
 * changes case, so callers must lower table and set names first. EntrySetContains works on a set
 * already found, such as the one EntrySetOf returns.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedRuleTable.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

bool NamedRuleTableContains(const RuleSet& rules, std::string_view lowerTableName, const std::string& entry) {
    // Pointing at the shared pointer avoids a copy and keeps two cases apart: null here means an
    // unknown name, null behind it a table the rules lack. Both give false.
    const std::shared_ptr<const RuleSet::Table>* table = nullptr;
    if (lowerTableName == "table a")
        table = &rules.TableA();
    else if (lowerTableName == "table b1")
        table = &rules.TableB1();
    else if (lowerTableName == "table b2")
        table = &rules.TableB2();
    else if (lowerTableName == "table c")
        table = &rules.TableC();
    return table != nullptr && *table != nullptr && (*table)->Contains(entry);
}

const TextEntry& EntrySetOf(const RuleSet& rules, const std::string& lowerSetName) {
    const TextEntry* set = rules.RawEntries() != nullptr ? rules.RawEntries()->Find(lowerSetName) : nullptr;
    if (set == nullptr) throw KeyNotFoundError(fmt::format("There is no entry set '{}'.", lowerSetName));
    return *set;
}

bool EntrySetContains(const TextEntry& set, std::string_view entry) {
    for (const TextEntry& child : set.Node().Children())
        if (child.Key() && child.Key().View() == entry) return true;
    return false;
}

} // namespace Veltor::Common
