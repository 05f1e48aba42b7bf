/*
 * Describes the runtime rule type and ties it to its conditional base for the type system.
 */
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"

namespace Veltor::Common {

const TypeInfo& TargetPriorityRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TargetPriorityRule>("TargetPriorityRule").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
