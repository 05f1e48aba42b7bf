/*
 * Keeps three views of the same uses: a sorted set of keys for quick lookup, a list of uses in
 * call order, and the variable names merged per key. AddUse updates them together, and the queries
 * only read them.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageUseReport.h"

#include <algorithm>

namespace Veltor::Common {

void MessageUseReport::AddUse(std::string key, std::string location, const std::vector<std::string>& variables) {
    usedKeys_.insert(key);
    if (!variables.empty()) {
        // Points at the list stored in the map, so the names appended below land in the report
        // itself.
        std::vector<std::string>* known = variables_.Find(key);
        if (known == nullptr) {
            variables_.Add(key, {});
            known = variables_.Find(key);
        }
        for (const std::string& variable : variables)
            if (std::find(known->begin(), known->end(), variable) == known->end()) known->push_back(variable);
    }
    // The key is moved only here, after the set and the map have taken their copies.
    uses_.push_back({std::move(key), std::move(location)});
}

// A key used only without variables also gives false, so ask IsUsed to tell it from an unused key.
bool MessageUseReport::TryGetVariables(std::string_view key, std::vector<std::string>& variables) const {
    const std::vector<std::string>* known = variables_.Find(std::string(key));
    if (known == nullptr) {
        variables.clear();
        return false;
    }
    variables = *known;
    return true;
}

std::vector<std::pair<std::string, std::vector<std::string>>> MessageUseReport::UsesByKey() const {
    OrderedMap<std::string, std::vector<std::string>> grouped;
    for (const Use& use : uses_) {
        std::vector<std::string>* locations = grouped.Find(use.Key);
        if (locations == nullptr) {
            grouped.Add(use.Key, {});
            locations = grouped.Find(use.Key);
        }
        // Repeated locations are kept, one for each use.
        locations->push_back(use.Location);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    result.reserve(grouped.Count());
    for (const auto& [key, locations] : grouped) result.emplace_back(key, locations);
    return result;
}

} // namespace Veltor::Common
