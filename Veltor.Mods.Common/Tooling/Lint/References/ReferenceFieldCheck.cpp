/*
 * Checks that names held in marked fields exist: entity types among the descriptors, table entries
 * in Table C or Table B1. Check visits the configurations of each descriptor, and CheckConfig
 * sends each field to the test its markers call for. CheckEntityReferences and
 * CheckTableReferences then read the field's values and report each missing one separately.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceFieldCheck.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntityReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableB1ReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableCReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include <fmt/format.h>

namespace Veltor::Common {

void ReferenceFieldCheck::Check(const Report& onError, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors())
        for (const ComponentConfig* configuration : descriptor->ConfigsOfType<ComponentConfig>())
            CheckConfig(onError, *descriptor, *configuration, rules);
}

void ReferenceFieldCheck::CheckConfig(const Report& onError, const EntityDescriptor& descriptor,
                                      const ComponentConfig& configuration, const RuleSet& rules) {
    const TypeInfo& type = configuration.Type();
    // The three tests are independent, so a field carrying two kinds of marker is tested against
    // both targets. A field that is not public gets no marker from FieldMarkerOf and passes
    // through untested.
    for (const FieldInfo* field : type.AllFields()) {
        if (const auto* marker = FieldMarkerOf<EntityReferenceMarker>(type, *field))
            CheckEntityReferences(onError, descriptor, configuration, *field, rules.Descriptors(), *marker);
        // The table is passed as a plain pointer that the rule set still owns, and it may be null;
        // CheckTableReferences deals with that.
        if (FieldMarkerOf<TableCReferenceMarker>(type, *field) != nullptr)
            CheckTableReferences(onError, descriptor, configuration, *field, rules.TableC().get(), "Table C");
        if (FieldMarkerOf<TableB1ReferenceMarker>(type, *field) != nullptr)
            CheckTableReferences(onError, descriptor, configuration, *field, rules.TableB1().get(), "Table B1");
    }
}

void ReferenceFieldCheck::CheckEntityReferences(const Report& onError, const EntityDescriptor& descriptor,
                                                const ComponentConfig& configuration, const FieldInfo& field,
                                                const ReadOnlyLookup& descriptors,
                                                const EntityReferenceMarker& marker) {
    // The marker's own selection decides which values are read from the field. Names are looked up
    // as they are held, with no change of case here.
    for (const std::string& name : FieldReferenceValues(configuration, field, marker.ValueSelection))
        if (!descriptors.ContainsKey(name))
            onError(fmt::format("There is no entity type '{}', which {}.{} on {} refers to.", name,
                                ComponentName(configuration.Type()), field.Name(), descriptor.Name()));
}

void ReferenceFieldCheck::CheckTableReferences(const Report& onError, const EntityDescriptor& descriptor,
                                               const ComponentConfig& configuration, const FieldInfo& field,
                                               const RuleSet::Table* table, std::string_view tableName) {
    // A missing table counts as one without entries: a field holding two names then gives two
    // errors, and a field holding none gives no error. Table markers pass no selection of their
    // own, so the value is fixed here.
    for (const std::string& name : FieldReferenceValues(configuration, field, 0))
        if (table == nullptr || !table->Contains(name))
            onError(fmt::format("{} has no entry '{}', which {}.{} on {} refers to.", tableName, name,
                                ComponentName(configuration.Type()), field.Name(), descriptor.Name()));
}

const TypeInfo& ReferenceFieldCheck::StaticType() {
    // The reference is bound on the first call, and later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<ReferenceFieldCheck>("ReferenceFieldCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
