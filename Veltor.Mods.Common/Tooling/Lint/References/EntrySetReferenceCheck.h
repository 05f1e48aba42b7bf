#pragma once

// Every entry a descriptor's EntryNameMarker fields name must be in every
// entry set its EntrySetNameMarker fields name (see NamedRuleTable for the
// entry sets): a set named twice is tested twice. Set names are looked up in
// lower case and shown as written; entry names compare exactly. Only errors;
// a set name the rules do not hold raises out of the run.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <string>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class EntrySetReferenceCheck final : public ErrorOnlyRulesCheck<EntrySetReferenceCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);
    // Tests the descriptor's entry references against one named set.
    static void CheckDescriptorEntries(const EntityDescriptor& descriptor, const Report& onError, const RuleSet& rules,
                                       const std::string& setName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
