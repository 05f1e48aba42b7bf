#pragma once

// Every name a configuration field holds that refers to a definition must be
// a key of the definition's table: an EntityReferenceMarker field names
// entity descriptors (with the marker's choice of a dictionary's keys and
// values), a TableCReferenceMarker field entries of table C and a
// TableB1ReferenceMarker field entries of table B1. A field may bear
// several markers and is tested against each table in that order. Every
// descriptor's every configuration is walked in order and every missing
// name reported; names compare exactly. Only errors; a marked field whose
// value holds no names is FieldReferenceValues's InvalidCastError, which
// ends the run.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include "Veltor.Game/Context/RuleSet.h"

#include <string_view>

namespace Veltor {
class ComponentConfig;
class EntityDescriptor;
class FieldInfo;
class ReadOnlyLookup;
} // namespace Veltor

namespace Veltor::Common {

struct EntityReferenceMarker;

class ReferenceFieldCheck final : public ErrorOnlyRulesCheck<ReferenceFieldCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);
    // The three markers of each of the configuration's fields, in field order.
    static void CheckConfig(const Report& onError, const EntityDescriptor& descriptor,
                            const ComponentConfig& configuration, const RuleSet& rules);

    // One marked field against one table.
    static void CheckEntityReferences(const Report& onError, const EntityDescriptor& descriptor,
                                      const ComponentConfig& configuration, const FieldInfo& field,
                                      const ReadOnlyLookup& descriptors, const EntityReferenceMarker& marker);
    // A null table holds nothing; the table's name starts the report.
    static void CheckTableReferences(const Report& onError, const EntityDescriptor& descriptor,
                                     const ComponentConfig& configuration, const FieldInfo& field,
                                     const RuleSet::Table* table, std::string_view tableName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
