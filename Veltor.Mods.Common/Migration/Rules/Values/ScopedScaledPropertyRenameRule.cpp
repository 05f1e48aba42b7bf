/*
 * Edits the entity rule whose key matches NodeKey and leaves others untouched. It pairs each
 * matching child with its scaled value, then renames the child and writes the value through
 * MigrationNodeOps.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/ScopedScaledPropertyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

std::string ScopedScaledPropertyRenameRule::Name() const { return "Weather interval in milliseconds"; }
std::string ScopedScaledPropertyRenameRule::Description() const {
    return "Turns the weather ticks of the world into a weather interval in milliseconds.";
}

Generator<std::string> ScopedScaledPropertyRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // This co_return is the sole coroutine keyword in the body, so it is also what makes the
    // function a generator.
    if (!MigrationNodeOps::KeyEquals(node, NodeKey, true, true)) co_return;
    std::vector<std::pair<MutableTextEntry*, int32_t>> scaled;
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(OldKey), true, true))
        scaled.emplace_back(child, MigrationNodeOps::ValueAs<int32_t>(*child) * Factor);
    // With a factor of 40, WeatherTicks: 100 becomes WeatherInterval: 4000. Several matching
    // children are all converted, each from its own value.
    for (auto& [child, value] : scaled) {
        MigrationNodeOps::ReplaceKey(*child, NewKey, true, true);
        MigrationNodeOps::SetValueText(*child, SharedText(TypedObjectSaver::FormatValueAsText(value)));
    }
}

const TypeInfo& ScopedScaledPropertyRenameRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScopedScaledPropertyRenameRule>("ScopedScaledPropertyRenameRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
