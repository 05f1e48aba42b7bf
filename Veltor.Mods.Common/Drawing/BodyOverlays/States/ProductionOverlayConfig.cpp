/*
 * Creates the production overlay and describes its settings, adding a filter on queue types to
 * those of the general sequence overlay.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> ProductionOverlayConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this config and reads QueueTypes from it at each refresh,
    // so the config must outlive the component.
    return std::make_unique<ProductionOverlay>(context, *this);
}

const TypeInfo& ProductionOverlayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionOverlayConfig>("ProductionOverlayConfig")
                                      .Base<SequenceOverlayConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("QueueTypes", &ProductionOverlayConfig::QueueTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
