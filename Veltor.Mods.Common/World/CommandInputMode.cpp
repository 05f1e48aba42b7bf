#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

Generator<CommandRecord> CommandInputMode::Order(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    co_return;
}

std::optional<std::string> CommandInputMode::CursorAt(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    return std::nullopt;
}

std::shared_ptr<DrawItemProducer> CommandInputMode::WorldRenderables(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CommandInputMode::ScreenRenderables(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CommandInputMode::Annotations(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

void CommandInputMode::Deactivate(SimulationWorld&) {}

static_assert(CommandInputMode::LandCommand == AirMover::LandCommand);

bool CommandInputMode::IsLeavingCommand(const CommandRecord* command) noexcept {
    if (command == nullptr) return false;
    const std::string& name = command->Name();
    return name != GroupCommandName && name != CommandNames::Move && name != LandCommand;
}

bool CommandInputMode::ShouldLeaveAfterIssue(int32_t forcedModifier, bool leaveAfterIssue,
                                             std::span<const CommandRecord> issued) noexcept {
    if (!leaveAfterIssue) return false;
    if (forcedModifier != ForceMoveModifier) return true;
    for (const CommandRecord& command : issued)
        if (IsLeavingCommand(&command)) return true;
    return false;
}

void CommandInputMode::CancelWorldInputMode(SimulationWorld& world) {
    if (world.DefaultInputModeType() != nullptr) world.ResetInputMode();
}

const TypeInfo& CommandInputMode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandInputMode>("CommandInputMode").Interface<WorldInputMode>();
    return info;
}

} // namespace Veltor::Common
