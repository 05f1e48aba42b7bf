#pragma once

// Lets an entity mend another that has taken damage: its target rule takes
// an entity (or the frozen image of one) whose enabled MendableTarget
// accepts this entity's kinds and whose owner stands in a valid relation;
// over an undamaged one it shows IntactCursor, and a command at it does
// nothing. A command at a damaged one queues the mend action.

#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <string_view>

namespace Veltor {
class FrozenImage;
}

namespace Veltor::Common {

class MendCommand final : public ConditionalComponentOf<MendCommandConfig>,
                          public CommandIssuer,
                          public CommandReceiver {
public:
    static constexpr std::string_view MendCommandName = "Mend";

    explicit MendCommand(const MendCommandConfig* config) : ConditionalComponentOf(config) {}

    bool AcceptsKinds(MendKindSet targetKinds) const;
    bool AcceptsEntity(const SimEntity& target) const;
    bool AcceptsFrozen(const FrozenImage& image) const;
    // An accepted target that is damaged (its damage state above intact).
    bool CanMend(const CommandTarget& target) const;
    // Whether the relation of the target's owner towards the entity's
    // owner is one of ValidRelations.
    bool RelationValid(const SimEntity& entity, const ParticipantObject* targetOwner) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
