#include "Veltor.Mods.Common/Tooling/CompositeTypeDocJsonCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

namespace Veltor::Common {

std::vector<const TypeInfo*> CompositeTypeDocJsonCommand::ClassList(const ObjectCreator& creator) const {
    // Warheads are asked for first, as the weapon reads them, but written last.
    std::vector<const TypeInfo*> warheads = SortedKind(creator, WarheadDefinition::StaticType());
    std::vector<const TypeInfo*> classes{&WeaponDefinition::StaticType()};
    const std::vector<const TypeInfo*> projectiles = SortedKind(creator, ProjectileDefinition::StaticType());
    classes.insert(classes.end(), projectiles.begin(), projectiles.end());
    classes.insert(classes.end(), warheads.begin(), warheads.end());
    return classes;
}

} // namespace Veltor::Common
