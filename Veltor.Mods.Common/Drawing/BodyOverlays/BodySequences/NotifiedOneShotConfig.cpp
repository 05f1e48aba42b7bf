/*
 * Supplies the default body name, builds the one-shot component and describes its settings for the
 * type system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShotConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShot.h"

namespace Veltor::Common {

// Taken from the body animation's own default, so settings that name no body keep matching if that
// default changes.
NotifiedOneShotConfig::NotifiedOneShotConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

// The component reads SequenceName through a pointer to these settings at each notice, so they
// must stay alive as long as it does.
std::unique_ptr<Object> NotifiedOneShotConfig::Create(EntityInitContext& context) const {
    return std::make_unique<NotifiedOneShot>(context, *this);
}

const TypeInfo& NotifiedOneShotConfig::StaticType() {
    using C = NotifiedOneShotConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("NotifiedOneShotConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("SequenceName", &C::SequenceName)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
