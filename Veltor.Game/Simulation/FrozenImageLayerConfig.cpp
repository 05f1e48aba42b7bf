#include "Veltor.Game/Simulation/FrozenImageLayerConfig.h"

#include "Veltor.Game/Simulation/FrozenImageLayer.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

std::unique_ptr<FrozenImageLayer> FrozenImageLayerConfig::Create(ParticipantObject& participant,
                                                                 VisibilityLayer& visibility) const {
    return std::make_unique<FrozenImageLayer>(participant, visibility, *this);
}

const TypeInfo& FrozenImageLayerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FrozenImageLayerConfig>("FrozenImageLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BinSize", &FrozenImageLayerConfig::BinSize)
                                      .Creatable();
    return info;
}

} // namespace Veltor
