/*
 * Fires a second weapon from an impact at cells picked from a text pattern. Loading comes in two
 * steps: RulesLoaded checks the pattern against the grid, and RuleSetLoaded later looks up the
 * weapon, which DoImpact requires. On impact, PatternCells yields the fixed cells and then the
 * candidates for random picks, and LaunchAt turns each chosen cell into a projectile and a sound.
 * The shots inherit the damage modifiers and the firer of the impact that caused them.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ClusterImpact.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Lets a pattern separate its rows with blanks. The load check and PatternCells both go through
// here, so they count the same characters.
std::string WithoutWhiteSpace(const std::string& text) {
    std::string result;
    for (char c : text)
        if (!IsWhiteSpace(c)) result.push_back(c);
    return result;
}

// Follows the cluster warheads of the named weapon and of the weapons they
// name: a chain that comes back to a weapon on it would launch more shots
// from every impact without end, so it is refused. A name that is not
// defined ends the chain (its own warhead reports it).
void ClusterImpactRefuseCycle(const ClusterImpact::WeaponTable& weapons, const std::string& name,
                              std::vector<std::string>& chain) {
    // The repeated name is appended before the throw, so that the message shows the whole loop,
    // such as "a -> b -> a". Names are compared exactly, which is why callers pass them in lower
    // case.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        chain.push_back(name);
        throw ContentError(fmt::format("The Cluster warheads of the weapons {} lead back to '{}', which would "
                                       "launch shots without end.",
                                       fmt::join(chain, " -> "), name));
    }
    const std::shared_ptr<const WeaponDefinition>* found = weapons.Find(name);
    if (found == nullptr || *found == nullptr) return;
    // The chain holds just the path from the first weapon to this one. Removing the name again
    // after the loop lets two warheads name the same weapon without being taken for a cycle.
    chain.push_back(name);
    for (const auto& warhead : (*found)->warheads)
        if (const auto* cluster = dynamic_cast<const ClusterImpact*>(warhead.get()))
            ClusterImpactRefuseCycle(weapons, AsciiLowerCase(cluster->Weapon), chain);
    chain.pop_back();
}

} // namespace

const TypeInfo& ClusterImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClusterImpact>("ClusterWarhead")
                                      .Base<WarheadDefinition>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Weapon", &ClusterImpact::Weapon)
                                      .Field("Pattern", &ClusterImpact::Pattern)
                                      .Field("Dimensions", &ClusterImpact::Dimensions)
                                      .Field("RandomShots", &ClusterImpact::RandomShots)
                                      .Creatable();
    return info;
}

void ClusterImpact::RulesLoaded() {
    // Computed in 64 bits, as the product of two large dimensions can exceed 32. A negative side
    // counts as 0, in line with the loops of PatternCells, which then yield no cell. The default 3
    // by 3 grid needs 9 characters; surplus ones are accepted and not read.
    const int64_t cells = int64_t{Dimensions.X < 0 ? 0 : Dimensions.X} * (Dimensions.Y < 0 ? 0 : Dimensions.Y);
    const std::size_t given = WithoutWhiteSpace(Pattern).size();
    if (static_cast<int64_t>(given) < cells)
        throw ContentError(fmt::format("Pattern of a Cluster warhead has {} cells for a grid of {} by {}.", given,
                                       Dimensions.X, Dimensions.Y));
}

void ClusterImpact::ResolveWeapon(const WeaponTable& weapons) {
    const std::string name = AsciiLowerCase(Weapon);
    const std::shared_ptr<const WeaponDefinition>* found = weapons.Find(name);
    if (found == nullptr || *found == nullptr)
        throw ContentError(fmt::format("Weapon '{}' of a Cluster warhead is not defined.", name));
    std::vector<std::string> chain;
    // The chain starts at the named weapon, not at the one carrying this warhead. If a launches b
    // and b launches a, resolving the warhead of a follows b, a, b and is refused there.
    ClusterImpactRefuseCycle(weapons, name, chain);
    // Assigned last, so a failed lookup or a cycle leaves the previous value in place. The shared
    // pointer keeps the weapon alive as long as this warhead holds it.
    weapon_ = *found;
}

void ClusterImpact::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) { ResolveWeapon(rules.Weapons()); }

std::vector<PackedCell> ClusterImpact::PatternCells(PackedCell centre, bool random) const {
    const char wanted = random ? 'x' : 'X';
    const std::string chars = WithoutWhiteSpace(Pattern);
    // For a centre at x = 10, a width of 3 starts at 9 and covers 9 to 11. A width of 4 also
    // starts at 9 and covers 9 to 12, so an even grid reaches one cell further on the high side.
    const int32_t x0 = centre.X() - (Dimensions.X - 1) / 2;
    const int32_t y0 = centre.Y() - (Dimensions.Y - 1) / 2;
    std::vector<PackedCell> cells;
    std::size_t index = 0;
    for (int32_t y = 0; y < Dimensions.Y; ++y) {
        for (int32_t x = 0; x < Dimensions.X; ++x) {
            // A pattern short of the grid is refused at load; one built in
            // code just ends where its text does.
            if (index >= chars.size()) return cells;
            // The index moves on for each character, wanted or not, which keeps text and grid in
            // step. The comparison is case-sensitive: the default pattern gives one fixed cell,
            // the centre, and eight candidates.
            if (chars[index++] == wanted) cells.emplace_back(x0 + x, y0 + y, 0);
        }
    }
    return cells;
}

void ClusterImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    if (target.Kind() == TargetKind::None) return;
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    if (weapon_ == nullptr)
        throw InvalidOperationError(fmt::format("The Cluster warhead's weapon '{}' was never resolved.", Weapon));
    SimEntity& source = *args.firer;
    const GridMap* map = source.World().Map();
    if (map == nullptr) throw NullReferenceError("The Cluster warhead's world has no map.");
    const PackedCell centre = map->CellOfPosition(target.CenterPosition());
    // The fixed shots go first and draw nothing from the shared generator to choose their cells.
    for (PackedCell cell : PatternCells(centre, false)) LaunchAt(*map, source, target, cell, args);
    if (RandomShots == 0) return;
    const std::vector<PackedCell> candidates = PatternCells(centre, true);
    // With RandomShots at -1 and the default pattern this makes eight picks.
    const int32_t count = RandomShots >= 0 ? RandomShots : static_cast<int32_t>(candidates.size());
    // A positive RandomShots can meet a pattern without any 'x', which leaves RandomElement
    // nothing to choose from.
    if (candidates.empty()) return;
    for (int32_t i = 0; i < count; ++i) {
        // The pick is drawn before LaunchAt tests the cell, so a cell the weapon cannot aim at
        // uses up its shot without a replacement.
        LaunchAt(*map, source, target, RandomElement(candidates, source.World().SharedRandom()), args);
    }
}

void ClusterImpact::LaunchAt(const GridMap& map, SimEntity& source, const CommandTarget& target, PackedCell cell,
                             const ImpactArgs& args) const {
    SimulationWorld& world = source.World();
    const CommandTarget cellTarget = CommandTarget::Cell(map, cell, 0);
    // Leaves before anything is created, so a refused cell has neither projectile nor sound.
    if (!weapon_->IsValidTarget(cellTarget, world, &source)) return;
    const Int3Position cellCentre = map.CellCentre(cell);

    ProjectileArgs launch;
    launch.Weapon = weapon_.get();
    launch.Facing = (cellCentre - target.CenterPosition()).Yaw();
    // Target and cell centre are captured by value because the function may be called after this
    // one has returned. It asks the target for its centre on each call, whereas Facing is fixed at
    // launch.
    launch.CurrentFacing = [target, cellCentre] { return (cellCentre - target.CenterPosition()).Yaw(); };
    launch.DamageModifiers = args.damageModifiers ? args.damageModifiers : ImpactArgs::NoDamageModifiers();
    launch.Source = target.CenterPosition();
    launch.CurrentSource = [target] { return target.CenterPosition(); };
    // Requires the firer to be owned by a shared pointer already; shared_from_this fails
    // otherwise.
    launch.Firer = source.shared_from_this();
    launch.Target = cellTarget;
    launch.PassiveTarget = cellCentre;

    if (weapon_->projectile != nullptr) {
        std::unique_ptr<WorldEffect> projectile = weapon_->projectile->Create(launch);
        if (projectile != nullptr) {
            // Frame-end tasks are copyable functions: the effect waits in a
            // shared holder.
            auto held = std::make_shared<std::unique_ptr<WorldEffect>>(std::move(projectile));
            // The task moves the effect out of the holder, so it can deliver it once; a second run
            // would pass on an empty pointer.
            world.AddFrameEndTask([held](SimulationWorld& w) { w.AddEffect(std::move(*held)); });
        }
    }
    if (!weapon_->Report.empty()) {
        // The sound is drawn from the local generator because this branch depends on a sound
        // player being present. A draw from the shared one here would shift the random picks of
        // the simulation.
        if (SoundPlayer* player = SoundPlayer::Current()) {
            player->PlayAtWithVolume(false, RandomElement(weapon_->Report, world.LocalRandom()),
                                     target.CenterPosition(), 1.0f);
        }
    }
}

} // namespace Veltor::Common
