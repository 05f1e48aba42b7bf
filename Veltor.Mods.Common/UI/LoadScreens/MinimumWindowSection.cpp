/*
 * Registers the section with its two size fields, so that a manifest can supply them by name; a
 * size left at 0 never counts as a minimum the window misses.
 */
#include "Veltor.Mods.Common/UI/LoadScreens/MinimumWindowSection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MinimumWindowSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MinimumWindowSection>("MinimumWindowSection")
                                      .Base<ContentSection>()
                                      .Field("Width", &MinimumWindowSection::Width)
                                      .Field("Height", &MinimumWindowSection::Height)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
