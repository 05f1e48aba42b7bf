/*
 * Turns a weapon's rules node into a loaded weapon, then answers what it may target and passes its
 * impacts on to its warheads. Construction merges the node's children, loads the plain fields, and
 * builds the projectile and then the warheads through one shared helper. Target checks reduce each
 * kind of target to a set of types and compare that with validTargets and invalidTargets. Impacts
 * run warheads directly or queue them on the firer's world, according to each warhead's Delay.
 */
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/DelayedWarheadTask.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <string>

namespace Veltor {

namespace {

// A new object of the class named by the entry's value + suffix, when the
// registry knows it as a creatable T; null (logged) otherwise.
template <class T>
std::shared_ptr<T> CreatePart(const TypeRegistry& types, const TextEntry& entry, std::string_view suffix) {
    // The entry's value and the suffix are simply joined: "Bullet" with "Projectile" looks up
    // "BulletProjectile".
    std::string className = std::string(entry.Node().Value().View()) + std::string(suffix);
    const TypeInfo* type = types.Find(className);
    // The Is test keeps a registered class of another family from being created as a T. The null
    // test has to stay first, since the other two dereference the type.
    if (type == nullptr || !type->IsCreatable() || !type->Is(T::StaticType())) {
        WriteLogLine(WeaponDefinition::LogChannel,
                     fmt::format("The weapon's {} '{}' names no {} class; it is left out.", entry.Key().View(),
                                 className, T::StaticType().Name()));
        return nullptr;
    }
    std::unique_ptr<T> part = types.CreateAs<T>(className);
    try {
        // RulesLoaded has to follow the field loading because it checks the loaded values. A
        // ContentError from either step is rethrown with the entry's location, key and class in
        // front; other exceptions pass through unchanged.
        TypedObjectLoader::LoadFieldsFromTextNode(*part, entry.Node());
        part->RulesLoaded();
    } catch (const ContentError& error) {
        throw ContentError(
            fmt::format("{}: {} '{}': {}", entry.Location().ToString(), entry.Key().View(), className, error.what()));
    }
    return std::shared_ptr<T>(std::move(part));
}

} // namespace

WeaponDefinition::WeaponDefinition() : validTargets(TargetTypeSet(DefaultValidTargets)) {}

// Delegates to the default constructor first, so settings absent from the node keep their
// defaults. All later steps read the merged copy; the caller's node is left as it was.
WeaponDefinition::WeaponDefinition(const TypeRegistry& types, const TextNode& node) : WeaponDefinition() {
    std::vector<TextEntry> children(node.Children().begin(), node.Children().end());
    TextNode merged = node.WithChildren(MergeTextNodeLists({&children}));
    TypedObjectLoader::LoadFieldsFromTextNode(*this, merged);
    projectile = LoadProjectile(types, merged);
    // Runs after the weapon's fields are loaded but before its warheads are, so a projectile's
    // WeaponLoaded sees an empty warheads list.
    if (projectile != nullptr) projectile->WeaponLoaded(*this);
    warheads = LoadWarheads(types, merged);
}

WeaponDefinition::~WeaponDefinition() = default;

const TypeInfo& WeaponDefinition::StaticType() {
    // KeyNamed maps the members with a lower-case first letter to the capitalised keys used in
    // rules text. The projectile and warheads are not fields here, as they are built from their
    // entries by LoadProjectile and LoadWarheads.
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponDefinition>("WeaponDefinition")
            .Field("validTargets", &WeaponDefinition::validTargets, FieldOptions::KeyNamed("ValidTargets"))
            .Field("invalidTargets", &WeaponDefinition::invalidTargets, FieldOptions::KeyNamed("InvalidTargets"))
            .Field("BurstDelays", &WeaponDefinition::BurstDelays)
            .Field("Range", &WeaponDefinition::Range)
            .Field("MinRange", &WeaponDefinition::MinRange)
            .Field("FirstBurstTargetOffset", &WeaponDefinition::FirstBurstTargetOffset)
            .Field("FollowingBurstTargetOffset", &WeaponDefinition::FollowingBurstTargetOffset)
            .Field("ReloadDelay", &WeaponDefinition::ReloadDelay)
            .Field("Burst", &WeaponDefinition::Burst)
            .Field("targetSelf", &WeaponDefinition::targetSelf, FieldOptions::KeyNamed("TargetSelf"))
            .Field("airThreshold", &WeaponDefinition::airThreshold, FieldOptions::KeyNamed("AirThreshold"))
            .Field("AimsAtCenter", &WeaponDefinition::AimsAtCenter)
            .Field("Report", &WeaponDefinition::Report)
            .Field("StartBurstReport", &WeaponDefinition::StartBurstReport)
            .Field("AfterFireSound", &WeaponDefinition::AfterFireSound)
            .Field("AfterFireSoundDelay", &WeaponDefinition::AfterFireSoundDelay)
            .Creatable();
    return info;
}

// Accepts "Warhead" and "Warhead@hit" but not "WarheadHit". The length test keeps the index of the
// '@' inside the key.
bool WeaponDefinition::IsWarheadKey(std::string_view key) noexcept {
    return key == WarheadKey ||
           (key.size() > WarheadKey.size() && key.starts_with(WarheadKey) && key[WarheadKey.size()] == '@');
}

TargetTypeSet WeaponDefinition::AirTargetTypes() {
    static const TargetTypeSet air{AirTargetType};
    return air;
}

// The first projectile entry decides: if its class is unknown the result is null, and later
// entries are not tried.
std::shared_ptr<ProjectileDefinition> WeaponDefinition::LoadProjectile(const TypeRegistry& types,
                                                                       const TextNode& node) {
    for (const TextEntry& child : node.Children())
        if (child.Key().View() == ProjectileKey)
            return CreatePart<ProjectileDefinition>(types, child, ProjectileDefinition::ClassSuffix);
    return nullptr;
}

std::vector<std::shared_ptr<WarheadDefinition>> WeaponDefinition::LoadWarheads(const TypeRegistry& types,
                                                                               const TextNode& node) {
    std::vector<std::shared_ptr<WarheadDefinition>> result;
    for (const TextEntry& child : node.Children()) {
        if (!IsWarheadKey(child.Key().View())) continue;
        // Nulls are dropped here, which lets Impact dereference each list element without a test.
        if (auto warhead = CreatePart<WarheadDefinition>(types, child, WarheadDefinition::ClassSuffix))
            result.push_back(std::move(warhead));
    }
    return result;
}

// Both sets must agree, so a type listed in each of them is refused, and so is an empty set of
// types.
bool WeaponDefinition::AcceptsTypes(TargetTypeSet types) const noexcept {
    return types.Overlaps(validTargets) && !types.Overlaps(invalidTargets);
}

bool WeaponDefinition::IsValidTarget(const CommandTarget& target, const SimulationWorld& world,
                                     const SimEntity* firer) const {
    switch (target.Kind()) {
    case TargetKind::Entity: {
        const SimEntity& entity = *target.TargetEntity();
        // Compares identity, not type: another entity of the same kind as the firer can still be a
        // target. A null firer matches no entity.
        if (!targetSelf && &entity == firer) return false;
        return AcceptsTypes(entity.CollectFromEnabledComponents());
    }
    case TargetKind::FrozenImage: {
        const FrozenImage& image = *target.TargetFrozenImage();
        if (image.Entity() == nullptr) return false;
        // The firer's null test matters: without it, an image whose LiveEntity is null would equal
        // a null firer and be refused.
        if (!targetSelf && firer != nullptr && image.LiveEntity() == firer) return false;
        return AcceptsTypes(image.TargetTypes());
    }
    case TargetKind::Terrain: {
        const GridMap* map = world.Map();
        if (map == nullptr) return false;
        Int3Position centre = target.CenterPosition();
        // Tested before the cell lookup, so a point in the air is judged without regard to the
        // cell below it. At the default threshold a height of 129 counts as air, which the default
        // Ground and Water types refuse, while 128 goes on to the terrain.
        if (map->HeightAboveTerrain(centre) > airThreshold) return AcceptsTypes(AirTargetTypes());
        PackedCell cell = map->CellOfPosition(centre);
        // Has to precede the next line, which looks up the cell's terrain index and dereferences
        // the map's rules.
        if (!map->Contains(cell) || map->Rules() == nullptr) return false;
        std::vector<std::string> names = map->Rules()->TileSet().TerrainTargetTypes(map->TerrainTypeIndexOfCell(cell));
        return AcceptsTypes(TargetTypeSet::FromKnownNames(names));
    }
    case TargetKind::None: break;
    }
    return false;
}

// Builds the args for an impact that has no projectile behind it, then shares the other overload's
// dispatch. The weapon is entered as this, without ownership, so it must outlive any use of the
// args.
void WeaponDefinition::Impact(const CommandTarget& target, const std::shared_ptr<SimEntity>& firer) const {
    if (firer == nullptr) throw ArgumentNullError("firer");
    ImpactArgs args;
    args.weapon = this;
    args.firer = firer;
    args.target = target;
    // A firer without a position leaves sourcePosition at its default instead of being asked for
    // its centre.
    if (firer->Position() != nullptr) args.sourcePosition = firer->CenterPosition();
    Impact(target, args);
}

void WeaponDefinition::Impact(const CommandTarget& target, const ImpactArgs& args) const {
    if (args.firer == nullptr) throw ArgumentNullError("args.firer");
    const std::shared_ptr<SimEntity>& firer = args.firer;
    for (const std::shared_ptr<WarheadDefinition>& warhead : warheads) {
        // Delays of 0 and below act inside this call, so a warhead listed later can take effect
        // before an earlier one with a Delay of 2. The queued task is given the current frame
        // number as the start of its wait.
        if (warhead->Delay < 1)
            warhead->DoImpact(target, args);
        else
            firer->World().AddFrameEndTask(DelayedWarheadTask(warhead, target, args, firer->World().FrameNumber()));
    }
}

} // namespace Veltor
