#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class SimEntity;
class SimulationWorld;
struct KeyboardInput;

// The way pointer input turns into commands or selection right now. A world
// holds one; the mode it replaces is deactivated first.
class WorldInputMode {
public:
    virtual ~WorldInputMode() = default;
    virtual void Deactivate(SimulationWorld& world) = 0;
    // Once per tick of the user interface while the mode is current
    // (SimulationWorld::TickInputMode); a mode may end itself here.
    virtual void Tick(SimulationWorld& world) { (void)world; }
    // Told after every change of the local player's selection (outside the
    // synchronised simulation), with the selection in its own order.
    virtual void SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) {
        (void)world;
        (void)selected;
    }
    // Whether an entity the mode acts for has gone from the world (disposed,
    // destroyed or freed). The world leaves such a mode in the frame that
    // disposed the entity, before the interface touches it again.
    virtual bool LostItsEntity() const { return false; }
    // A key the world view did not use itself; true when the mode used it.
    virtual bool HandleKey(SimulationWorld& world, const KeyboardInput& input) {
        (void)world;
        (void)input;
        return false;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldInputMode>("WorldInputMode");
        return info;
    }
};

} // namespace Veltor
