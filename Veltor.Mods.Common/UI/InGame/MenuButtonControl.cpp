/*
 * Describes the button's type, with its base class and its four settings by name, and marks it as
 * creatable.
 */
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MenuButtonControl::StaticType() {
    using T = MenuButtonControl;
    // The static reference is set up on the first call only; later calls return the same
    // description.
    static const TypeInfo& info = TypeInfo::Describe<T>("MenuButtonControl")
                                      .Base<ClickableControl>()
                                      .Field("MenuId", &T::MenuId)
                                      .Field("Pauses", &T::Pauses)
                                      .Field("HidesFrame", &T::HidesFrame)
                                      .Field("Silences", &T::Silences)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
