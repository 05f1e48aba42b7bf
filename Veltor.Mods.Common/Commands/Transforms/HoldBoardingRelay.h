#pragma once

// Runs a HoldBoardingRelayConfig.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/HoldBoardingRelayConfig.h"

namespace Veltor::Common {

class HoldBoardingRelay final : public FootprintRelay {
public:
    static constexpr int32_t RulePriority = 5;

    explicit HoldBoardingRelay(const HoldBoardingRelayConfig& config);

    const HoldBoardingRelayConfig& RelayConfig() const noexcept { return *config_; }
    // The target's hold configuration takes CargoKind.
    bool AcceptsHold(const SimEntity& target) const;
    // The footprint condition, and the target's hold has room for Weight.
    bool CanEnter(const SimEntity& target) const;
    // The ForceOnly test, then AcceptsHold.
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HoldBoardingRelayConfig* config_;
};

} // namespace Veltor::Common
