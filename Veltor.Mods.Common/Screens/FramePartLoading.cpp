#include "Veltor.Mods.Common/Screens/FramePartLoading.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include <string>

namespace Veltor::Common {

std::shared_ptr<WidgetNode> LoadFramePart(SimulationWorld& world, std::string_view id, WidgetNode& parent,
                                          WidgetArgs& args) {
    args.Set("world", &world);
    return WidgetRoot::Instance().LoadWidget(id, &parent, args);
}

} // namespace Veltor::Common
