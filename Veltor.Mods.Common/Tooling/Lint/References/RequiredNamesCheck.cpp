/*
 * Walks the descriptors and compares the prerequisites of each one's first ProducibleConfig with
 * the names the rule set's providers return. Check strips the marks from a copy of the
 * prerequisite and passes it to IsProvided, which scans until the first match. A standard
 * exception becomes a report for the descriptor in hand: its remaining prerequisites are dropped,
 * and the walk goes on with the next descriptor.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/RequiredNamesCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/NameProviderConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The search resumes at the place just erased, because the following character has moved there:
// "a!!b" becomes "a!b", then "ab". The part must not be empty, or the loop would not end.
void EraseEvery(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Asks every provider of the rule set anew.
bool IsProvided(const RuleSet& rules, const std::string& name) {
    for (const auto& [key, descriptor] : rules.Descriptors())
        for (const NameProviderConfig* provider : descriptor->ConfigsOfType<NameProviderConfig>()) {
            const std::vector<std::string> names = provider->ProvidedNames(*descriptor);
            if (std::find(names.begin(), names.end(), name) != names.end()) return true;
        }
    return false;
}

} // namespace

void RequiredNamesCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        try {
            const std::vector<ProducibleConfig*>& choices = descriptor->ConfigsOfType<ProducibleConfig>();
            if (choices.empty()) continue;
            for (const std::string& required : choices.front()->Prerequisites) {
                // Tested on the name as written, since the prefix itself holds a mark that the
                // erasing below would remove.
                if (required.starts_with(ExemptionPrefix)) continue;
                // A copy is stripped so that the report can show the original: "~!radar" is looked
                // up as "radar" but reported as "~!radar".
                std::string plain = required;
                EraseEvery(plain, FirstMark);
                EraseEvery(plain, SecondMark);
                if (!IsProvided(rules, plain))
                    onError(fmt::format("{} requires '{}', which no descriptor provides.", name, required));
            }
        } catch (const std::exception& error) {
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& RequiredNamesCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RequiredNamesCheck>("RequiredNamesCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
