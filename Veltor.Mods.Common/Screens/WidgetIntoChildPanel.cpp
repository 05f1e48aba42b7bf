/*
 * Loads a single widget into a required child on construction, with one argument set beforehand,
 * and keeps nothing afterwards.
 */
#include "Veltor.Mods.Common/Screens/WidgetIntoChildPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Screens/FramePartLoading.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <string>

namespace Veltor::Common {

WidgetIntoChildPanel::WidgetIntoChildPanel(WidgetNode& widget, SimulationWorld& world) {
    WidgetArgs args;
    // Set before the load, since the loader is handed the table on the next line. The key constant
    // is a string_view, so a std::string is built from it.
    args.Set(std::string(CompactArgument), false);
    LoadFramePart(world, WidgetId, RequireJoinChild<WidgetNode>(widget, ChildId), args);
}

const TypeInfo& WidgetIntoChildPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WidgetIntoChildPanel>("WidgetIntoChildPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &WidgetIntoChildPanel::Create);
    return info;
}

} // namespace Veltor::Common
