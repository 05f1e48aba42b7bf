#pragma once

// Bursts into submunitions: fires a second weapon from the impact point at
// a pattern of cells centred on the impact cell. The pattern is a grid of
// Dimensions (width, height) given as text, row by row, white space
// ignored: 'X' marks a cell that always gets a shot, 'x' a candidate for
// the RandomShots random picks (any negative number: as many picks as there
// are candidates; the same cell may be picked again). Each shot is a
// projectile of the weapon, added at the end of the frame, with one of the
// weapon's report sounds. Rules name it "Cluster".

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class GridMap;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Common {

class ClusterImpact : public WarheadDefinition, public RuleSetLoadedHook {
public:
    // The rules' weapons by lower-case name.
    using WeaponTable = OrderedMap<std::string, std::shared_ptr<const WeaponDefinition>>;

    std::string Weapon;
    std::string Pattern = "xxx xXx xxx";
    Int2Pair Dimensions{3, 3};
    int32_t RandomShots = -1;

    // ContentError naming Pattern when it holds fewer characters (white
    // space aside) than the grid has cells.
    void RulesLoaded() override;
    // Finds Weapon, in lower case, among the rules' weapons; ContentError
    // naming it when it is missing, and naming the chain when its cluster
    // warheads (or theirs) lead back to a weapon of the chain.
    void ResolveWeapon(const WeaponTable& weapons);
    // ResolveWeapon with the rules' weapons, once they are all loaded.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    const WeaponDefinition* ResolvedWeapon() const noexcept { return weapon_.get(); }

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;
    // The cells of the pattern marked 'x' (random) or 'X', rows first; the
    // grid's cell ((width - 1) / 2, (height - 1) / 2) lies on the centre.
    std::vector<PackedCell> PatternCells(PackedCell centre, bool random) const;
    // One shot from the target's centre at the cell, when the weapon may aim
    // there.
    void LaunchAt(const GridMap& map, SimEntity& source, const CommandTarget& target, PackedCell cell,
                  const ImpactArgs& args) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const WeaponDefinition> weapon_;
};

} // namespace Veltor::Common
