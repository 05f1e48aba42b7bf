/*
 * Gives an observer entity rule an empty shroud entry at the end of its children when it has none.
 * An existing shroud keeps its value, and a second pass adds nothing.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/MissingChildAdditionRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string MissingChildAdditionRule::Name() const { return "Observer shroud added"; }
std::string MissingChildAdditionRule::Description() const { return "Adds a shroud to an observer that has none."; }

Generator<std::string> MissingChildAdditionRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The key tested is that of the entity rule itself, so an observer entry inside another rule
    // is not touched.
    if (MigrationNodeOps::KeyEquals(node, NodeKey, true, true) &&
        MigrationNodeOps::LastChildWithKey(node, AddedKey, true) == nullptr)
        MigrationNodeOps::AppendChild(node, MutableTextEntry(SharedText(AddedKey), SharedText(""), SharedText()));
    co_return;
}

const TypeInfo& MissingChildAdditionRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MissingChildAdditionRule>("MissingChildAdditionRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
