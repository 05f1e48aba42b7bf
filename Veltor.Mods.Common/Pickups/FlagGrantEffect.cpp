/*
 * Grants a flag through the granter components that entities already carry, with the box as the
 * source. Granters picks the components for the configured flag, and Accepts and GrantTo are both
 * built on it, so the draw and the activation judge an entity by the same test. Activate serves
 * the collector first, then the entities found by ExtraTargets. Nothing is deferred: the grants
 * and the search read the box, so they must run while it exists.
 */
#include "Veltor.Mods.Common/Pickups/FlagGrantEffect.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

// The effect keeps the config's address, so the config has to outlive it.
std::unique_ptr<Object> FlagGrantEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FlagGrantEffect>(context, *this);
}

const TypeInfo& FlagGrantEffectConfig::StaticType() {
    // The marker follows FlagName directly; keep the two together when adding fields.
    static const TypeInfo& info = TypeInfo::Describe<FlagGrantEffectConfig>("FlagGrantEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("FlagName", &FlagGrantEffectConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("GrantCount", &FlagGrantEffectConfig::GrantCount)
                                      .Field("DurationTicks", &FlagGrantEffectConfig::DurationTicks)
                                      .Field("Range", &FlagGrantEffectConfig::Range)
                                      .Field("MaxExtraTargets", &FlagGrantEffectConfig::MaxExtraTargets)
                                      .Creatable();
    return info;
}

// The pointers refer to components inside the entity and are meant for immediate use, not for
// keeping.
std::vector<ExternalFlagGranter*> FlagGrantEffect::Granters(const SimEntity& entity) const {
    std::vector<ExternalFlagGranter*> granters;
    for (ExternalFlagGranter& granter : entity.All<ExternalFlagGranter>())
        if (granter.Config().FlagName == config_->FlagName) granters.push_back(&granter);
    return granters;
}

bool FlagGrantEffect::Accepts(const SimEntity& entity) const {
    const std::vector<ExternalFlagGranter*> granters = Granters(entity);
    return std::any_of(granters.begin(), granters.end(),
                       [&](const ExternalFlagGranter* g) { return g->CanGrantFrom(&Box()); });
}

// With GrantCount 3 and a first granter that accepts twice, grants 1 and 2 go through it and the
// third through the next one that accepts. A GrantCount of 0 or less grants nothing.
int32_t FlagGrantEffect::GrantTo(SimEntity& entity) const {
    const std::vector<ExternalFlagGranter*> granters = Granters(entity);
    ExternalFlagGranter* chosen = nullptr;
    int32_t granted = 0;
    for (int32_t i = 0; i < config_->GrantCount; ++i) {
        // Asked again before each grant, because the previous grant may have changed the answer.
        if (chosen == nullptr || !chosen->CanGrantFrom(&Box())) {
            auto next = std::find_if(granters.begin(), granters.end(),
                                     [&](const ExternalFlagGranter* g) { return g->CanGrantFrom(&Box()); });
            // No granter accepts any more, so the result falls short of GrantCount.
            if (next == granters.end()) break;
            chosen = *next;
        }
        chosen->Grant(entity, &Box(), config_->DurationTicks, 0);
        ++granted;
    }
    return granted;
}

std::vector<SimEntity*> FlagGrantEffect::ExtraTargets(const SimEntity& collector) const {
    const Int3Position centre = Box().CenterPosition();
    std::vector<SimEntity*> targets;
    // The collector is left out because Activate serves it separately. Entities that cannot take
    // the flag are dropped before the cut below, so they use up none of the places.
    for (SimEntity* e : Box().World().FindEntitiesInCircle(centre, config_->Range))
        if (e != &Box() && e != &collector && e->InWorld() && !e->IsDead() && e->Owner() == collector.Owner() &&
            Accepts(*e))
            targets.push_back(e);
    // The sort is stable, so entities at equal distance keep the order of the world's search and
    // the cut stays repeatable. Squared lengths give the same order without a root.
    std::stable_sort(targets.begin(), targets.end(), [&](const SimEntity* a, const SimEntity* b) {
        return (a->CenterPosition() - centre).LengthSquared() < (b->CenterPosition() - centre).LengthSquared();
    });
    // The sign is tested first, so a negative limit never reaches the cast to an unsigned size. A
    // limit of 4 with 7 found drops the 3 farthest.
    if (config_->MaxExtraTargets >= 0 && static_cast<int64_t>(targets.size()) > config_->MaxExtraTargets)
        targets.resize(static_cast<size_t>(config_->MaxExtraTargets));
    return targets;
}

int32_t FlagGrantEffect::ShareFor(SimEntity& collector) {
    return Accepts(collector) ? PickupEffect::ShareFor(collector) : 0;
}

void FlagGrantEffect::Activate(SimEntity& collector) {
    // A collector that has died or left the world gets nothing, but the others are still served.
    if (collector.InWorld() && !collector.IsDead()) GrantTo(collector);
    for (SimEntity* target : ExtraTargets(collector)) GrantTo(*target);
    PickupEffect::Activate(collector);
}

const TypeInfo& FlagGrantEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagGrantEffect>("FlagGrantEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
