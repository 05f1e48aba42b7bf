/*
 * Walks the marked fields of every descriptor's configurations, works out which rule table each
 * marker means, and reports the names that table lacks. The table is settled per configuration
 * object, since the marker may point at a sibling field whose text differs from one object to the
 * next.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/TableReferenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedRuleTable.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The table a marked field's names belong to; empty when none is named.
std::string ReferencedTableName(const Object& configuration, const TableReferenceMarker& marker) {
    // A table field takes precedence: the marker's fixed TableName is used only when no field is
    // named.
    if (marker.TableFieldName.empty()) return marker.TableName;
    // A marker naming a field the class does not have is a mistake in the class, not in the
    // content, so it raises instead of being reported. Nothing in Check catches it, so the
    // remaining descriptors go unchecked.
    const FieldInfo* tableField = configuration.Type().FindField(marker.TableFieldName);
    if (tableField == nullptr)
        throw InvalidOperationError(fmt::format("{} has no table field '{}' for its field '{}'.",
                                                configuration.Type().Name(), marker.TableFieldName, marker.Field));
    return tableField->Get<std::string>(configuration);
}

} // namespace

void TableReferenceCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [key, descriptor] : rules.Descriptors())
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            for (const auto& [field, marker] : MarkedFields<TableReferenceMarker>(configuration->Type())) {
                // Settled before the names are read, so a missing table field raises even if the
                // marked field holds no names.
                const std::string table = ReferencedTableName(*configuration, *marker);
                // Lower case serves the lookup only; the message keeps the spelling as written, so
                // "Weapons" is searched as "weapons" but reported as 'Weapons'.
                const std::string lowerTable = AsciiLowerCase(table);
                // With an empty table the lookup is short-circuited and each name is reported
                // against "(none named)".
                for (const std::string& name : FieldReferenceValues(*configuration, *field, 0))
                    if (table.empty() || !NamedRuleTableContains(rules, lowerTable, name))
                        onError(fmt::format("The table {} has no entry '{}', which {} on {} refers to.",
                                            table.empty() ? std::string("(none named)") : "'" + table + "'", name,
                                            configuration->Type().Name(), descriptor->Name()));
            }
}

const TypeInfo& TableReferenceCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TableReferenceCheck>("TableReferenceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
