/*
 * Creates the looping overlay from its settings and describes the settings type: its base, its
 * dependence on a sprite body's settings and that it can be created.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> LoopingOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LoopingOverlay>(context, *this);
}

const TypeInfo& LoopingOverlayConfig::StaticType() {
    // No field is listed because this class declares no setting of its own.
    static const TypeInfo& info = TypeInfo::Describe<LoopingOverlayConfig>("LoopingOverlayConfig")
                                      .Base<SequenceOverlayConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
