#pragma once

// See TimedSelfEffectComponentConfig. The component offers two commands:
// the targeted one, aimed at a cell or a target the entity goes to first,
// and the in-place one, which acts where the entity stands and is offered
// only until the effect has started once (the used flag). Either queues one
// TimedSelfEffectAction. Records come from peers: one of another subject,
// a targeted one without a valid target, and every one while the entity
// lacks a reach component (or, for the targeted one, a mover) are ignored.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponentConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Tesk {

class TimedSelfEffectComponent final : public ConditionalComponentOf<TimedSelfEffectComponentConfig>,
                                       public Common::CommandIssuer,
                                       public CommandReceiver,
                                       public SyncedComponent {
public:
    static constexpr std::string_view TargetedCommand = "TimedSelfEffect";
    static constexpr std::string_view InPlaceCommand = "TimedSelfEffectInPlace";
    static constexpr int32_t RulePriority = 5;

    explicit TimedSelfEffectComponent(const TimedSelfEffectComponentConfig* config) : ConditionalComponentOf(config) {}

    bool Used() const noexcept { return used_; }
    void SetUsed(bool value) noexcept { used_ = value; }

    // The targeted command's rule, then, while the effect has not started,
    // the in-place command's.
    Generator<std::shared_ptr<Common::CommandTargetRule>> CommandTargetRules(const SimEntity& entity);

    // CommandIssuer
    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool used_ = false;
};

} // namespace Veltor::Tesk
