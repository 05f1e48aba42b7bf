/*
 * Settles which owner an entity gets when its type limits them, and registers that list as a
 * configuration field.
 */
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

std::string_view OwnerRestrictionConfig::AllowedOwnerFor(std::string_view owner) const {
    // The empty test comes first, so front() below needs no check. With A and B listed, B stays B
    // and C becomes A.
    if (AllowedOwners.empty() || std::find(AllowedOwners.begin(), AllowedOwners.end(), owner) != AllowedOwners.end())
        return owner;
    return AllowedOwners.front();
}

const TypeInfo& OwnerRestrictionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerRestrictionConfig>("OwnerRestrictionConfig")
                                      .Base<InertComponentConfig>()
                                      .Field("AllowedOwners", &OwnerRestrictionConfig::AllowedOwners)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
