/*
 * Gives the section base class its type description, built once and shared by later calls.
 */
#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& ContentSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentSection>("ContentSection");
    return info;
}

} // namespace Veltor
