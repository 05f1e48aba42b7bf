/*
 * Loads a single widget straight under the widget that carries this logic, and keeps nothing
 * afterwards.
 */
#include "Veltor.Mods.Common/Screens/WidgetIntoSelfPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Screens/FramePartLoading.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <string>

namespace Veltor::Common {

WidgetIntoSelfPanel::WidgetIntoSelfPanel(WidgetNode& widget, SimulationWorld& world) {
    WidgetArgs args;
    // No child is looked up here: the panel's own widget is the parent, so errors can come only
    // from the loader. The table starts empty.
    LoadFramePart(world, WidgetId, widget, args);
}

const TypeInfo& WidgetIntoSelfPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WidgetIntoSelfPanel>("WidgetIntoSelfPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &WidgetIntoSelfPanel::Create);
    return info;
}

} // namespace Veltor::Common
