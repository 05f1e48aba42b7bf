/*
 * Renames children of the player entity rule in place and adds one new child with the value of the
 * last. Other entity rules are left alone.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/RenamedChildValueCopyRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>

namespace Veltor::Common {

std::string RenamedChildValueCopyRule::Name() const { return "Player sides"; }
std::string RenamedChildValueCopyRule::Description() const {
    return "Renames the factions of the player to sides and records the last as the default side.";
}

Generator<std::string> RenamedChildValueCopyRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    if (!MigrationNodeOps::KeyEquals(node, NodeKey, true, true)) co_return;
    // Stays unset when no faction is found, so a second pass adds no further default side.
    SharedText last;
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(OldKey), true, true)) {
        MigrationNodeOps::ReplaceKey(*child, NewKey, true, true);
        // Overwritten on each pass: factions red and blue become two sides, and the default side
        // is blue.
        last = child->Node.Value;
    }
    // Appended after the loop, because a new child could move the ones the pointers lead to.
    if (last) MigrationNodeOps::AppendChild(node, MutableTextEntry(SharedText(CopyKey), last, SharedText()));
}

const TypeInfo& RenamedChildValueCopyRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RenamedChildValueCopyRule>("RenamedChildValueCopyRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
