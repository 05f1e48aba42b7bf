#pragma once

// The mission tab of the match information window: the preview of the
// match's map (the map cache's entry, looked up at every draw) and the
// map's briefing, wrapped to the width of its label in a scroll area. The
// wrapped text is made once.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MapCacheEntry;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ScrollAreaControl;
class TextLabelControl;

class MissionBriefingPanel final : public WidgetLogic {
public:
    static constexpr std::string_view PreviewId = "MAP_PREVIEW";
    static constexpr std::string_view ScrollAreaId = "MAP_DESCRIPTION_PANEL";
    static constexpr std::string_view DescriptionId = "MAP_DESCRIPTION";
    static constexpr std::string_view WorldArgument = "world";
    // The map cache's entry of a map id (MapCache::GetEntry).
    static constexpr std::string_view MapEntryArgument = "mapEntry";
    using MapEntryLookup = std::function<const MapCacheEntry*(std::string_view mapId)>;
    // Briefings mark line breaks with this text.
    static constexpr std::string_view BreakMarker = "\\n";

    // NullReferenceError for a missing preview, scroll area or label; the
    // font table's KeyNotFoundError for the label's unknown font.
    MissionBriefingPanel(WidgetNode& widget, MapEntryLookup mapEntry, SimulationWorld& world);

    static std::unique_ptr<MissionBriefingPanel> Create(WidgetNode& widget, const MapEntryLookup& mapEntry,
                                                        SimulationWorld& world) {
        return std::make_unique<MissionBriefingPanel>(widget, mapEntry, world);
    }

    // The briefing of the world's map, none without one.
    static const std::string* BriefingOf(const SimulationWorld& world);
    // Shows a briefing text in the label of a scroll area: the break
    // markers become line breaks, the text is wrapped to the label's width
    // and the label grows to it; the area starts at its top.
    static void ShowBriefingText(ScrollAreaControl& scroll, TextLabelControl& label, std::string text);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
