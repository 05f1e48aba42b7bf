/*
 * Describes the beacon settings to the type system and creates the object that stands for them on
 * an entity.
 */
#include "Veltor.Mods.Common/Scripting/Globals/BeaconConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

std::unique_ptr<Object> BeaconConfig::Create(EntityInitContext&) const {
    // The object receives a pointer to this config, not its values, and the context goes unused.
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& BeaconConfig::StaticType() {
    using C = BeaconConfig;
    // The quoted names are the keys, separate from the member names; a field left unset keeps its
    // default from the header, such as "beacon" for Image.
    static const TypeInfo& info = TypeInfo::Describe<C>("BeaconConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Palette", &C::Palette)
                                      .Field("UsePlayerPalette", &C::UsePlayerPalette)
                                      .Field("Image", &C::Image)
                                      .Field("ArrivalSequence", &C::ArrivalSequence)
                                      .Field("LoopSequence", &C::LoopSequence)
                                      .Field("SecondLoopSequence", &C::SecondLoopSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
