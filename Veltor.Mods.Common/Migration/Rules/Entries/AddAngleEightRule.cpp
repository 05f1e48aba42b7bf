/*
 * Appends a turn speed of 8 to turret entries that lack one, deciding from the children of the
 * entry itself and not from inherited values.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddAngleEightRule.h"

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string AddAngleEightRule::Name() const { return "Give turrets their turn speed"; }
std::string AddAngleEightRule::Description() const {
    return "Gives every turret without a turn speed the old fixed speed of 8.";
}

Generator<std::string> AddAngleEightRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // Turrets with a removal mark are passed over, while a marked turn speed still blocks the
    // addition. Running the rule again changes nothing, since the check then finds the added
    // child.
    for (MutableTextEntry* turret : MigrationNodeOps::ChildrenWithKey(node, std::string(TriggerKey), true, false))
        if (MigrationNodeOps::LastChildWithKey(*turret, PropertyKey, true) == nullptr)
            MigrationNodeOps::AppendValueChild(*turret, PropertyKey, TurnAngle(8));
    co_return;
}

const TypeInfo& AddAngleEightRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AddAngleEightRule>("AddAngleEightRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
