/*
 * Loads the area decisions from the data tree and creates the module that uses them. The type
 * description routes the Decisions node through LoadDecisions, and Create then hands the finished
 * config to the module, which keeps pointers into it.
 */
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModule.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Common {

// A missing node yields an empty list, not an error; the module then finds no decision for any
// timer.
std::vector<AreaDecision> AiChargeTimerModuleConfig::LoadDecisions(const TextNode& node) {
    std::vector<AreaDecision> decisions;
    const TextEntry* list = node.EntryWithKey(DecisionsKey);
    if (list == nullptr) return decisions;
    std::set<std::string> names;
    for (const TextEntry& entry : list->Node().Children()) {
        AreaDecision decision = AreaDecision::Load(entry.Node());
        // The module looks decisions up by CommandName, so a repeated name would be ambiguous. Two
        // entries with different keys but the same CommandName are refused here.
        if (!names.insert(decision.CommandName).second)
            throw ContentError(fmt::format("The charge-timer decision '{}' repeats the command name '{}'.",
                                           entry.Key().View(), decision.CommandName));
        decisions.push_back(std::move(decision));
    }
    return decisions;
}

// The module refers to this config instead of copying it, so the config has to live longer.
std::unique_ptr<Object> AiChargeTimerModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiChargeTimerModule>(context.Entity(), *this);
}

const TypeInfo& AiChargeTimerModuleConfig::StaticType() {
    using C = AiChargeTimerModuleConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("AiChargeTimerModuleConfig")
            .Base<ConditionalComponentConfig>()
            .Field("Decisions", &C::Decisions,
                   FieldOptions::CustomLoaderOfKeys("LoadDecisions", {std::string(DecisionsKey)}))
            .Loader("LoadDecisions", &C::LoadDecisions)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
