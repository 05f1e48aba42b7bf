#pragma once

// Keeps a client from commanding entities it does not control. A command
// for a subject passes only when the sending client (the index its frame
// carried) is the client of the subject owner's participant, or controls
// that participant's bot, and the subject's allow and deny lists take the
// command's name (AllowDenyAggregate). A command without a subject passes.
//
// A subject without an owner, or whose owner's client is not in the match's
// set-up, is nobody's to command: such commands are refused and logged.
// A component of the world's entity; it joins the world's validators when
// the entity is made.

#include "Veltor.Game/Network/Commands/CommandValidator.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Common {

class CommandIssuerCheck final : public Object, public CreatedListener, public CommandValidator {
public:
    static constexpr std::string_view LogChannel = "commands";

    bool AcceptsCommand(const CommandRecord& record, SimulationWorld& world, FrameCommandManager& manager,
                        int32_t client) override;
    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool added_ = false;
};

} // namespace Veltor::Common
