/*
 * Connects a button to the local participant's toggle state without keeping a copy of that state.
 * Construction only installs callbacks, and each of them asks the world again when it runs, so a
 * new participant entity or a changed state shows at the next query. A click issues a command
 * instead of writing the state, so the button's light and icon change only once the component
 * itself has changed.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/CommandToggleLogic.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SellingInputMode.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Yarv2/Effects/ParticipantToggleState.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Veltor::Yarv2 {

CommandToggleLogic::CommandToggleLogic(WidgetNode& control, SimulationWorld& world) {
    auto* button = TypeCast<Common::ClickableControl>(&control);
    if (button == nullptr)
        throw NullReferenceError(fmt::format("The command toggle's widget {} is no button.", control.Label()));
    // The callbacks capture the world and not this object, so they do not depend on the logic's
    // lifetime. The world must outlive every call the button makes to them.
    SimulationWorld* w = &world;
    button->Activated = [w] { Toggle(*w); };
    button->EmphasisCheck = [w] { return StateOf(*w); };
    // The picture is optional: a button without that child still toggles and lights up.
    if (auto* icon = control.GetById<Common::PictureControl>(IconId))
        icon->ImageNameSource = [w]() -> std::optional<std::string> {
            return std::string(StateOf(*w) ? IconOn : IconOff);
        };
}

std::unique_ptr<CommandToggleLogic> CommandToggleLogic::Create(WidgetNode& control, SimulationWorld& world) {
    return std::make_unique<CommandToggleLogic>(control, world);
}

// Each link may be missing: the participant, its entity or the component. Any gap reads as off.
bool CommandToggleLogic::StateOf(const SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* entity = local == nullptr ? nullptr : local->ParticipantEntity();
    const auto* state = entity == nullptr ? nullptr : entity->GetOrDefault<ParticipantToggleState>();
    return state != nullptr && state->ToggleOn();
}

void CommandToggleLogic::Toggle(SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* entity = local == nullptr ? nullptr : local->ParticipantEntity();
    // A missing component does not stop the command; only a missing entity does.
    if (entity == nullptr) return;
    if (IsOfType<Common::SellingInputMode>(world.InputMode())) return;
    const CommandRecord command =
        CommandRecord::CreateBasic(std::string(CommandName), entity->shared_from_this(), false);
    // A click happens on one machine only, so the command is issued inside an UnsyncedRegion. The
    // lambda may capture by reference because command outlives the call to Run.
    UnsyncedRegion::Run(&world, [&] { world.IssueCommand(command); });
}

const TypeInfo& CommandToggleLogic::StaticType() {
    // The argument keys stand in the order of Create's parameters: the widget, then the world.
    static const TypeInfo& info = TypeInfo::Describe<CommandToggleLogic>("CommandToggleLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &CommandToggleLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
