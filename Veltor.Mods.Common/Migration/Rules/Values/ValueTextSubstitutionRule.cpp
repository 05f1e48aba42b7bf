/*
 * Runs each value under the four image-like keys through a fixed list of text replacements.
 * EntriesOfKeys and ReplaceAll are static and keep no state, so other rules can share them.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/ValueTextSubstitutionRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

std::string ValueTextSubstitutionRule::Name() const { return "Theatre names in images"; }
std::string ValueTextSubstitutionRule::Description() const {
    return "Renames the theatre names inside image, icon, palette and cursor values.";
}

std::vector<MutableTextEntry*> ValueTextSubstitutionRule::EntriesOfKeys(MutableTextEntry& node) {
    std::vector<MutableTextEntry*> entries;
    for (const std::string_view key : {FirstKey, SecondKey, ThirdKey, FourthKey})
        for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(key), true, true))
            entries.push_back(child);
    return entries;
}

std::string ValueTextSubstitutionRule::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text would match at the same position forever, since the scan advances by
    // its length.
    if (from.empty()) return std::string(text);
    std::string replaced;
    std::size_t at = 0;
    // The scan moves on in the source text and does not look at what it inserted, so a replacement
    // that contains the search text cannot loop. Text between matches is copied as it stands.
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
        replaced.append(text.substr(at, found - at)).append(to);
        at = found + from.size();
    }
    return replaced.append(text.substr(at));
}

Generator<std::string> ValueTextSubstitutionRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The order of the first two pairs matters: swapped, "arid" would stop at "desert". Matches
    // inside longer words count too, so "snowman" becomes "winterman".
    static constexpr std::pair<std::string_view, std::string_view> Substitutions[] = {
        {"arid", "desert"}, {"desert", "sand"}, {"snow", "winter"}, {"jungle", "tropic"}};
    for (MutableTextEntry* entry : EntriesOfKeys(node)) {
        // An entry without a value has nothing to rewrite.
        if (!entry->Node.Value) continue;
        // The value is read again for each pair, which is how one replacement sees the result of
        // the last.
        for (const auto& [from, to] : Substitutions)
            MigrationNodeOps::SetValueText(*entry, SharedText(ReplaceAll(entry->Node.Value.View(), from, to)));
    }
    co_return;
}

const TypeInfo& ValueTextSubstitutionRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ValueTextSubstitutionRule>("ValueTextSubstitutionRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
