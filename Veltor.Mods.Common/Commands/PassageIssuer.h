#pragma once

// Runs a PassageIssuerConfig with the entity's ground mover. Records come
// from peers: one at an entity without a usable passage is ignored.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Commands/PassageIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

namespace Veltor::Common {

class GroundMover;

class PassageIssuer final : public Object,
                            public CommandIssuer,
                            public CommandReceiver,
                            public CreatedListener,
                            public FlagObserverSource {
public:
    explicit PassageIssuer(const PassageIssuerConfig& config);

    const PassageIssuerConfig& Config() const noexcept { return *config_; }
    const GroundMover* Mover() const noexcept { return mover_; }
    bool RestrictConditionMet() const noexcept { return restrictConditionMet_; }

    // Unrestricted, or forced (modifier 4) while restricted.
    bool Gate(const SimEntity& target, int32_t modifiers) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    void Created(SimEntity& entity) override;
    std::vector<FlagObserver> FlagObservers() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PassageIssuerConfig* config_;
    GroundMover* mover_ = nullptr;
    // Kept by the flag observer, which the entity holds as a const source.
    mutable bool restrictConditionMet_ = false;
};

} // namespace Veltor::Common
