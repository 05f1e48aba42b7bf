#pragma once

// A rule that may keep an ordinary command from its subject entity: the
// dispatcher asks every validator of the world, in the order they were
// added, before it delivers a command, and drops the command as soon as one
// refuses it. Rules use it for checks that need the sender, such as
// refusing orders for entities that the sending client does not control.

#include <cstdint>

namespace Veltor {

class CommandRecord;
class FrameCommandManager;
class SimulationWorld;

class CommandValidator {
public:
    virtual ~CommandValidator() = default;
    // The record names a live subject; client is the sender's index.
    virtual bool AcceptsCommand(const CommandRecord& record, SimulationWorld& world, FrameCommandManager& manager,
                                int32_t client) = 0;

protected:
    CommandValidator() = default;
    CommandValidator(const CommandValidator&) = default;
    CommandValidator& operator=(const CommandValidator&) = default;
};

} // namespace Veltor
