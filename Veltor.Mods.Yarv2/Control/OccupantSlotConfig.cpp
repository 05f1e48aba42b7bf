#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"

#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> OccupantSlotConfig::Create(EntityInitContext&) const {
    return std::make_unique<OccupantSlot>(*this);
}

const TypeInfo& OccupantSlotConfig::StaticType() {
    using C = OccupantSlotConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OccupantSlotConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("LinkedFlag", &C::LinkedFlag)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
