/*
 * Registers the class as a creatable kind of tagged button, without listing Extra as a field.
 */
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonPlusControl.h"

namespace Veltor::Common {

const TypeInfo& TaggedButtonPlusControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TaggedButtonPlusControl>("TaggedButtonPlusControl").Base<TaggedButtonControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
