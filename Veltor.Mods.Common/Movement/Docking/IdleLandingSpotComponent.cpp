/*
 * Finds an idle entity a pad to rest on and queues the action that takes it there. BecameIdle
 * starts a search, Candidates gathers and sorts the pads, and the first one goes through the
 * handler to LandOn. When there is none, a random wait is queued, after which the entity is idle
 * again and the search repeats. The component keeps no state between searches, so each one looks
 * at the pads afresh.
 */
#include "Veltor.Mods.Common/Movement/Docking/IdleLandingSpotComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include <algorithm>

namespace Veltor::Common {

void IdleLandingSpotConfig::CheckDelays() const {
    CheckDelayRange("MinRetryDelay", MinRetryDelay, "MaxRetryDelay", MaxRetryDelay);
}

void IdleLandingSpotConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Runs at load, so a reversed pair of delays is reported before Search draws a number from the
    // range.
    CheckDelays();
}

std::unique_ptr<Object> IdleLandingSpotConfig::Create(EntityInitContext&) const {
    return std::make_unique<IdleLandingSpotComponent>(this);
}

const TypeInfo& IdleLandingSpotConfig::StaticType() {
    using C = IdleLandingSpotConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("IdleLandingSpotConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SearchRange", &C::SearchRange)
                                      .Field("MinRetryDelay", &C::MinRetryDelay)
                                      .Field("MaxRetryDelay", &C::MaxRetryDelay)
                                      .Creatable();
    return info;
}

const TypeInfo& IdleLandingSpotComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<IdleLandingSpotComponent>("IdleLandingSpotComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<BecameIdleListener>();
    return info;
}

bool IdleLandingSpotComponent::IsCandidate(const SimEntity& searcher, const SimEntity& pad) {
    // Excludes the searcher itself, which may carry a reservation too, and settles that the pad
    // has one before IsFreeFor is asked.
    if (&pad == &searcher || pad.GetOrDefault<LandingReservation>() == nullptr) return false;
    if (!LandingReservation::IsFreeFor(pad, searcher)) return false;
    return !pad.IsDead() && pad.Owner() == searcher.Owner() && pad.InWorld();
}

std::vector<SimEntity*> IdleLandingSpotComponent::Candidates(const SimEntity& entity) const {
    struct Candidate {
        int64_t Key;
        SimEntity* Pad;
    };
    std::vector<Candidate> candidates;
    const Int3Position centre = entity.CenterPosition();
    const int64_t range = Config().SearchRange.Length;
    const PackedCell here = entity.Location();
    entity.World().Components().ForEach<LandingReservation>([&](auto&& padEntity, LandingReservation&) {
        SimEntity& pad = padEntity;
        const Int3Offset d = pad.CenterPosition() - centre;
        // Horizontal distance only, squared in 64 bits, with the edge included: at range 5120 an
        // offset of (4096, 3072) gives 26214400, equal to 5120 squared, and stays in.
        if (int64_t{d.X} * d.X + int64_t{d.Y} * d.Y > range * range) return;
        if (!IsCandidate(entity, pad)) return;
        const int64_t dx = int64_t{pad.Location().X()} - here.X();
        const int64_t dy = int64_t{pad.Location().Y()} - here.Y();
        // The key is in cells while the range test above is in world units: a pad 3 cells over and
        // 0 down has key 9 and comes before one 2 over and 3 down, key 13.
        candidates.push_back({dx * dx + dy * dy, &pad});
    });
    // Stable: equally near pads keep the world's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Key < b.Key; });
    std::vector<SimEntity*> pads;
    pads.reserve(candidates.size());
    for (const Candidate& c : candidates) pads.push_back(c.Pad);
    return pads;
}

IdleLandingSpotComponent::Handler IdleLandingSpotComponent::ForwardToComponent() {
    return
        [](IdleLandingSpotComponent& component, SimEntity& entity, SimEntity& pad) { component.LandOn(entity, pad); };
}

void IdleLandingSpotComponent::LandOn(SimEntity& entity, SimEntity& pad) {
    if (entity.GetOrDefault<AirMover>() != nullptr) {
        entity.QueueAction(false, std::make_shared<DockAtEntityAction>(entity, &pad, true));
        return;
    }
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) return;
    // A mover may give no move, and then nothing is queued.
    if (std::shared_ptr<EntityAction> move =
            mover->MoveToTarget(entity, CommandTarget::Entity(pad.shared_from_this()), std::nullopt, std::nullopt))
        entity.QueueAction(false, std::move(move));
}

bool IdleLandingSpotComponent::Search(SimEntity& entity, const Handler& handler) {
    const std::vector<SimEntity*> pads = Candidates(entity);
    if (!pads.empty()) {
        handler(*this, entity, *pads.front());
        return true;
    }
    // The 1 added makes the maximum itself reachable: 10 and 15 ask for Next(10, 16), a wait of 10
    // to 15 ticks.
    const int32_t delay = entity.World().SharedRandom().Next(Config().MinRetryDelay, Config().MaxRetryDelay + 1);
    entity.QueueAction(false, std::make_shared<WaitTicksAction>(delay, true));
    return false;
}

void IdleLandingSpotComponent::BecameIdle(SimEntity& entity) {
    if (IsDisabled()) return;
    // One handler serves every component, as it captures nothing and receives the component as an
    // argument.
    static const Handler forward = ForwardToComponent();
    Search(entity, forward);
}

} // namespace Veltor::Common
