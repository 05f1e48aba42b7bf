#pragma once

// Runs a LevelUpTargetIssuerConfig. The rule is offered only while the
// entity has a level to give. Records come from peers: a command at a
// target without experience levels, or at its top level, is ignored.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <string_view>

namespace Veltor {
class FrozenImage;
}

namespace Veltor::Common {

class ExperienceLevels;

class LevelUpTargetIssuer final : public Object, public CommandIssuer, public CommandReceiver, public CreatedListener {
public:
    static constexpr std::string_view Command = "GiveLevels";
    static constexpr int32_t RulePriority = 5;

    explicit LevelUpTargetIssuer(const LevelUpTargetIssuerConfig& config) : config_(&config) {}

    const LevelUpTargetIssuerConfig& Config() const noexcept { return *config_; }
    // Found when the entity is created; null when it has none.
    const ExperienceLevels* OwnLevels() const noexcept { return ownLevels_; }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    void Created(SimEntity& entity) override;

    // Not the issuer itself; can gain a level; accepts the issuer's kind
    // from its owner.
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target) const;
    // Through the image's live entity.
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const LevelUpTargetIssuerConfig* config_;
    const ExperienceLevels* ownLevels_ = nullptr;
};

} // namespace Veltor::Common
