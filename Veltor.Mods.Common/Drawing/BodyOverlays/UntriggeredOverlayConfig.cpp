/*
 * Creates the overlay from its settings and describes the config type, whose fields all come from
 * the sequence overlay's config.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> UntriggeredOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<UntriggeredOverlay>(context, *this);
}

const TypeInfo& UntriggeredOverlayConfig::StaticType() {
    // No field is added here. The marker declares the need for a sprite body, with which the
    // overlay is registered.
    static const TypeInfo& info = TypeInfo::Describe<UntriggeredOverlayConfig>("UntriggeredOverlayConfig")
                                      .Base<SequenceOverlayConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
