/*
 * Collects the entity's listeners once, at creation, and passes each notification straight on to
 * them. Nothing is queued or filtered, and a relay used before OnCreated has run reaches nobody.
 */
#include "Veltor.Mods.Common/Transport/Gathering/CellEventRelay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/Gathering/CellEventListener.h"

namespace Veltor::Common {

std::unique_ptr<Object> CellEventRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellEventRelay>();
}

const TypeInfo& CellEventRelayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellEventRelayConfig>("CellEventRelayConfig").Base<ComponentConfig>().Creatable();
    return info;
}

void CellEventRelay::OnCreated(SimEntity& entity) {
    // Cleared first, so that a second run does not list a listener twice and tell it of each event
    // twice.
    listeners_.clear();
    for (CellEventListener& listener : entity.All<CellEventListener>()) listeners_.push_back(&listener);
}

void CellEventRelay::RelayCell(SimEntity& entity, PackedCell cell) {
    for (CellEventListener* listener : listeners_) listener->OnCellEvent(entity, cell);
}

void CellEventRelay::RelayPositioned(SimEntity& entity, const Object*, const PositionSource& positioned) {
    const GridMap* map = entity.World().Map();
    // Thrown before the cell is worked out, so no listener hears of an event whose cell cannot be
    // found.
    if (map == nullptr) throw NullReferenceError("CellEventRelay needs the world's map");
    RelayCell(entity, map->CellOfPosition(positioned.CenterPosition()));
}

void CellEventRelay::RelayPlain(SimEntity& entity) {
    for (CellEventListener* listener : listeners_) listener->OnPlainEvent(entity);
}

// A separate entry point for the second source; listeners get the same OnPlainEvent and cannot
// tell the two apart.
void CellEventRelay::RelayPlainSecond(SimEntity& entity) { RelayPlain(entity); }

const TypeInfo& CellEventRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellEventRelay>("CellEventRelay").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
