/*
 * Builds the marker layer from its settings and describes those settings by name to the type
 * system, so that the class can be created and its three fields filled.
 */
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"

namespace Veltor::Common {

// The layer keeps a pointer to this config, so the config must live at least as long as the layer.
std::unique_ptr<Object> CellOverlayLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CellOverlayLayer>(context.World(), *this);
}

const TypeInfo& CellOverlayLayerConfig::StaticType() {
    using C = CellOverlayLayerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellOverlayLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Colours", &C::Colours)
                                      .Field("Alpha", &C::Alpha)
                                      .Field("AxisColour", &C::AxisColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
