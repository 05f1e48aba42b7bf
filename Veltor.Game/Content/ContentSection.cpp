/*
 * Describes the section's type on first call and returns that same reference afterwards.
 */
#include "Veltor.Game/Content/ContentSection.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& ContentSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentSection>("ContentSection");
    return info;
}

} // namespace Veltor
