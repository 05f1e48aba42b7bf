#pragma once

// An entity that runs a configured entry effect on another (see
// LargeTargetAction): aimed at an entity whose owner's relation is allowed
// and one of whose entry acceptors takes it, it approaches and enters the
// target. ActionParam5 is the completion mode, ActionParam1 the value the
// acceptors hear beside the flash, ActionParam2..4 the flash's count,
// interval and delay. ActionData1 and ActionData2 name rules entries that
// the effect's side reads through the configuration.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ConfiguredActionIssuerConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultTargetCursor = "enter";

    ConfiguredActionIssuerConfig();

    std::string ActionData1;
    std::string ActionData2;
    std::string CommandFeedback;
    std::string TargetCursor;
    int32_t ActionParam1 = 45;
    int32_t ActionParam2 = 3;
    int32_t ActionParam3 = 4;
    int32_t ActionParam4 = 4;
    int32_t ActionParam5 = 0;
    ArgbColor TargetLineColor{0xFFDC143C};
    // Stances of the target's owner toward the issuer's owner (1 enemy, 2
    // neutral, 4 ally) accepted without and with the force modifier.
    int32_t ValidRelations = 3;
    int32_t ForceValidRelations = 7;

    // ContentError for a flash interval (ActionParam3) below 1, which the
    // entry action refuses: caught with the rules, not at every command.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
