/*
 * Adds a damaged sequence to the base entries of an entity rule: for each one it looks up the
 * first sequence child, takes its value, and appends a new child with that value under the copy
 * key.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/PropertyCopyRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string PropertyCopyRule::Name() const { return "Damaged sequences of building bases"; }
std::string PropertyCopyRule::Description() const {
    return "Gives every building base a damaged sequence, copied from its sequence.";
}

Generator<std::string> PropertyCopyRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* bib : MigrationNodeOps::ChildrenWithKey(node, std::string(EntryKey), true, true)) {
        SharedText value;
        bool found = false;
        for (MutableTextEntry* source : MigrationNodeOps::ChildrenWithKey(*bib, std::string(SourceKey), true, true)) {
            value = source->Node.Value;
            found = true;
            break;
        }
        // The flag decides, not the value, so a sequence with an empty value is copied as well and
        // a base without a sequence gets nothing. Appending after the inner loop leaves the base's
        // children unchanged while they are searched.
        if (found) MigrationNodeOps::AppendChild(*bib, MutableTextEntry(SharedText(CopyKey), value, SharedText()));
    }
    co_return;
}

const TypeInfo& PropertyCopyRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PropertyCopyRule>("PropertyCopyRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
