#pragma once

// What one selected entity would do about one target: the rule that
// accepted it, the component that offered the rule (and builds the
// record), the cursor the rule chose and the target as the rule saw it.
// Short-lived: made and used within one pointer event.

#include "Veltor.Game/Simulation/CommandTarget.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CommandIssuer;
class CommandTargetRule;

struct CommandProposal {
    std::shared_ptr<SimEntity> Subject;
    std::shared_ptr<CommandTargetRule> Rule;
    CommandIssuer* Issuer = nullptr;
    std::optional<std::string> Cursor;
    CommandTarget Target;
};

} // namespace Veltor::Common
