/*
 * Gathers an entity's acceptors with Collect and then answers whether all or any of them take in a
 * given entity for a participant. The queries read only the stored pairs, so Collect has to come
 * first. HasOverride looks at the other entity alone, and neither query consults it.
 */
#include "Veltor.Mods.Common/Markers/FilteredAcceptorList.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Markers/FilteredAcceptor.h"

#include <algorithm>

namespace Veltor::Common {

void FilteredAcceptorList::Collect(const SimEntity& entity) {
    acceptors_.clear();
    // Stores raw pointers into components the entity owns, so the list must not be queried after
    // they are gone.
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (const FilteredAcceptor* acceptor = TypeCast<FilteredAcceptor>(component.get()))
            acceptors_.emplace_back(acceptor, component.get());
}

bool FilteredAcceptorList::HasOverride(const SimEntity& other) {
    const EntityDescriptor* kind = other.Descriptor();
    return !other.IsDead() && kind != nullptr && kind->HasConfig<FilteredAcceptorOverride>();
}

bool FilteredAcceptorList::AllAgree(const SimEntity& entity, const ParticipantObject* participant) const {
    return std::all_of(acceptors_.begin(), acceptors_.end(), [&](const auto& acceptor) {
        return !IsComponentEnabled(*acceptor.second) || acceptor.first->Accepts(entity, participant);
    });
}

// An empty list gives false here but true in AllAgree.
bool FilteredAcceptorList::AnyAgrees(const SimEntity& entity, const ParticipantObject* participant) const {
    return std::any_of(acceptors_.begin(), acceptors_.end(), [&](const auto& acceptor) {
        return !IsComponentEnabled(*acceptor.second) || acceptor.first->Accepts(entity, participant);
    });
}

} // namespace Veltor::Common
