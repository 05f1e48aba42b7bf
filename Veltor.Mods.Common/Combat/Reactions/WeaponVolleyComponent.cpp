/*
 * Throws a random spread of shots around an entity for each of its weapons. Loading the rules
 * checks the ranges and resolves the weapon names; FireVolley then draws counts, distances and
 * angles, and hands each shot to a frame-end task with its own projectile arguments. The shots of
 * one volley share a single source object. The generator belongs to the whole world, so adding,
 * dropping or reordering a draw changes the results of whatever draws after it.
 */
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"

#include <fmt/format.h>

namespace Veltor::Common {

void WeaponVolleyComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // The sizes are tested first because the range check below reads elements 0 and 1 of both
    // lists.
    if (VolleyCount.size() < 2)
        throw ContentError(
            fmt::format("VolleyCount needs a minimum and a maximum; it has {} value(s).", VolleyCount.size()));
    if (VolleyDistance.size() < 2)
        throw ContentError(
            fmt::format("VolleyDistance needs a minimum and a maximum; it has {} value(s).", VolleyDistance.size()));
    // A draw from an empty range has no answer: refuse it here, not in play.
    if (VolleyCount[0] > VolleyCount[1] || VolleyDistance[0] > VolleyDistance[1])
        throw ContentError(fmt::format("A weapon volley's minimum may not exceed its maximum (VolleyCount {}, {}; "
                                       "VolleyDistance {}, {}).",
                                       VolleyCount[0], VolleyCount[1], VolleyDistance[0], VolleyDistance[1]));
    weapons_ = ResolveWeaponNames(rules.Weapons(), WeaponNames);
}

std::unique_ptr<Object> WeaponVolleyComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<WeaponVolleyComponent>(this);
}

const TypeInfo& WeaponVolleyComponentConfig::StaticType() {
    using C = WeaponVolleyComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponVolleyComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("WeaponNames", &C::WeaponNames)
                                      .Field("VolleyCount", &C::VolleyCount)
                                      .Field("VolleyDistance", &C::VolleyDistance)
                                      .Creatable();
    return info;
}

void WeaponVolleyComponent::FireVolley(SimEntity& entity) {
    if (IsDisabled()) return;
    const auto& count = Config().VolleyCount;
    const auto& distance = Config().VolleyDistance;
    // The rules check both ranges; a configuration made in code is held to it here.
    if (count.size() < 2 || distance.size() < 2 || count[0] > count[1] || distance[0] > distance[1])
        throw InvalidOperationError("a weapon volley needs a minimum and a maximum not below it in VolleyCount "
                                    "and VolleyDistance");
    MtRandom& random = entity.World().SharedRandom();
    // Shared ownership, since the queued tasks run after this method has returned and each of them
    // needs the source.
    auto source = std::make_shared<const ScatterSource>(ScatterSource{&entity});
    for (const WeaponDefinition* weapon : Config().Weapons()) {
        // With 3, 10 this gives 3 to 9 shots. A count of 0 or less launches nothing, yet the
        // distance below is still asked for.
        const int32_t shots = random.Next(count[0], count[1]);
        const int32_t length = random.Next(distance[0], distance[1]);
        for (int32_t shot = 0; shot < shots; ++shot) {
            // The direction places the aim point. The facing is drawn separately, so a shot need
            // not start out pointing at its aim.
            const TurnAngle direction(random.Next(1024));
            const TurnAngle facing(random.Next(1024));
            const Int3Position centre = entity.CenterPosition();
            // One length serves all shots of a weapon, so their aim points lie on one circle
            // around the centre: with length 3000 and direction 0 the aim has the centre's X and Z
            // and a Y lower by 3000.
            const Int3Position aim = centre + Int3Offset(0, -length, 0).Rotate(IntRotation::FromYaw(direction));
            ProjectileArgs args;
            args.Weapon = weapon;
            args.Firer = entity.shared_from_this();
            args.Facing = facing;
            CollectWeaponModifiers(entity, args);
            args.Source = centre;
            args.CurrentSource = SourceCentreOf(source);
            args.CurrentFacing = ZeroFacing;
            args.Target = CommandTarget::Position(aim);
            args.PassiveTarget = aim;
            // The arguments are built anew in each pass, so moving them into the task takes
            // nothing from the next shot.
            entity.World().AddFrameEndTask(ScatterShotTask(std::move(args), source));
        }
    }
}

const TypeInfo& WeaponVolleyComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WeaponVolleyComponent>("WeaponVolleyComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>();
    return info;
}

} // namespace Veltor::Common
