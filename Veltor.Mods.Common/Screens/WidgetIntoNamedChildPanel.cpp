/*
 * Loads a single widget into a required child on construction, passing no arguments of its own,
 * and keeps nothing afterwards.
 */
#include "Veltor.Mods.Common/Screens/WidgetIntoNamedChildPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Screens/FramePartLoading.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <string>

namespace Veltor::Common {

WidgetIntoNamedChildPanel::WidgetIntoNamedChildPanel(WidgetNode& widget, SimulationWorld& world) {
    WidgetArgs args;
    // The child is looked up while the call's arguments are evaluated, so a missing one throws
    // before the loader starts and nothing is loaded.
    LoadFramePart(world, WidgetId, RequireJoinChild<WidgetNode>(widget, ChildId), args);
}

const TypeInfo& WidgetIntoNamedChildPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WidgetIntoNamedChildPanel>("WidgetIntoNamedChildPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &WidgetIntoNamedChildPanel::Create);
    return info;
}

} // namespace Veltor::Common
