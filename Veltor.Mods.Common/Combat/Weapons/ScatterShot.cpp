/*
 * Resolves weapon names, gathers an entity's modifiers into the launch arguments, and launches a
 * single shot. Names are resolved up front to weapon pointers; ScatterShotTask then wraps
 * arguments and source into a callable that runs LaunchScatterShot later. The shots of a run share
 * one ScatterSource, through which both the launch and the centre lookup reach the entity.
 */
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"

#include <fmt/format.h>

namespace Veltor::Common {

const WeaponDefinition& ResolveWeaponName(const RuleSet::WeaponTable& weapons, std::string_view name) {
    // The lookup uses the lower-case key, so 'Grenade' and 'GRENADE' both find 'grenade'. An entry
    // holding a null pointer counts as undefined. The returned reference is to the object the
    // table's shared pointer holds.
    const std::string key = AsciiLowerCase(name);
    const std::shared_ptr<const WeaponDefinition>* found = weapons.Find(key);
    if (found == nullptr || *found == nullptr)
        throw ContentError(fmt::format("The weapon '{}' is not defined in the rules.", key));
    return **found;
}

std::vector<const WeaponDefinition*> ResolveWeaponNames(const RuleSet::WeaponTable& weapons,
                                                        std::span<const std::string> names) {
    std::vector<const WeaponDefinition*> resolved;
    resolved.reserve(names.size());
    // Duplicates stay duplicated, so results match names by index. The first unknown name throws
    // and no partial list is returned.
    for (const std::string& name : names) resolved.push_back(&ResolveWeaponName(weapons, name));
    return resolved;
}

TurnAngle ZeroFacing() noexcept { return TurnAngle(0); }

void CollectWeaponModifiers(const SimEntity& entity, ProjectileArgs& args) {
    // A new list is made instead of clearing the old one, because copies of the args may share it.
    // The other two lists are cleared and refilled, so calling this again does not add the same
    // modifiers twice.
    auto damage = std::make_shared<std::vector<int32_t>>();
    for (const DamageModifierSource& m : entity.All<DamageModifierSource>()) damage->push_back(m.DamagePercent());
    args.DamageModifiers = std::move(damage);
    args.InaccuracyModifiers.clear();
    for (const InaccuracyModifierSource& m : entity.All<InaccuracyModifierSource>())
        args.InaccuracyModifiers.push_back(m.InaccuracyPercent());
    args.RangeModifiers.clear();
    for (const RangeModifierSource& m : entity.All<RangeModifierSource>())
        args.RangeModifiers.push_back(m.RangePercent());
}

std::function<Int3Position()> SourceCentreOf(std::shared_ptr<const ScatterSource> source) {
    return [source = std::move(source)] {
        // Checked on each call, so building the function with a null source does not throw.
        // Holding the source does not keep its entity alive, since Entity is a plain pointer.
        if (source == nullptr || source->Entity == nullptr) throw NullReferenceError("a thrown shot has no source");
        return source->Entity->CenterPosition();
    };
}

void LaunchScatterShot(SimulationWorld&, const ProjectileArgs& args, const ScatterSource& source) {
    if (args.Weapon == nullptr) throw NullReferenceError("a thrown shot has no weapon");
    if (source.Entity == nullptr) throw NullReferenceError("a thrown shot has no source entity");
    const WeaponDefinition& weapon = *args.Weapon;
    if (weapon.projectile == nullptr) return;
    SimEntity& entity = *source.Entity;
    // The task already runs at the end of the frame, so the effect joins now.
    if (std::unique_ptr<WorldEffect> projectile = weapon.projectile->Create(args))
        entity.World().AddEffect(std::move(projectile));
    if (weapon.Report.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    // Which report plays is no part of the match: the local generator picks it.
    std::optional<std::string> sound = RandomElement(weapon.Report, entity.World().LocalRandom());
    player->PlayAtWithVolume(false, *sound, entity.CenterPosition(), 1.0f);
}

std::function<void(SimulationWorld&)> ScatterShotTask(ProjectileArgs args,
                                                      std::shared_ptr<const ScatterSource> source) {
    // A null source is refused when the task is made; a missing weapon or entity only shows when
    // it runs.
    if (source == nullptr) throw ArgumentNullError("source");
    return [args = std::move(args), source = std::move(source)](SimulationWorld& world) {
        LaunchScatterShot(world, args, *source);
    };
}

} // namespace Veltor::Common
