/*
 * Multiplies integer settings by factors from a table, first computing all results for an entity
 * rule and then writing them. A value that cannot be read therefore raises before the first write.
 * Properties that keep their key show no sign of the change: a second run would turn an HP of 500,
 * now 500000, into 500000000.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/ScaledPropertiesRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <array>
#include <vector>

namespace Veltor::Common {

namespace {

struct ScalingPass {
    std::string_view entry;
    std::string_view property;
    int32_t factor;
    // Empty when the property keeps its key.
    std::string_view newKey;
};

// A Step of 5 becomes a StepPerSecond of 200, while a Damage of 5 becomes 5000 under its old key.
// No entry name stands in two rows, so no property is scaled twice in one run.
constexpr std::array<ScalingPass, 6> ScalingPasses = {{
    {"Health", "HP", 1000, {}},
    {"Armament", "Damage", 1000, {}},
    {"Explodes", "Damage", 1000, {}},
    {"Shielded", "Strength", 1000, {}},
    {"Regenerates", "Strength", 40, {}},
    {"Repairs", "Step", 40, "StepPerSecond"},
}};

// A write still to be done. The entry belongs to the entity rule, and the key is a view into the
// constant table, so neither is owned here.
struct ScaledValue {
    MutableTextEntry* property;
    int32_t value;
    std::string_view newKey;
};

} // namespace

std::string ScaledPropertiesRule::Name() const { return "Hit points in thousandths, steps per second"; }
std::string ScaledPropertiesRule::Description() const {
    return "Scales hit points, damage and shield strengths by 1000 and regeneration and repair steps by 40.";
}

Generator<std::string> ScaledPropertiesRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    std::vector<ScaledValue> scaled;
    for (const ScalingPass& pass : ScalingPasses)
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, std::string(pass.entry), true, true))
            if (MutableTextEntry* property = MigrationNodeOps::LastChildWithKey(*entry, pass.property, true))
                scaled.push_back({property, MigrationNodeOps::ValueAs<int32_t>(*property) * pass.factor, pass.newKey});
    for (const ScaledValue& value : scaled) {
        MigrationNodeOps::SetValueText(*value.property, SharedText(TypedObjectSaver::FormatValueAsText(value.value)));
        // The rename comes through the same pointer after the value is set, so no second search by
        // key is needed.
        if (!value.newKey.empty()) MigrationNodeOps::ReplaceKey(*value.property, value.newKey, true, true);
    }
    co_return;
}

const TypeInfo& ScaledPropertiesRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScaledPropertiesRule>("ScaledPropertiesRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
