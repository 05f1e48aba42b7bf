/*
 * Loads one fixed widget template while the logic is being constructed, passing the world and a
 * callback as named arguments. The logic has no fields, so its work is done once the constructor
 * returns.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/TemplateOpenLogic.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <string>

namespace Veltor::Yarv2 {

TemplateOpenLogic::TemplateOpenLogic(WidgetNode& parent, SimulationWorld& world) {
    WidgetArgs arguments;
    arguments.Set(std::string(WorldArgument), &world);
    // The argument is a function object, as noted at ClosableArgument; a plain false would be a
    // value of another type.
    arguments.Set(std::string(ClosableArgument), NeverClosable());
    WidgetRoot::Instance().LoadWidget(TemplateId, &parent, arguments);
}

std::unique_ptr<TemplateOpenLogic> TemplateOpenLogic::Create(WidgetNode& parent, SimulationWorld& world) {
    return std::make_unique<TemplateOpenLogic>(parent, world);
}

const std::function<bool()>& TemplateOpenLogic::NeverClosable() {
    static const std::function<bool()> never = [] { return false; };
    return never;
}

const TypeInfo& TemplateOpenLogic::StaticType() {
    // The argument names stand in the order of Create's parameters: the widget, then the world.
    static const TypeInfo& info = TypeInfo::Describe<TemplateOpenLogic>("TemplateOpenLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &TemplateOpenLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
