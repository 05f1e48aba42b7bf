#pragma once

// What the frame loop reads of the engine to set a pass's deadlines: the
// logic interval from the shown world and the current manager, and from
// the current manager's world whether it is being caught up or plays
// normally. Plain functions of those objects, so that tests can build them.

#include <cstdint>

namespace Veltor {

class FrameCommandManager;
class SimulationWorld;

struct FrameLoopChoices {
    // 40 without a shown world, and for a shown replay world without a
    // replay timestep; the current manager's timestep when it owns the
    // shown world; the shown world's own timestep otherwise.
    static int32_t LogicTimestep(const SimulationWorld* shown, const FrameCommandManager* current);
    // The current manager's world's own manager is at or below its catch-up
    // target frame; false without such a world or manager.
    static bool CatchingUp(const FrameCommandManager* current);
    // That manager is past its catch-up target and plays no replay: a logic
    // step then owes the next pass a render.
    static bool InNormalPlay(const FrameCommandManager* current);
};

} // namespace Veltor
