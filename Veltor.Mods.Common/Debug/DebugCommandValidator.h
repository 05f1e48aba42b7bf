#pragma once

// Keeps a debug command from a subject that the sending client does not
// control: the subject's owner must be a playable participant of that
// client. Other commands pass untouched, and so does a replay, whose
// commands are taken as recorded.

#include "Veltor.Game/Network/Commands/CommandValidator.h"

namespace Veltor::Common {

class DebugCommandValidator final : public CommandValidator {
public:
    bool AcceptsCommand(const CommandRecord& record, SimulationWorld& world, FrameCommandManager& manager,
                        int32_t client) override;

    // Adds one to the world unless it has one already.
    static void EnsureOn(SimulationWorld& world);
};

} // namespace Veltor::Common
