/*
 * Adds one empty companion entry to an entity rule that has a live trigger entry, in a scan
 * followed by a single append.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/AddCompanionEntryRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string AddCompanionEntryRule::Name() const { return "Add the resource store of gatherers"; }
std::string AddCompanionEntryRule::Description() const {
    return "Gives every entity rule with a gatherer an empty resource store entry.";
}

Generator<std::string> AddCompanionEntryRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    bool triggered = false;
    // The search returns marked entries too, so the mark is tested here; one live gatherer among
    // several marked ones is enough.
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(TriggerKey), true, true))
        triggered = triggered || !MigrationNodeOps::HasRemovalMark(*child);
    // A marked store entry still counts: it says the store is not wanted.
    if (!triggered || MigrationNodeOps::LastChildWithKey(node, CompanionKey, true) != nullptr) co_return;
    // Added once for the entity rule, however many gatherers it has; on a second run the check
    // above finds it.
    MigrationNodeOps::AppendChild(node, MutableTextEntry(SharedText(CompanionKey), SharedText(""), SharedText()));
}

const TypeInfo& AddCompanionEntryRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AddCompanionEntryRule>("AddCompanionEntryRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
