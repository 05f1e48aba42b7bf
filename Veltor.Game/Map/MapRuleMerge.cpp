/*
 * Merges a map's rules with the content's and locates two special definitions in the result.
 * MergeMapRules gathers content lists, then the map's rule files, then its inline rules,
 * converting each list before the merge. The merge therefore sees only converted entries, and the
 * definitions are searched for last, in the merged list.
 */
#include "Veltor.Game/Map/MapRuleMerge.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

// Keeps order and length, one result per entry. An empty conversion copies the entries unchanged.
std::vector<TextEntry> ConvertRuleList(std::span<const TextEntry> rules, const RuleEntryConversion& convert) {
    std::vector<TextEntry> converted;
    converted.reserve(rules.size());
    for (const TextEntry& entry : rules) converted.push_back(convert ? convert(entry) : entry);
    return converted;
}

// Compares the whole key, ignoring ASCII case only.
bool IsFirstNamedDefinition(const TextEntry& entry) noexcept {
    return AsciiEqualsIgnoringCase(entry.Key().View(), FirstNamedDefinitionKey);
}

bool IsSecondNamedDefinition(const TextEntry& entry) noexcept {
    return AsciiEqualsIgnoringCase(entry.Key().View(), SecondNamedDefinitionKey);
}

std::vector<TextEntry> LoadMapRuleFile(const ContentPackage& source, std::string_view fileName, StringPool& pool,
                                       const RuleEntryConversion& convert) {
    std::unique_ptr<Stream> stream = source.GetStream(fileName);
    // A missing file stops the whole merge with an error instead of being skipped.
    if (!stream) throw FileNotFoundError(fmt::format("The map {} has no rule file {}.", source.Name(), fileName));
    return ConvertRuleList(ParseTextStream(*stream, SharedText(fileName), true, &pool), convert);
}

MergedMapRules MergeMapRules(std::span<const std::vector<TextEntry>> contentRules, const ContentPackage& source,
                             std::span<const std::string> ruleFiles, const TextNode* inlineRules, StringPool& pool,
                             const RuleEntryConversion& convert) {
    std::vector<std::vector<TextEntry>> lists;
    for (const auto& rules : contentRules) lists.push_back(ConvertRuleList(rules, convert));
    for (const std::string& file : ruleFiles) lists.push_back(LoadMapRuleFile(source, file, pool, convert));
    if (inlineRules != nullptr && !inlineRules->Children().empty())
        lists.push_back(ConvertRuleList(inlineRules->Children(), convert));

    std::vector<const std::vector<TextEntry>*> sources;
    // Needs the finished lists: adding another afterwards could move them and invalidate these
    // pointers.
    for (const auto& list : lists) sources.push_back(&list);
    MergedMapRules merged;
    merged.Entries = MergeTextNodeLists(std::span<const std::vector<TextEntry>* const>(sources));
    auto first = std::find_if(merged.Entries.begin(), merged.Entries.end(), &IsFirstNamedDefinition);
    auto second = std::find_if(merged.Entries.begin(), merged.Entries.end(), &IsSecondNamedDefinition);
    // Stored as an index into Entries, so a match on the third entry gives 2. Only the first match
    // counts, and with none the field keeps its initial value. Inserting or removing earlier
    // entries afterwards makes the index stale.
    if (first != merged.Entries.end()) merged.FirstDefinition = first - merged.Entries.begin();
    if (second != merged.Entries.end()) merged.SecondDefinition = second - merged.Entries.begin();
    return merged;
}

} // namespace Veltor
