/*
 * Creates the activity sequence overlay and describes the start and end sequences that it adds to
 * the settings of the general sequence overlay.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlay.h"

namespace Veltor::Common {

// The component stores the address of this config and reads the sequence names at each
// notification, so the config must outlive it.
std::unique_ptr<Object> ActivitySequenceOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ActivitySequenceOverlay>(context, *this);
}

const TypeInfo& ActivitySequenceOverlayConfig::StaticType() {
    using C = ActivitySequenceOverlayConfig;
    // Sequence is a member of the base config, so only the two additions are listed here.
    static const TypeInfo& info = TypeInfo::Describe<C>("ActivitySequenceOverlayConfig")
                                      .Base<SequenceOverlayConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("StartSequence", &C::StartSequence)
                                      .Field("EndSequence", &C::EndSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
