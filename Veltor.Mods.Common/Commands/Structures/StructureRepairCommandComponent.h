#pragma once

// Gives an entity one command: go into a damaged structure (an entity with
// a StructureLinkComponent or a StructureSegmentComponent) and repair it.
// A destroyed structure is offered without a modifier, a damaged standing
// one with force-attack; force-move never aims at a structure.

#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Common {

class StructureRepairCommandComponent final : public Object, public CommandIssuer, public CommandReceiver {
public:
    static constexpr std::string_view Command = "RepairStructure";

    explicit StructureRepairCommandComponent(const StructureRepairCommandComponentConfig& config) : config_(&config) {}

    const StructureRepairCommandComponentConfig& Config() const noexcept { return *config_; }

    // The target is a structure that takes a repair now: damaged and, for
    // a linked structure, with no repair under way and not blocked; for a
    // segment, built up to its configured total.
    static bool CanRepairNow(const SimEntity& target);

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StructureRepairCommandComponentConfig* config_;
};

} // namespace Veltor::Common
