#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

Generator<CommandRecord> CommandInputMode::Order(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    co_return;
}

std::optional<std::string> CommandInputMode::CursorAt(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    return std::nullopt;
}

void CommandInputMode::Deactivate(SimulationWorld&) {}

void CommandInputMode::CancelWorldInputMode(SimulationWorld& world) {
    if (world.DefaultInputModeType() != nullptr) world.ResetInputMode();
}

const TypeInfo& CommandInputMode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandInputMode>("CommandInputMode").Interface<WorldInputMode>();
    return info;
}

} // namespace Veltor::Common
