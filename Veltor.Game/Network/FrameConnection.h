#pragma once

// What a FrameCommandManager exchanges frames through: a local echo, a game
// host over the network or a recorded match. The manager hands the
// connection the local player's commands once per network frame and, once
// per tick, asks it to deliver everything that arrived (Receive calls back
// into the manager). Everything runs on the game thread; a connection that
// receives on other threads queues the data and hands it over in Receive.

#include <cstdint>
#include <span>

namespace Veltor {

class CommandRecord;
class FrameCommandManager;

class FrameConnection {
public:
    virtual ~FrameConnection() = default;

    // The index of the local player among the clients of the game setup.
    virtual int32_t LocalClientIndex() const = 0;
    virtual void StartGame() = 0;
    // The commands issued for a frame; serialised during the call (the
    // manager clears its list when the call returns).
    virtual void Send(int32_t frame, std::span<const CommandRecord> commands) = 0;
    virtual void SendImmediate(std::span<const CommandRecord> commands) = 0;
    virtual void SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) = 0;
    virtual void Receive(FrameCommandManager& manager) = 0;
    virtual void Dispose() = 0;

    // Whether the connection plays back a recorded match: the manager then
    // keeps no sync history and paces the world by its replay timestep.
    virtual bool IsReplay() const { return false; }
};

} // namespace Veltor
