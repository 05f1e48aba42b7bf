/*
 * Builds the shared base of the icon strips, places their cells and registers their settings by
 * name, the participant source not among them.
 */
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"

#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"

#include <utility>

namespace Veltor::Common {

ParticipantIconStrip::ParticipantIconStrip(SimulationWorld& world, WorldRenderer& renderer, std::string tooltipTemplate)
    : TooltipTemplate(std::move(tooltipTemplate)), world_(&world), renderer_(&renderer) {}

// Works from the current origin, size and spacing on each call, so a changed setting moves the
// cells at once. With the defaults, CellsWidth counts 32 + 1 = 33 a cell, 99 for three.
Int2Pair ParticipantIconStrip::CellAt(int32_t index) const {
    return IconStripLayout::CellOrigin(RenderOrigin(), IconSize, IconSpacing, index);
}

const TypeInfo& ParticipantIconStrip::StaticType() {
    using T = ParticipantIconStrip;
    static const TypeInfo& info = TypeInfo::Describe<T>("ParticipantIconStrip")
                                      .Base<WidgetNode>()
                                      .Field("TooltipTemplate", &T::TooltipTemplate)
                                      .Field("TooltipContainer", &T::TooltipContainer)
                                      .Field("FontName", &T::FontName)
                                      .Field("IconSize", &T::IconSize)
                                      .Field("IconSpacing", &T::IconSpacing);
    return info;
}

} // namespace Veltor::Common
