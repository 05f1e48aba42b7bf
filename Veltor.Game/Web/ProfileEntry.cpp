/*
 * Registers the one field through which the typed loader fills an entry, its Label.
 */
#include "Veltor.Game/Web/ProfileEntry.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& ProfileEntry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProfileEntry>("ProfileEntry").Field("Label", &ProfileEntry::Label);
    return info;
}

} // namespace Veltor
