/*
 * Turns three parallel lists from the rules into one list of ports, and stops loading when they do
 * not match. RuleSetLoaded must run before a component made from these settings picks a port,
 * because the built list is not itself a described field.
 */
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponent.h"

namespace Veltor::Common {

void LoopholeAttackComponentConfig::BuildLoopholes() {
    const size_t count = LoopholeOffsets.size();
    if (count == 0 || LoopholeYaws.size() != count || LoopholeArcs.size() != count)
        throw ContentError("LoopholeOffsets, LoopholeYaws and LoopholeArcs must be given, with one entry each per "
                           "loophole.");
    // Cleared so that building again replaces the ports instead of doubling them.
    Loopholes.clear();
    // Entries are joined by index: with two of each, the second port takes offset 1, yaw 1 and arc
    // 1.
    for (size_t i = 0; i < count; ++i) Loopholes.push_back({LoopholeOffsets[i], LoopholeYaws[i], LoopholeArcs[i]});
}

void LoopholeAttackComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Built first, so bad lists throw before the base settings handle the loaded rules.
    BuildLoopholes();
    TrackingAttackComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> LoopholeAttackComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LoopholeAttackComponent>(context.Entity(), *this);
}

const TypeInfo& LoopholeAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LoopholeAttackComponentConfig>("LoopholeAttackComponentConfig")
                                      .Base<TrackingAttackComponentConfig>()
                                      .Field("LoopholeOffsets", &LoopholeAttackComponentConfig::LoopholeOffsets)
                                      .Field("LoopholeYaws", &LoopholeAttackComponentConfig::LoopholeYaws)
                                      .Field("LoopholeArcs", &LoopholeAttackComponentConfig::LoopholeArcs)
                                      .Field("FlashPalette", &LoopholeAttackComponentConfig::FlashPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
