#pragma once

// Lazy queries over the world's components of one kind, for the rules that
// ask "which of my entities have an enabled X" and the like. Nothing is
// tested until the sequence is walked; each entry is tested when the walk
// reaches it, against the world as it is then. The world, the participant,
// the holder and the callbacks must outlive the walk.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityComponentPair.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <utility>

namespace Veltor::Common {

namespace Detail {

// The shared test of the held and selected queries: the component is not
// switched off by its conditions.
template <class T>
bool IsUsable(const T& component) {
    return IsComponentEnabled(component);
}

// Squared distance in the ground plane, in 64 bits.
inline int64_t HorizontalDistanceSquared(Int3Position a, Int3Position b) noexcept {
    int64_t dx = static_cast<int64_t>(a.X) - b.X;
    int64_t dy = static_cast<int64_t>(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

} // namespace Detail

// The (entity, T) entries of the participant's world, in registry order,
// whose entity the participant owns and whose component `accepts` takes.
template <class T, class Accepts>
Generator<EntityComponentPair<T>> OwnedComponentPairs(Accepts accepts, const ParticipantObject& participant) {
    for (EntityComponentPair<T> pair : participant.World().Components().template All<T>())
        if (pair.Entity->Owner() == &participant && accepts(std::as_const(*pair.Component))) co_yield pair;
}

// The entities the holder holds (its Items(), in its order) that carry an
// enabled T; each entity once, however many T it has. Destroyed entities
// are passed over.
template <class T, class Holder>
Generator<SimEntity*> FilterHeldSequence(const Holder& holder) {
    for (SimEntity* entity : holder.Items()) {
        if (entity->Destroyed()) continue;
        for (T& component : entity->template All<T>()) {
            if (Detail::IsUsable(component)) {
                co_yield entity;
                break;
            }
        }
    }
}

// The enabled T of the world's entities in the world that the participant
// owns and whose centre lies within range of the origin's centre in the
// ground plane (reaching exactly counts), each mapped through `select`
// (entity, component) to a pointer; null results are left out.
template <class T, class Select>
auto SelectForParticipantQuery(SimulationWorld& world, const ParticipantObject& participant, const SimEntity& origin,
                               int32_t range, Select select)
    -> Generator<decltype(select(std::declval<SimEntity&>(), std::declval<T&>()))> {
    int64_t limit = static_cast<int64_t>(range) * range;
    for (EntityComponentPair<T> pair : world.Components().template All<T>()) {
        SimEntity& entity = *pair.Entity;
        if (entity.Owner() != &participant || !entity.InWorld() || !Detail::IsUsable(*pair.Component)) continue;
        if (Detail::HorizontalDistanceSquared(entity.CenterPosition(), origin.CenterPosition()) > limit) continue;
        if (auto selected = select(entity, *pair.Component)) co_yield selected;
    }
}

} // namespace Veltor::Common
