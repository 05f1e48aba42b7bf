#pragma once

// Sends an idle entity to rest on a landing pad of its owner: the nearest
// (squared cell distance; equally near pads in world order) within the
// search range that is alive, in the world and free for it. A flyer docks
// on it, any other mover moves onto it. Without such a pad the entity waits
// a random retry delay and, idle again, looks again.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Movement/Docking/IdleLandingSpotConfig.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor::Common {

class IdleLandingSpotComponent final : public ConditionalComponentOf<IdleLandingSpotConfig>, public BecameIdleListener {
public:
    // What the search hands a found pad to: (component, entity, pad).
    using Handler = std::function<void(IdleLandingSpotComponent&, SimEntity&, SimEntity&)>;

    explicit IdleLandingSpotComponent(const IdleLandingSpotConfig* config) : ConditionalComponentOf(config) {}

    // Alive, of the searcher's owner, in the world, and its landing
    // reservation free for the searcher.
    static bool IsCandidate(const SimEntity& searcher, const SimEntity& pad);
    // The candidate pads within the search range, nearest first.
    std::vector<SimEntity*> Candidates(const SimEntity& entity) const;
    // The forwarding callback of the search: it calls LandOn.
    static Handler ForwardToComponent();
    // Docks a flyer on the pad; moves any other mover onto it.
    void LandOn(SimEntity& entity, SimEntity& pad);

    // The nearest candidate goes to the handler; without one the entity
    // waits the retry delay. True when a pad was found.
    bool Search(SimEntity& entity, const Handler& handler);
    void BecameIdle(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
