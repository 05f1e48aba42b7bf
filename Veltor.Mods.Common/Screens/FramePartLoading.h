#pragma once

// How the match screen's loaders put a part in place: the widget of the id
// under the parent, with the world (and the presenter that shows it, when
// there is one) added to the arguments.

#include "Veltor.Game/Services/WidgetArgs.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

std::shared_ptr<WidgetNode> LoadFramePart(SimulationWorld& world, std::string_view id, WidgetNode& parent,
                                          WidgetArgs& args);

} // namespace Veltor::Common
