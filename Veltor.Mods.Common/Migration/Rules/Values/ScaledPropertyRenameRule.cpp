/*
 * Rewrites an entity rule in two separate steps: cloak delays get a new value and key, then
 * parachute entries get a child key renamed. The first step works through a list of node pointers
 * and products gathered beforehand, while the second reads no values and can rename as it walks.
 * The generator yields no strings.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/ScaledPropertyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

std::string ScaledPropertyRenameRule::Name() const { return "Cloak delays in milliseconds"; }
std::string ScaledPropertyRenameRule::Description() const {
    return "Turns the initial delays of cloaks into reveal delays in milliseconds and renames the fall rate.";
}

Generator<std::string> ScaledPropertyRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    std::vector<std::pair<MutableTextEntry*, int32_t>> scaled;
    for (MutableTextEntry* cloak : MigrationNodeOps::ChildrenWithKey(node, std::string(ScaledEntryKey), true, true))
        for (MutableTextEntry* delay : MigrationNodeOps::ChildrenWithKey(*cloak, std::string(ScaledKey), true, true))
            scaled.emplace_back(delay, MigrationNodeOps::ValueAs<int32_t>(*delay) * Factor);
    // A delay of 10 is held here as 250, so InitialDelay: 10 leaves as RevealDelay: 250. An entity
    // rule without cloak delays gives an empty list and passes through unchanged.
    for (auto& [delay, value] : scaled) {
        MigrationNodeOps::SetValueText(*delay, SharedText(TypedObjectSaver::FormatValueAsText(value)));
        MigrationNodeOps::ReplaceKey(*delay, ScaledNewKey, true, true);
    }
    for (MutableTextEntry* parachute :
         MigrationNodeOps::ChildrenWithKey(node, std::string(RenamedEntryKey), true, true))
        MigrationNodeOps::ReplaceChildKeys(*parachute, RenamedKey, RenamedNewKey, true, true);
    co_return;
}

const TypeInfo& ScaledPropertyRenameRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScaledPropertyRenameRule>("ScaledPropertyRenameRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
