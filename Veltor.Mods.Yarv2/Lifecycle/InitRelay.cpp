/*
 * Passes child types on when an entity is replaced. Created stores the gatherer, and AddInits goes
 * from its RelayedType to the entity type of that name and on to that type's spawners; until
 * Created has run, nothing is added.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/InitRelay.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/RelayedInit.h"

#include <memory>

namespace Veltor::Yarv2 {

void InitRelay::Created(SimEntity& entity) { gatherer_ = entity.GetOrDefault<Common::ResourceGatherer>(); }

void InitRelay::AddInits(SimEntity& entity, TypeIndexedSet& inits) {
    if (flag_ == 0 || gatherer_ == nullptr) return;
    const std::string& relayed = gatherer_->Config().RelayedType;
    const ReadOnlyLookup* table = entity.World().EntityDescriptors();
    if (relayed.empty() || table == nullptr) return;
    // Looked up in lower case, so Slave-Yard finds slave-yard. An unknown name is no error here
    // and adds nothing.
    const EntityDescriptor* type = table->TryGetValue(AsciiLowerCase(relayed));
    if (type == nullptr) return;
    // A spawner without child types is passed over, since front() on an empty list is undefined.
    for (const ChildSpawnerConfig* spawner : type->ConfigsOfType<ChildSpawnerConfig>())
        if (!spawner->ChildTypes.empty()) inits.Add(std::make_shared<RelayedInit>(spawner->ChildTypes.front(), false));
}

const TypeInfo& InitRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InitRelay>("InitRelay")
                                      .Interface<CreatedListener>()
                                      .Interface<Common::ReplacementInitModifier>();
    return info;
}

} // namespace Veltor::Yarv2
