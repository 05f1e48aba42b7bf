/*
 * Describes the entry control as a creatable WidgetNode on the first call and returns that same
 * description on later calls.
 */
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryControl.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/ProfileEntry.h"

namespace Veltor::Common {

const TypeInfo& ProfileEntryControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProfileEntryControl>("ProfileEntryControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common
