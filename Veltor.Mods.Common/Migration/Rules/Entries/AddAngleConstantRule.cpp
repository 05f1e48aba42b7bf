/*
 * Appends a fixed turn speed to mount entries that lack one, looking at the children of the entry
 * itself and not at values it might inherit.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddAngleConstantRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

const TurnAngle AddAngleConstantRule::DefaultTurnSpeed = TurnAngle(12);

std::string AddAngleConstantRule::Name() const { return "Give mounts their turn speed"; }
std::string AddAngleConstantRule::Description() const {
    return "Gives every mount without a turn speed the speed mounts used to share.";
}

Generator<std::string> AddAngleConstantRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // A turn speed with a removal mark counts as present, so the mark is not overridden. The
    // appended child is found by the same check, so a second run adds nothing.
    for (MutableTextEntry* mount : MigrationNodeOps::ChildrenWithKey(node, std::string(TriggerKey), true, false))
        if (MigrationNodeOps::LastChildWithKey(*mount, PropertyKey, true) == nullptr)
            MigrationNodeOps::AppendValueChild(*mount, PropertyKey, DefaultTurnSpeed);
    co_return;
}

const TypeInfo& AddAngleConstantRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AddAngleConstantRule>("AddAngleConstantRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
