/*
 * Finds one child and loads two widgets into it on construction; the panel keeps no state of its
 * own afterwards.
 */
#include "Veltor.Mods.Common/Screens/TwoWidgetsPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Screens/FramePartLoading.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <string>

namespace Veltor::Common {

TwoWidgetsPanel::TwoWidgetsPanel(WidgetNode& widget, SimulationWorld& world) {
    WidgetNode& child = RequireJoinChild<WidgetNode>(widget, ChildId);
    WidgetArgs first;
    LoadFramePart(world, FirstWidgetId, child, first);
    // The second load gets its own empty table, so nothing held in the first one reaches the
    // second widget. The order of the two loads is the order in which the widgets join the child.
    WidgetArgs second;
    LoadFramePart(world, SecondWidgetId, child, second);
}

const TypeInfo& TwoWidgetsPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TwoWidgetsPanel>("TwoWidgetsPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &TwoWidgetsPanel::Create);
    return info;
}

} // namespace Veltor::Common
