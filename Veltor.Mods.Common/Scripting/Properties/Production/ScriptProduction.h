#pragma once

// What the production groups share: the buildable settings of a type name
// (checked before anything is ordered) and the start order a player's
// production command would give.

#include <string>

namespace Veltor {
class EntityDescriptor;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ProducibleConfig;
class ProductionQueue;

// The rule set's descriptor of the type; ScriptError naming it when the
// rules define none.
const EntityDescriptor& ScriptDescriptorOf(const SimulationWorld& world, const std::string& type);
// ScriptError naming the type when the rules define none or cannot build it.
const ProducibleConfig& ScriptBuildableSettingsOf(const SimulationWorld& world, const std::string& type);
// The queue type that builds the type (the first it lists); ScriptError
// when it lists none, since then no queue can.
const std::string& ScriptQueueTypeOf(const SimulationWorld& world, const std::string& type);
// One item of the type, queued at the back, handed to the queue as the
// owner's start command.
void OrderOneAt(ProductionQueue& queue, const std::string& type);

} // namespace Veltor::Common
