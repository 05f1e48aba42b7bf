/*
 * Collects the definition names from the world descriptor, reports the repeated ones, then tests
 * the marked fields of each descriptor against the collected set. The set must be filled before
 * the second walk, because CheckReference only looks names up in it. Rules without a world
 * descriptor leave it empty, so each reference is then an error.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedDefinitionReferenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/NamedDefinitionReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedDefinitionConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

void NamedDefinitionReferenceCheck::CheckReference(const EntityDescriptor& descriptor, const Report& onError,
                                                   const std::set<std::string>& known, const std::string& name) {
    if (!known.contains(name))
        onError(
            fmt::format("{} refers to the definition '{}', which the world does not define.", descriptor.Name(), name));
}

void NamedDefinitionReferenceCheck::Check(const Report& onError, const RuleSet& rules) {
    std::vector<std::string> names;
    if (const EntityDescriptor* world = rules.Descriptors().TryGetValue("world"))
        for (const NamedDefinitionConfig* definition : world->ConfigsOfType<NamedDefinitionConfig>())
            names.push_back(definition->Name());

    // Each repeated name once, in the order of its first appearance.
    std::set<std::string> known;
    // An insert yields false when the name is already present. For a, b, a, a the first two enter
    // the known set, the third fails there and enters the reported set, giving the one error, and
    // the fourth fails in both.
    std::set<std::string> reported;
    for (const std::string& name : names)
        if (!known.insert(name).second && reported.insert(name).second)
            onError(fmt::format("The definition '{}' is defined more than once.", name));

    // The world descriptor is walked here like the others. A name defined twice still counts as
    // known, while an unknown name is reported for each reference to it.
    for (const auto& [key, descriptor] : rules.Descriptors())
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            for (const auto& [field, marker] : MarkedFields<NamedDefinitionReferenceMarker>(configuration->Type()))
                for (const std::string& name : FieldReferenceValues(*configuration, *field, 0))
                    CheckReference(*descriptor, onError, known, name);
}

const TypeInfo& NamedDefinitionReferenceCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamedDefinitionReferenceCheck>("NamedDefinitionReferenceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
