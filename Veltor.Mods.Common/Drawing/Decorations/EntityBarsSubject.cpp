/*
 * Reads an entity's components afresh on each call and packs them into the value types the status
 * bars draw from; nothing is cached, so a Health or ProgressDisplay component is looked up again
 * each time.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

namespace Veltor::Common {

bool EntityBarsSubject::InWorld() const { return entity_->InWorld(); }

bool EntityBarsSubject::IsDead() const { return entity_->IsDead(); }

Int3Position EntityBarsSubject::CenterPosition() const { return entity_->CenterPosition(); }

std::optional<BarsSubject::HealthReading> EntityBarsSubject::Health() const {
    // An entity without the component yields an empty optional, which keeps "no health" apart from
    // a reading of zero hit points.
    const Common::Health* health = entity_->GetOrDefault<Common::Health>();
    if (health == nullptr) return std::nullopt;
    return HealthReading{health->IsDead(), health->HitPoints(), health->DisplayedHitPoints(), health->MaxHitPoints(),
                         health->DamageState()};
}

std::vector<BarsSubject::ValueBar> EntityBarsSubject::ValueBars() const {
    std::vector<ValueBar> bars;
    for (const ProgressDisplay& display : entity_->All<ProgressDisplay>())
        bars.push_back({display.ProgressFraction(), display.ProgressColour(), display.ProgressFlag()});
    return bars;
}

} // namespace Veltor::Common
