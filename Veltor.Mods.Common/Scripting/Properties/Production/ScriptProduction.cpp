/*
 * Checks a type name in three steps, each built on the one before: the rules define it, it is
 * producible, and some queue type builds it. Callers pick the depth they need and get a
 * ScriptError from the first step that fails. OrderOneAt checks nothing itself and passes a start
 * command straight to the queue.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/ScriptProduction.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <fmt/format.h>

namespace Veltor::Common {

const EntityDescriptor& ScriptDescriptorOf(const SimulationWorld& world, const std::string& type) {
    const ReadOnlyLookup* rules = world.EntityDescriptors();
    // Without any rule set the type counts as undefined, giving the same error as an unknown name.
    const EntityDescriptor* descriptor = rules != nullptr ? rules->TryGetValue(type) : nullptr;
    if (descriptor == nullptr)
        throw ScriptError(fmt::format("The rules define no entity type \"{}\".", EscapeForLog(type, 64)));
    return *descriptor;
}

const ProducibleConfig& ScriptBuildableSettingsOf(const SimulationWorld& world, const std::string& type) {
    const ProducibleConfig* producible = ScriptDescriptorOf(world, type).GetConfigOrDefault<ProducibleConfig>();
    if (producible == nullptr)
        throw ScriptError(fmt::format("Entities of type \"{}\" cannot be built: their rules make them not producible.",
                                      EscapeForLog(type, 64)));
    return *producible;
}

const std::string& ScriptQueueTypeOf(const SimulationWorld& world, const std::string& type) {
    const ProducibleConfig& producible = ScriptBuildableSettingsOf(world, type);
    // A type can be producible and still list no queue type; it passes ScriptBuildableSettingsOf
    // and fails only here.
    if (producible.QueueTypes.empty())
        throw ScriptError(
            fmt::format("Entities of type \"{}\" cannot be built: no queue type builds them.", EscapeForLog(type, 64)));
    return *producible.QueueTypes.begin();
}

void OrderOneAt(ProductionQueue& queue, const std::string& type) {
    SimEntity& entity = queue.Entity();
    CommandRecord order =
        CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), entity.shared_from_this(), true);
    order.SetTargetText(type);
    order.SetExtraData(1);
    // The command goes to the queue directly, not by way of a list of waiting commands.
    queue.HandleCommand(entity, order);
}

} // namespace Veltor::Common
