/*
 * Gives the rules their starting crush class, builds the component from them and describes their
 * fields to the type system.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponentConfig.h"

#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponent.h"

namespace Veltor::Common {

// Starts the set with DefaultCrushClass, so an entity whose rules leave CrushKinds alone still has
// a class to be matched.
CrushableComponentConfig::CrushableComponentConfig() : CrushKinds{DefaultCrushClass} {}

std::unique_ptr<Object> CrushableComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<CrushableComponent>(*this);
}

const TypeInfo& CrushableComponentConfig::StaticType() {
    // The builder chain runs once, on the first call; later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<CrushableComponentConfig>("CrushableComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CrushedSound", &CrushableComponentConfig::CrushedSound)
                                      .Field("CrushKinds", &CrushableComponentConfig::CrushKinds)
                                      .Field("WarnChancePercent", &CrushableComponentConfig::WarnChancePercent)
                                      .Field("CrushableByAllies", &CrushableComponentConfig::CrushableByAllies)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
