#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProducibleComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> ProducibleConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProducibleComponent>(this);
}

const TypeInfo& ProducibleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProducibleConfig>("ProducibleConfig")
                                      .Base<ComponentConfig>()
                                      .Field("QueueTypes", &ProducibleConfig::QueueTypes)
                                      .Field("Prerequisites", &ProducibleConfig::Prerequisites)
                                      .Field("ProductionType", &ProducibleConfig::ProductionType)
                                      .Field("BuildLimit", &ProducibleConfig::BuildLimit)
                                      .Field("BuildDuration", &ProducibleConfig::BuildDuration)
                                      .Field("BuildDurationPercent", &ProducibleConfig::BuildDurationPercent)
                                      .Field("ForcedFaction", &ProducibleConfig::ForcedFaction)
                                      .Field("IconSequence", &ProducibleConfig::IconSequence)
                                      .Field("IconPalette", &ProducibleConfig::IconPalette)
                                      .Field("DisplayValue", &ProducibleConfig::DisplayValue)
                                      .Field("PaletteOrder", &ProducibleConfig::PaletteOrder)
                                      .Field("Description", &ProducibleConfig::Description)
                                      .Creatable();
    return info;
}

const TypeInfo& ProducibleComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProducibleComponent>("ProducibleComponent");
    return info;
}

} // namespace Veltor::Common
