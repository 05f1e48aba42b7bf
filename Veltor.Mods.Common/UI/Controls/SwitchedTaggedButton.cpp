/*
 * Describes the button to the type system under its class name, with its base class and the three
 * members a layout can set; the description is built on the first call and shared afterwards.
 */
#include "Veltor.Mods.Common/UI/Controls/SwitchedTaggedButton.h"

namespace Veltor::Common {

const TypeInfo& SwitchedTaggedButton::StaticType() {
    using T = SwitchedTaggedButton;
    static const TypeInfo& info = TypeInfo::Describe<T>("SwitchedTaggedButton")
                                      .Base<TaggedButtonControl>()
                                      .Field("VariantText", &T::VariantText)
                                      .Field("FirstSwitch", &T::FirstSwitch)
                                      .Field("SecondSwitch", &T::SecondSwitch)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
