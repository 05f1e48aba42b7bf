#pragma once

// Runs a PassageRelayConfig: the passage rule with the relay's gate (the
// ForceOnly test) and the footprint condition as its ready check.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/PassageRelayConfig.h"

namespace Veltor::Common {

class PassageRelay final : public FootprintRelay {
public:
    explicit PassageRelay(const PassageRelayConfig& config);

    const PassageRelayConfig& RelayConfig() const noexcept { return *config_; }
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PassageRelayConfig* config_;
};

} // namespace Veltor::Common
