/*
 * Fills a scrolling label with the map's briefing when the panel is built. The text passes through
 * in order: break markers become line breaks, the result is wrapped to the label's width, and the
 * wrapped text sets the label's height. The label's callback then owns the text, so nothing is
 * computed again later.
 */
#include "Veltor.Mods.Common/UI/WorldTextPanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MapBriefing.h"
#include "Veltor.Mods.Common/UI/LabelFace.h"
#include "Veltor.Mods.Common/UI/LabelFonts.h"
#include "Veltor.Mods.Common/UI/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/TextWrapping.h"

#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

WorldTextPanel::WorldTextPanel(WidgetNode& widget, SimulationWorld& world) {
    auto& scroll = RequireJoinChild<ScrollAreaControl>(widget, ScrollAreaId);
    auto& label = RequireJoinChild<TextLabelControl>(scroll, TextId);
    const LabelFace& font = LabelFonts::Get(label.FontName);
    const SimEntity* worldEntity = world.WorldEntity();
    const MapBriefing* component = worldEntity != nullptr ? worldEntity->GetOrDefault<MapBriefing>() : nullptr;
    // Both child widgets are already required by now; without a briefing the label keeps its own
    // text and size.
    if (component == nullptr) return;
    std::string text = component->Config().Briefing;
    // The search goes on one past the match, just behind the single line break put in its place.
    for (std::size_t at = text.find(BreakMarker); at != std::string::npos; at = text.find(BreakMarker, at + 1))
        text.replace(at, BreakMarker.size(), "\n");
    std::string wrapped = WrapTextToWidth(text, label.Bounds.Width, font);
    label.Bounds.Height = font.Measure(wrapped).Y;
    label.TextSource = [wrapped = std::move(wrapped)]() -> std::optional<std::string> { return wrapped; };
    scroll.ScrollToTop(false);
    // Runs after the label's height is set, so that the layout works with the new height.
    if (scroll.Layout != nullptr) scroll.Layout->Reflow();
}

const TypeInfo& WorldTextPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldTextPanel>("WorldTextPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &WorldTextPanel::Create);
    return info;
}

} // namespace Veltor::Common
