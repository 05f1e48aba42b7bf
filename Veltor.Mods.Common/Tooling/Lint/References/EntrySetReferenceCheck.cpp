/*
 * Finds descriptors that name an entry missing from an entry set they also name. Check looks for
 * set names on each descriptor, and for each one CheckDescriptorEntries walks all configurations
 * of that same descriptor again to read the entry names. The set name and the entry names may
 * therefore sit on different configurations. A descriptor that names entries but no set is not
 * tested.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/EntrySetReferenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntryNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntrySetNameMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedRuleTable.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

namespace Veltor::Common {

void EntrySetReferenceCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [key, descriptor] : rules.Descriptors())
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            for (const auto& [field, marker] : MarkedFields<EntrySetNameMarker>(configuration->Type()))
                for (const std::string& setName : FieldReferenceValues(*configuration, *field, 0))
                    CheckDescriptorEntries(*descriptor, onError, rules, setName);
}

void EntrySetReferenceCheck::CheckDescriptorEntries(const EntityDescriptor& descriptor, const Report& onError,
                                                    const RuleSet& rules, const std::string& setName) {
    // The set is fetched before any entry is read, so an unknown set name raises even when the
    // descriptor names no entries.
    const TextEntry& set = EntrySetOf(rules, AsciiLowerCase(setName));
    // Each call covers one set: a descriptor with two sets and three entry names makes six tests,
    // and an entry missing from both sets gives two errors, told apart by the set name.
    for (const ComponentConfig* configuration : descriptor.ConfigsOfType<ComponentConfig>())
        for (const auto& [field, marker] : MarkedFields<EntryNameMarker>(configuration->Type()))
            for (const std::string& entry : FieldReferenceValues(*configuration, *field, 0))
                if (!EntrySetContains(set, entry))
                    onError(fmt::format("{} uses the entry set '{}', which has no entry '{}' that its {} names.",
                                        descriptor.Name(), setName, entry, configuration->Type().Name()));
}

const TypeInfo& EntrySetReferenceCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntrySetReferenceCheck>("EntrySetReferenceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
