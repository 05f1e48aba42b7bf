#pragma once

// Two lists of names for their readers elsewhere in the rules. When the
// rules load, each claimed name must be that of a ClaimableDefinition of
// the rules, and no other ClaimedNamesConfig of the same kind may claim it;
// the first failing name is reported. The component only carries the
// configuration, as every configuration of a kind makes one.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Interfaces/ConfiguredComponentOf.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ClaimedNamesConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::vector<std::string> ClaimedNames;
    // Not read here.
    std::vector<std::string> OtherNames;

    // ContentError naming the first name that is not claimable or that
    // another configuration of the descriptor (when given) claims too.
    void CheckRules(const RuleSet& rules, const EntityDescriptor* descriptor) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override {
        CheckRules(rules, owner.Descriptor);
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ClaimedNameList final : public ConfiguredComponentOf<ClaimedNamesConfig> {
public:
    explicit ClaimedNameList(const ClaimedNamesConfig& config) : ConfiguredComponentOf(&config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
