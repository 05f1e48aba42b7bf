#pragma once

// A component that lets the player command its entity: it offers target
// rules to the input modes, builds the record for the rule the player's
// choice went to, names the feedback of an accepted command, and carries
// the command out when the record comes back through the frame exchange.
// Records come from peers: OnCommand ignores one that does not fit and
// never raises for it.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class CommandTarget;
class SimEntity;
}

namespace Veltor::Common {

class CommandTargetRule;

class CommandIssuer {
public:
    virtual ~CommandIssuer() = default;
    // Empty while the component is disabled; each call is a fresh
    // sequence whose rules are built as it reaches them.
    virtual Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) = 0;
    // The record for a rule of this component; none for another's.
    virtual std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                      const CommandTarget& target, bool queued) = 0;
    virtual std::optional<std::string> GetCommandFeedback(const SimEntity& entity,
                                                          const CommandRecord& command) const = 0;
    virtual void OnCommand(SimEntity& entity, const CommandRecord& command) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandIssuer>("CommandIssuer");
        return info;
    }
};

} // namespace Veltor::Common
