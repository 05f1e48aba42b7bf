/*
 * Compares two name lists for each descriptor and reports the difference in each direction. Both
 * Run overloads end in CheckRules, the map one after turning the map's rules into a rule set.
 * CheckRules fills the lists through AddMarkedNames and compares them with NamesMissingFrom. The
 * lists start empty for each descriptor, so a name provided by one descriptor does not satisfy a
 * reference on another.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/NameBalanceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/ProvidedNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/ReferredNameMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/LintRulesOfMap.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Names in the order first met, each once.
void AddOnce(std::vector<std::string>& names, std::vector<std::string> more) {
    // The search runs on the list as it grows, so repeats inside the new names are dropped too:
    // {a} with {b, a, b} added becomes {a, b}. The new names arrive by value, so their strings can
    // be moved out.
    for (std::string& name : more)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

template <class M>
void AddMarkedNames(const Object& configuration, std::vector<std::string>& names) {
    // Fields are read before properties, which sets the order of names in the report. A name held
    // by both is kept once, at its field position.
    for (const auto& [field, marker] : MarkedFields<M>(configuration.Type()))
        AddOnce(names, FieldReferenceValues(configuration, *field, 0));
    for (const auto& [property, marker] : MarkedProperties<M>(configuration.Type()))
        AddOnce(names, PropertyReferenceValues(configuration, *property, 0));
}

std::string NamesMissingFrom(const std::vector<std::string>& names, const std::vector<std::string>& others) {
    // Names {a, b, c} against {b} give "a, c": the order of the first list is kept, and the
    // separator is added only once something stands before it.
    std::string missing;
    for (const std::string& name : names)
        if (std::find(others.begin(), others.end(), name) == others.end())
            missing += (missing.empty() ? "" : ", ") + name;
    return missing;
}

} // namespace

void NameBalanceCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&,
                           const RuleSet& rules) {
    CheckRules(onError, onWarning, rules);
}

void NameBalanceCheck::Run(const Report& onError, const Report& onWarning, std::string_view, const MapMetadata&,
                           const MapRules& rules) {
    CheckRules(onError, onWarning, LintRulesOfMap(rules));
}

void NameBalanceCheck::CheckRules(const Report& onError, const Report& onWarning, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        std::vector<std::string> referred;
        std::vector<std::string> provided;
        // Both lists must be complete before they are compared, since a name may be provided by a
        // later configuration than the one that refers to it.
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>()) {
            AddMarkedNames<ReferredNameMarker>(*configuration, referred);
            AddMarkedNames<ProvidedNameMarker>(*configuration, provided);
        }
        // The argument order decides the meaning: provided names missing from the referred ones
        // give the warning, and the swapped call below gives the error.
        const std::string unreferenced = NamesMissingFrom(provided, referred);
        if (!unreferenced.empty())
            onWarning(
                fmt::format("{} provides names that none of its configurations refers to: {}.", name, unreferenced));
        const std::string unprovided = NamesMissingFrom(referred, provided);
        if (!unprovided.empty())
            onError(fmt::format("{} refers to names that none of its configurations provides: {}.", name, unprovided));
    }
}

const TypeInfo& NameBalanceCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NameBalanceCheck>("NameBalanceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
