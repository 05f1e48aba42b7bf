#pragma once

// What a world needs of the command and network-frame manager of its match:
// issuing commands, the session's random seed, and where the frame count
// stands against a saved game that is being caught up. The frame command
// manager implements it.

#include <cstdint>

namespace Veltor {

class CommandRecord;

class WorldCommandManager {
public:
    virtual ~WorldCommandManager() = default;

    // Queues the command for the next frame, or sends an immediate one now.
    virtual void IssueCommand(const CommandRecord& command) = 0;
    // The manager's connection plays back a replay.
    virtual bool IsReplay() const = 0;
    // The random seed of the session's global settings.
    virtual int32_t SessionRandomSeed() const = 0;
    virtual int32_t NetworkFrame() const = 0;
    // The frame up to which a saved game's commands are being replayed.
    virtual int32_t CatchUpTargetFrame() const = 0;

protected:
    WorldCommandManager() = default;
    WorldCommandManager(const WorldCommandManager&) = default;
    WorldCommandManager& operator=(const WorldCommandManager&) = default;
};

} // namespace Veltor
