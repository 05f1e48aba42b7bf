/*
 * Checks and stores the command name and the world call once, then packs them with the world, cell
 * and input of each Commands call into a CellCommandSequence.
 */
#include "Veltor.Mods.Common/UI/CellCommandInputMode.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

CellCommandInputMode::CellCommandInputMode(std::string commandName, CellCommandSequence::WorldCall worldCall)
    : commandName_(std::move(commandName)) {
    // Tests the member, since the parameter was already moved from in the initialiser list.
    if (commandName_.empty()) throw ArgumentError("A cell command mode needs a command name.", "commandName");
    if (!worldCall) throw ArgumentNullError("worldCall");
    // One shared, immutable copy of the call serves the sequences that Commands builds, however
    // often input arrives.
    worldCall_ = std::make_shared<const CellCommandSequence::WorldCall>(std::move(worldCall));
}

CellCommandSequence CellCommandInputMode::Commands(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                   const PointerInput& input) const {
    return CellCommandSequence(world, worldCall_, commandName_, cell, input);
}

std::shared_ptr<DrawItemProducer> CellCommandInputMode::WorldRenderables(SimulationWorld&) const {
    // An empty producer, not null, so the caller gets an object to work with.
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CellCommandInputMode::ScreenRenderables(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CellCommandInputMode::Annotations(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

const TypeInfo& CellCommandInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellCommandInputMode>("CellCommandInputMode").Interface<WorldInputMode>();
    return info;
}

} // namespace Veltor::Common
