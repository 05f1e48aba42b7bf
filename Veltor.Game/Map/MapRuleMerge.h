#pragma once

// The rule definitions of one map: the content's rule lists, the rule files
// the map names and the map's own inline rules, each entry converted by the
// rules loading, merged in that order. Two definitions are then found by
// name (any letter case).

#include "Veltor.Game/DataTree/TextEntry.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentPackage;
class StringPool;
class TextNode;

using RuleEntryConversion = std::function<TextEntry(const TextEntry&)>;

inline constexpr std::string_view FirstNamedDefinitionKey = "World";
inline constexpr std::string_view SecondNamedDefinitionKey = "Player";

std::vector<TextEntry> ConvertRuleList(std::span<const TextEntry> rules, const RuleEntryConversion& convert);
bool IsFirstNamedDefinition(const TextEntry& entry) noexcept;
bool IsSecondNamedDefinition(const TextEntry& entry) noexcept;

// The converted entries of a rule file of the map's package. FileNotFoundError
// when the package has no such file; the parser's errors pass through.
std::vector<TextEntry> LoadMapRuleFile(const ContentPackage& source, std::string_view fileName, StringPool& pool,
                                       const RuleEntryConversion& convert);

struct MergedMapRules {
    std::vector<TextEntry> Entries;
    // Indexes into Entries, or -1.
    std::ptrdiff_t FirstDefinition = -1;
    std::ptrdiff_t SecondDefinition = -1;
};

// ruleFiles are the files the map's rules definition names, inlineRules
// the definition itself (its children are the inline rules), or null.
MergedMapRules MergeMapRules(std::span<const std::vector<TextEntry>> contentRules, const ContentPackage& source,
                             std::span<const std::string> ruleFiles, const TextNode* inlineRules, StringPool& pool,
                             const RuleEntryConversion& convert);

} // namespace Veltor
