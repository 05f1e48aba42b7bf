/*
 * Creates the path search overlay for a world and describes its four settings by name to the type
 * system.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlayConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlay.h"

namespace Veltor::Common {

// The overlay keeps a reference to this configuration, which must outlive it. No font is passed,
// so the overlay's constructor looks up FontName itself.
std::unique_ptr<Object> PathSearchOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PathSearchOverlay>(*this, context.World());
}

const TypeInfo& PathSearchOverlayConfig::StaticType() {
    using C = PathSearchOverlayConfig;
    // The length of SearchColours isn't checked here; the overlay's constructor throws unless it
    // holds four.
    static const TypeInfo& info = TypeInfo::Describe<C>("PathSearchOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FontName", &C::FontName)
                                      .Field("TargetColour", &C::TargetColour)
                                      .Field("SearchColours", &C::SearchColours)
                                      .Field("ShowCostLabels", &C::ShowCostLabels)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
