#pragma once

// The preferred-producer mark of a structure (see
// ExclusiveProducerMarkConfig). From the first marking until the next
// clearing the mark holds exactly one token of its flag, however often it
// is marked again in between.
//
// The toggle command flips the mark; a forced gathering-point command
// marks an unmarked structure. A mark that is switched off is cleared.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
}

namespace Veltor::Common {

class ExclusiveProducerMark : public ConditionalComponent, public CommandReceiver, public CommandIssuer {
public:
    static constexpr std::string_view ToggleCommand = "TogglePrimary";
    static constexpr std::string_view NotificationChannel = "Speech";

    explicit ExclusiveProducerMark(const ExclusiveProducerMarkConfig* config);

    const ExclusiveProducerMarkConfig& MarkConfig() const noexcept { return *config_; }
    bool IsMarked() const noexcept { return isMarked_; }
    int32_t FlagToken() const noexcept { return flagToken_; }
    const std::string& ExposedName() const noexcept { return config_->ExposedName; }

    // Whether the entity has a mark and it is set.
    static bool IsMarked(const SimEntity& entity);

    // Clearing gives the flag back (once) and nothing else. Marking clears
    // the matching marks of the owner's other entities, takes the flag when
    // it is not held, and gives the owner the notification and the notice.
    void SetMarked(SimEntity& self, bool marked);
    // The queue types a marking covers: QueueTypes, or else those of the
    // entity's enabled producers in component order (repeats kept).
    std::vector<std::string> MarkedQueueTypes(const SimEntity& self) const;

    // Nothing while disabled, else one targeter of the toggle command.
    std::vector<std::shared_ptr<CommandTargetRule>> CommandTargeters() const;
    // IssueCommand gives the toggle command for the entity (without target)
    // when the rule is the toggle's; none for another rule.
    // The rules of CommandTargeters come lazily; the command has no voice of
    // its own.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord&) const override {
        return std::nullopt;
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ReceiveCommand(entity, command); }
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    const ExclusiveProducerMarkConfig* config_;
    int32_t flagToken_ = NoFlagToken;
    bool isMarked_ = false;
};

} // namespace Veltor::Common
