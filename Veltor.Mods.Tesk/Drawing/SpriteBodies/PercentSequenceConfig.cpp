/*
 * Publishes the list of sequences and creates the PercentSequence that chooses among them.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequenceConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/PercentSequence.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> PercentSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PercentSequence>(context, *this);
}

const TypeInfo& PercentSequenceConfig::StaticType() {
    using C = PercentSequenceConfig;
    // The order of the list matters, as the position of a name decides its percentage. The marker
    // records the reliance on a body configuration, since the component requires the main body at
    // construction.
    static const TypeInfo& info = TypeInfo::Describe<C>("PercentSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<Common::BodyAnimationConfig>())
                                      .Field("Sequences", &C::Sequences)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
