/*
 * Describes the marker sizes and spin to the type system and builds the list that uses them.
 */
#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

std::unique_ptr<Object> TimedHighlightListConfig::Create(EntityInitContext&) const {
    // The list keeps the address of this object, not a copy, so it must stay in place while the
    // list lives. Markers already added have their own copies of the values.
    return std::make_unique<TimedHighlightList>(*this);
}

const TypeInfo& TimedHighlightListConfig::StaticType() {
    using C = TimedHighlightListConfig;
    // Each name is tied to its member by hand, so a new member is described only once it gets a
    // line here.
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedHighlightListConfig")
                                      .Base<ComponentConfig>()
                                      .Field("StartRadius", &C::StartRadius)
                                      .Field("EndRadius", &C::EndRadius)
                                      .Field("RadiusStep", &C::RadiusStep)
                                      .Field("SpinStep", &C::SpinStep)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
