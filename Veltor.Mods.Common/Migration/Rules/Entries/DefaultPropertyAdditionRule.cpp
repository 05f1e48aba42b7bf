/*
 * Walks the entries of two kinds in a fixed order and appends a default type list, with an
 * existing live list as the signal to stop.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/DefaultPropertyAdditionRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>

namespace Veltor::Common {

std::string DefaultPropertyAdditionRule::Name() const { return "Cargo types added"; }
std::string DefaultPropertyAdditionRule::Description() const {
    return "Gives cargo holds and carryalls the infantry cargo type.";
}

Generator<std::string> DefaultPropertyAdditionRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // All cargo holds come before the first carryall, whatever their order in the entity rule.
    for (const std::string_view key : {FirstKey, SecondKey})
        for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(key), true, true)) {
            const MutableTextEntry* held = MigrationNodeOps::LastChildWithKey(*child, AddedKey, true);
            // This ends the work on the whole entity rule: a cargo hold with its own live list
            // leaves the carryalls untouched. A list with a removal mark does not stop it, and the
            // default is appended after it.
            if (held != nullptr && !MigrationNodeOps::HasRemovalMark(*held)) co_return;
            MigrationNodeOps::AppendChild(*child,
                                          MutableTextEntry(SharedText(AddedKey), SharedText(AddedValue), SharedText()));
        }
}

const TypeInfo& DefaultPropertyAdditionRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DefaultPropertyAdditionRule>("DefaultPropertyAdditionRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
