/*
 * Splits the power values out of a building entry into a new entry, after renaming the entries
 * that hold the old keys.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntryExtractionRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <utility>

namespace Veltor::Common {

std::string EntryExtractionRule::Name() const { return "Power entries"; }
std::string EntryExtractionRule::Description() const {
    return "Moves the power amount of buildings into a power entry of its own.";
}

Generator<std::string> EntryExtractionRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The renaming must come before the append at the end, or the new power entry would itself be
    // renamed to the legacy key.
    MigrationNodeOps::ReplaceChildKeys(node, OldKey, OldNewKey, true, true);
    MigrationNodeOps::ReplaceChildKeys(node, SecondOldKey, SecondNewKey, true, true);
    MutableTextEntry* source = MigrationNodeOps::LastChildWithKey(node, SourceKey, false);
    // The two renames above stay in force even when there is no live building entry.
    if (source == nullptr) co_return;
    MutableTextEntry extracted(SharedText(OldKey), SharedText(""), SharedText());
    if (MutableTextEntry* moved = MigrationNodeOps::LastChildWithKey(*source, MovedKey, false)) {
        // Copied before the deletion, which ends the life of the entry the pointer refers to.
        extracted.Node.Children.push_back(*moved);
        MigrationNodeOps::DeleteChild(*source, moved);
    }
    if (const MutableTextEntry* shared = MigrationNodeOps::LastChildWithKey(*source, SharedKey, false))
        extracted.Node.Children.push_back(*shared);
    // Comes after the last use of the source pointer, which points into this node's children. A
    // building with neither value still yields an empty power entry.
    MigrationNodeOps::AppendChild(node, std::move(extracted));
}

const TypeInfo& EntryExtractionRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntryExtractionRule>("EntryExtractionRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
