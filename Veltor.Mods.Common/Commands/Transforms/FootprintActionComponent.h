#pragma once

// Turns its entity into the configured descriptor on the transform command
// (see FootprintActionComponentConfig). The change itself is the
// TimedEntityAction it queues; that action asks CanStart again when its turn
// comes, so a queued command whose footprint is still blocked then does
// nothing. A paused, disabled or busy component ignores the command.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class EntityInitContext;
}

namespace Veltor::Common {

class FootprintComponentConfig;

class FootprintActionComponent final
    : public ConditionalComponentOf<FootprintActionComponentConfig, TwoConditionComponent>,
      public FootprintActionProvider,
      public CommandIssuer,
      public CommandReceiver,
      public ImmediateCommandSource {
public:
    static constexpr std::string_view TransformCommandName = "Transform";
    static constexpr int32_t TargeterPriority = 5;

    // ContentError naming the descriptor when the rule set lacks the target.
    FootprintActionComponent(EntityInitContext& context, const FootprintActionComponentConfig& config);

    SimEntity& Entity() const noexcept { return *entity_; }
    const EntityDescriptor& TargetDescriptor() const noexcept { return *targetDescriptor_; }
    // None when the target has no footprint.
    const FootprintComponentConfig* TargetFootprint() const noexcept { return targetFootprint_; }
    const std::string& Faction() const noexcept { return faction_; }

    // Busy with a step of its own: other commands look for another provider.
    bool IsBusy() const noexcept { return busy_; }
    void SetBusy(bool busy) noexcept { busy_ = busy; }
    // Neither disabled nor busy.
    bool IsIdle() const noexcept { return !IsDisabled() && !busy_; }

    // Neither paused, disabled nor busy, and the footprint (if any) fits.
    bool CanStart() const;
    std::shared_ptr<TimedEntityAction> CreateAction() const;
    // Queued, or able to start: queues the change. Otherwise the owner hears
    // why, and the owner's units in the way are asked to move (on the
    // owner's own device only).
    void Issue(bool queued);
    // The commands that clear the target footprint placed at the cell.
    Generator<CommandRecord> BlockingCells(PackedCell cell) const;
    std::string Cursor() const;
    bool CanIssue() const { return IsIdle() && !IsPaused(); }
    std::optional<CommandRecord> CommandFor(SimEntity& entity, std::string_view targeterName, bool queued) const;
    static CommandRecord TransformCommand(SimEntity& entity, bool queued);
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    std::optional<std::string> VoiceFor(const CommandRecord& command) const;

    // FootprintActionProvider.
    bool IsFootprintActionEnabled() const override { return !IsDisabled() && !IsPaused(); }
    bool IsFootprintActionBusy() const override { return busy_; }
    std::shared_ptr<TimedEntityAction> CreateAction(SimEntity&) override { return CreateAction(); }
    bool CanStart(const SimEntity&) const override { return CanStart(); }

    // CommandIssuer: one targeter while enabled.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord& command) const override {
        return VoiceFor(command);
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    // ImmediateCommandSource.
    bool MayIssueCommand(const SimEntity&, bool) const override { return CanIssue(); }
    std::string CommandPointer(const SimEntity&, bool) const override { return Cursor(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
    const EntityDescriptor* targetDescriptor_;
    const FootprintComponentConfig* targetFootprint_;
    std::string faction_;
    bool busy_ = false;
};

} // namespace Veltor::Common
