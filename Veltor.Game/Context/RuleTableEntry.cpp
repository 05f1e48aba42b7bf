/*
 * Looks up the run-time type description of RuleTableEntry once and keeps returning that
 * reference.
 */
#include "Veltor.Game/Context/RuleTableEntry.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& RuleTableEntry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RuleTableEntry>("RuleTableEntry");
    return info;
}

} // namespace Veltor
