#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> PendingCellMoveConfig::Create(EntityInitContext&) const {
    return std::make_unique<PendingCellMove>(*this);
}

const TypeInfo& PendingCellMoveConfig::StaticType() {
    using C = PendingCellMoveConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PendingCellMoveConfig")
                                      .Base<ComponentConfig>()
                                      .Field("EffectImage", &C::EffectImage)
                                      .Field("OriginSequence", &C::OriginSequence)
                                      .Field("DestinationSequence", &C::DestinationSequence)
                                      .Field("EffectPalette", &C::EffectPalette)
                                      .Field("OriginSound", &C::OriginSound)
                                      .Field("DestinationSound", &C::DestinationSound)
                                      .Field("RetryTicks", &C::RetryTicks)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
