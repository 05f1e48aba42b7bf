/*
 * Builds the arc component from its config and describes the config's fields under their content
 * names. The description adds these fields to those of ComponentConfig and marks the type as
 * creatable.
 */
#include "Veltor.Mods.Yarv2/Drawing/ControlArcConfig.h"

#include "Veltor.Mods.Yarv2/Drawing/ControlArc.h"

namespace Veltor::Yarv2 {

// The context goes unused, because the arc is built from the config alone.
std::unique_ptr<Object> ControlArcConfig::Create(EntityInitContext&) const {
    return std::make_unique<ControlArc>(*this);
}

const TypeInfo& ControlArcConfig::StaticType() {
    using C = ControlArcConfig;
    // The static is set up on the first call, and later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<C>("ControlArcConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Color", &C::Color)
                                      .Field("UseOwnerColor", &C::UseOwnerColor)
                                      .Field("Transparency", &C::Transparency)
                                      .Field("Offset", &C::Offset)
                                      .Field("Angle", &C::Angle)
                                      .Field("Width", &C::Width)
                                      .Field("Segments", &C::Segments)
                                      .Field("ZOffset", &C::ZOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
