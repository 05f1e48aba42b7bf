/*
 * Runs one beam from launch to removal on two separate countdowns, one for its life and one for
 * its impacts. Tick may move endPosition_, then lands the weapon there, and Renderables draws to
 * the same point, so the drawn end and the impact agree. The launch arguments are kept as a member
 * and supply the fixed near end.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviour.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Tesk/Effects/ModelDrawItem.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviourConfig.h"

#include <algorithm>

namespace Veltor::Tesk {

// The impact count is capped by the lifetime: Lifetime 2 with ImpactDuration 5 gives 2 impact
// ticks. The far end starts at PassiveTarget and stays there unless tracking moves it. Tick and
// Renderables use Firer without a null test, so they rely on the checks here.
RangeLimitedBehaviour::RangeLimitedBehaviour(const RangeLimitedBehaviourConfig& config, const ProjectileArgs& args)
    : args_(args), config_(&config), ticksLeft_(config.Lifetime),
      impactTicksLeft_(std::min(config.ImpactDuration, config.Lifetime)), endPosition_(args.PassiveTarget) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    if (args.Firer == nullptr) throw ArgumentNullError("args.Firer");
}

void RangeLimitedBehaviour::Tick(SimulationWorld& world) {
    if (--ticksLeft_ < 0) Common::QueueEffectRemoval(world, *this);
    if (config_->TrackTarget && args_.Target.IsValidFor(args_.Firer->Owner())) {
        if (args_.Weapon->AimsAtCenter) {
            endPosition_ = args_.Target.CenterPosition();
        } else {
            const CommandTarget::PositionList positions = args_.Target.Positions();
            // With no positions to choose from, the far end stays where it was last.
            if (positions != nullptr && !positions->empty()) endPosition_ = ClosestPositionTo(*positions, args_.Source);
        }
    }
    // Counts down before testing: from 1, the first tick reaches 0 and lands the weapon, the
    // second reaches -1 and returns. A start value of 0 gives no impact.
    if (--impactTicksLeft_ < 0) return;
    Common::HandOverImpact(args_, CommandTarget::Position(endPosition_), endPosition_, endPosition_ - args_.Source,
                           args_.Facing);
}

RenderableList RangeLimitedBehaviour::Renderables(const WorldDrawView&) const {
    RenderableList items;
    items.push_back(std::make_shared<ModelDrawItem>(args_.Source, 0, endPosition_ - args_.Source,
                                                    config_->DrawResourceA, config_->DrawResourceB, config_->DrawValueA,
                                                    config_->DrawResourceC, config_->DrawValueB, config_->DrawResourceD,
                                                    &args_.Firer->World()));
    return items;
}

const TypeInfo& RangeLimitedBehaviour::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RangeLimitedBehaviour>("RangeLimitedBehaviour").Base<WorldEffect>();
    return info;
}

} // namespace Veltor::Tesk
