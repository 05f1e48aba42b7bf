#pragma once

// Runs a NamedTargetRelayConfig: only a damaged entity relays the command.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/NamedTargetRelayConfig.h"

namespace Veltor::Common {

class Health;

class NamedTargetRelay final : public FootprintRelay {
public:
    static constexpr int32_t RulePriority = 5;

    explicit NamedTargetRelay(const NamedTargetRelayConfig& config);

    const NamedTargetRelayConfig& RelayConfig() const noexcept { return *config_; }
    // Found when the entity is created; null without one.
    const Health* HealthSource() const noexcept { return health_; }
    // The footprint condition, and the entity is worse than intact.
    bool CanAct() const;
    // The ForceOnly test, then the target's descriptor is listed.
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool IsListed(const SimEntity& target) const;

    const NamedTargetRelayConfig* config_;
    const Health* health_ = nullptr;
};

} // namespace Veltor::Common
