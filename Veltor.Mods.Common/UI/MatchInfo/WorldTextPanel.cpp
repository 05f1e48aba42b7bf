/*
 * Shows the briefing held by the world entity's MissionData component, handing the wrapping,
 * sizing and scrolling to MissionBriefingPanel::ShowBriefingText. All the work is done in the
 * constructor, so a briefing changed later is not picked up.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/WorldTextPanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <string>

namespace Veltor::Common {

WorldTextPanel::WorldTextPanel(WidgetNode& widget, SimulationWorld& world) {
    auto& scroll = RequireJoinChild<ScrollAreaControl>(widget, ScrollAreaId);
    auto& label = RequireJoinChild<TextLabelControl>(scroll, TextId);
    // An unknown font fails here, with or without the text.
    (void)LabelFonts::Get(label.FontName);
    const SimEntity* worldEntity = world.WorldEntity();
    // A missing world entity and an entity without the component both end in null, and the
    // constructor then returns before the label is changed.
    const MissionData* component = worldEntity != nullptr ? worldEntity->GetOrDefault<MissionData>() : nullptr;
    if (component == nullptr) return;
    // An empty briefing is passed on as well and replaces the label's text, whereas
    // MissionBriefingPanel skips an empty one.
    MissionBriefingPanel::ShowBriefingText(scroll, label, component->Config().Briefing);
}

const TypeInfo& WorldTextPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldTextPanel>("WorldTextPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &WorldTextPanel::Create);
    return info;
}

} // namespace Veltor::Common
