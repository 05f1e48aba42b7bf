/*
 * Registers the beam's rules with the loader and builds a TetherBeam that keeps pointing at them,
 * so the config must outlive it.
 */
#include "Veltor.Mods.Yarv2/Control/TetherBeamConfig.h"

#include "Veltor.Mods.Yarv2/Control/TetherBeam.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> TetherBeamConfig::Create(EntityInitContext&) const {
    return std::make_unique<TetherBeam>(*this);
}

// Rules that leave Armament out keep DefaultArmament, "primary".
const TypeInfo& TetherBeamConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TetherBeamConfig>("TetherBeamConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Armament", &TetherBeamConfig::Armament)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
