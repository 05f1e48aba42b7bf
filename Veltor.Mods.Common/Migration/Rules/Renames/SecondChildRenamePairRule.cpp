/*
 * Renames two sequence names by handing its own four keys to the static RenamePair of
 * ChildRenamePairRule, so a change to that helper's order or flags changes this rule too.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/SecondChildRenamePairRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildRenamePairRule.h"

namespace Veltor::Common {

std::string SecondChildRenamePairRule::Name() const { return "Open and close sequences renamed"; }
std::string SecondChildRenamePairRule::Description() const {
    return "Renames the open and close sequences to opening and closing.";
}

Generator<std::string> SecondChildRenamePairRule::MigrateSequenceNode(ContentContext&, MutableTextEntry& node) {
    // Unqualified, the four key names mean this class's constants, not those of the same names in
    // ChildRenamePairRule.
    ChildRenamePairRule::RenamePair(node, FirstOldKey, FirstNewKey, SecondOldKey, SecondNewKey);
    co_return;
}

const TypeInfo& SecondChildRenamePairRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SecondChildRenamePairRule>("SecondChildRenamePairRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
