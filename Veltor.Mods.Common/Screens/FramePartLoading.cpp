#include "Veltor.Mods.Common/Screens/FramePartLoading.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include <string>

namespace Veltor::Common {

std::shared_ptr<WidgetNode> LoadFramePart(SimulationWorld& world, std::string_view id, WidgetNode& parent,
                                          WidgetArgs& args) {
    args.Set("world", &world);
    // A replay's controls drive the manager that plays it back.
    if (auto* manager = dynamic_cast<FrameCommandManager*>(world.CommandManager()))
        args.Set(std::string(ApplicationCore::ManagerArgumentKey), manager);
    // The parts' world views and radars draw through the presenter that
    // shows this world.
    if (WorldRenderer* presenter = ApplicationCore::Presenter(); presenter != nullptr && &presenter->World() == &world)
        args.Set("worldRenderer", presenter);
    return WidgetRoot::Instance().LoadWidget(id, &parent, args);
}

} // namespace Veltor::Common
