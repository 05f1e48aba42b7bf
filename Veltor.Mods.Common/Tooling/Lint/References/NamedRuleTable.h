#pragma once

// The rule set's tables that configurations name by text, under their
// section names in lower case: "table a", "table b1", "table b2" and
// "table c"; their entries are keyed by the lower-case entry keys. The entry
// sets that configurations name are the raw entries: an entry set is a raw
// entry (by lower-case key), its entries are the keys of its children.

#include <string>
#include <string_view>

namespace Veltor {
class RuleSet;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {

// Whether the table of that lower-case name exists and holds the entry;
// false for an unknown table.
bool NamedRuleTableContains(const RuleSet& rules, std::string_view lowerTableName, const std::string& entry);

// The entry set of that lower-case name; KeyNotFoundError naming the set
// when there is none.
const TextEntry& EntrySetOf(const RuleSet& rules, const std::string& lowerSetName);
// Whether an entry set holds an entry of exactly that name.
bool EntrySetContains(const TextEntry& set, std::string_view entry);

} // namespace Veltor::Common
