/*
 * Fills the map preview and the briefing label once, at construction. The map's id is fixed then,
 * while the preview's callback repeats the lookup with it at each call. The briefing goes from
 * BriefingOf to ShowBriefingText, which prepares the text, sizes the label and only then lets the
 * scroll area lay itself out.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include <optional>
#include <utility>

namespace Veltor::Common {

MissionBriefingPanel::MissionBriefingPanel(WidgetNode& widget, MapEntryLookup mapEntry, SimulationWorld& world) {
    auto& preview = RequireJoinChild<MapPreviewControl>(widget, PreviewId);
    const GridMap* map = world.Map();
    // A world without a map, or a map without an id, leads to a lookup with an empty id.
    const std::string mapId = map != nullptr ? map->Uid.value_or(std::string()) : std::string();
    preview.GetMap = [mapEntry = std::move(mapEntry), mapId]() -> const MapCacheEntry* {
        // Calling an empty std::function throws, so a missing lookup is answered with no entry
        // instead.
        return mapEntry ? mapEntry(mapId) : nullptr;
    };
    auto& scroll = RequireJoinChild<ScrollAreaControl>(widget, ScrollAreaId);
    auto& label = RequireJoinChild<TextLabelControl>(scroll, DescriptionId);
    // An unknown font fails here, with or without a briefing.
    (void)LabelFonts::Get(label.FontName);
    if (const std::string* briefing = BriefingOf(world)) ShowBriefingText(scroll, label, *briefing);
}

// The text is taken by value because the break markers are replaced in place; the caller's
// briefing stays unchanged.
void MissionBriefingPanel::ShowBriefingText(ScrollAreaControl& scroll, TextLabelControl& label, std::string text) {
    const LabelFace& font = LabelFonts::Get(label.FontName);
    // The two characters of a marker shrink to one line break, and the search goes on just behind
    // it. In a text with a marker at 3, the break lands at 3 and the next search starts at 4.
    for (std::size_t at = text.find(BreakMarker); at != std::string::npos; at = text.find(BreakMarker, at + 1))
        text.replace(at, BreakMarker.size(), "\n");
    std::string wrapped = WrapTextToWidth(text, label.Bounds.Width, font);
    // The height is measured on the wrapped text, so it has to be set before the text is moved
    // into the callback and before Reflow below.
    label.Bounds.Height = font.Measure(wrapped).Y;
    label.TextSource = [wrapped = std::move(wrapped)]() -> std::optional<std::string> { return wrapped; };
    scroll.ScrollToTop(false);
    if (scroll.Layout != nullptr) scroll.Layout->Reflow();
}

// The result points into the world entity's configuration and is not owned by the caller. Each
// missing link on the way gives null, and an empty briefing counts as none.
const std::string* MissionBriefingPanel::BriefingOf(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    const EntityDescriptor* descriptor = worldEntity != nullptr ? worldEntity->Descriptor() : nullptr;
    const MissionDataConfig* config = descriptor != nullptr ? descriptor->Configs().Get<MissionDataConfig>() : nullptr;
    return config != nullptr && !config->Briefing.empty() ? &config->Briefing : nullptr;
}

const TypeInfo& MissionBriefingPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MissionBriefingPanel>("MissionBriefingPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, MapEntryArgument, WorldArgument}, &MissionBriefingPanel::Create);
    return info;
}

} // namespace Veltor::Common
