/*
 * Raises the level of a box's collector and of its owner's other entities near the box. ShareFor
 * keeps the effect out of the draw when the collector itself can gain nothing; once drawn,
 * Activate takes the list from Targets, queues one level gain for each entry and finishes with the
 * base's feedback.
 */
#include "Veltor.Mods.Common/Pickups/LevelUpEffect.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"

#include <memory>

namespace Veltor::Common {

namespace {
// An entity without ExperienceLevels counts as unable to gain a level.
bool CanGainLevel(const SimEntity& entity) {
    const ExperienceLevels* levels = entity.GetOrDefault<ExperienceLevels>();
    return levels != nullptr && levels->CanGainLevel();
}
} // namespace

std::unique_ptr<Object> LevelUpEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LevelUpEffect>(context, *this);
}

const TypeInfo& LevelUpEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LevelUpEffectConfig>("LevelUpEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("Levels", &LevelUpEffectConfig::Levels)
                                      .Field("Range", &LevelUpEffectConfig::Range)
                                      .Field("MaxExtraTargets", &LevelUpEffectConfig::MaxExtraTargets)
                                      .Creatable();
    return info;
}

int32_t LevelUpEffect::ShareFor(SimEntity& collector) {
    return CanGainLevel(collector) ? PickupEffect::ShareFor(collector) : 0;
}

std::vector<SimEntity*> LevelUpEffect::Targets(SimEntity& collector) const {
    std::vector<SimEntity*> targets;
    for (SimEntity* e : Box().World().FindEntitiesInCircle(Box().CenterPosition(), config_->Range)) {
        // The limit is tested before each candidate and the collector is appended after the loop,
        // outside it: with 4 at most five entities come back, with 0 the collector alone.
        if (config_->MaxExtraTargets >= 0 && static_cast<int64_t>(targets.size()) >= config_->MaxExtraTargets) break;
        if (e != &collector && e->Owner() == collector.Owner() && CanGainLevel(*e)) targets.push_back(e);
    }
    targets.push_back(&collector);
    return targets;
}

void LevelUpEffect::Activate(SimEntity& collector) {
    // Each task holds a shared pointer and its own copy of Levels, so it needs nothing from this
    // effect when it runs. Death is tested only then, because the target may die later in the
    // frame.
    for (SimEntity* target : Targets(collector))
        collector.World().AddFrameEndTask(
            [self = target->shared_from_this(), levels = config_->Levels](SimulationWorld&) {
                if (self->IsDead()) return;
                if (ExperienceLevels* experience = self->GetOrDefault<ExperienceLevels>())
                    experience->GainLevels(levels, false);
            });
    PickupEffect::Activate(collector);
}

const TypeInfo& LevelUpEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LevelUpEffect>("LevelUpEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
