#pragma once

// Every name a NamedDefinitionReferenceMarker field of a descriptor's
// configuration holds must be the Name of a NamedDefinitionConfig of the
// world descriptor. A definition name given twice is reported once. Names
// compare exactly. Only errors.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <set>
#include <string>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class NamedDefinitionReferenceCheck final : public ErrorOnlyRulesCheck<NamedDefinitionReferenceCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);
    // Reports the name when the known names lack it.
    static void CheckReference(const EntityDescriptor& descriptor, const Report& onError,
                               const std::set<std::string>& known, const std::string& name);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
