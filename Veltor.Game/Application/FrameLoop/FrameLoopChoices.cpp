#include "Veltor.Game/Application/FrameLoop/FrameLoopChoices.h"

#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"

namespace Veltor {

namespace {

const WorldCommandManager* CurrentWorldOwner(const FrameCommandManager* current) {
    if (current == nullptr || current->World() == nullptr) return nullptr;
    return current->World()->CommandManager();
}

} // namespace

int32_t FrameLoopChoices::LogicTimestep(const SimulationWorld* shown, const FrameCommandManager* current) {
    if (shown == nullptr) return FrameLoopPacing::NoWorldTimestep;
    const WorldCommandManager* owner = shown->CommandManager();
    if (owner != nullptr && owner->IsReplay() && shown->ReplayTimestep() == 0) return FrameLoopPacing::NoWorldTimestep;
    if (current != nullptr && current->World() == shown) return current->TimestepMs();
    return shown->Timestep();
}

bool FrameLoopChoices::CatchingUp(const FrameCommandManager* current) {
    const WorldCommandManager* owner = CurrentWorldOwner(current);
    return owner != nullptr && owner->NetworkFrame() <= owner->CatchUpTargetFrame();
}

// A match played faster than game speed (a watched one) runs like a replay,
// several logic steps between renders: one render per step would hold it to
// the render rate.
bool FrameLoopChoices::InNormalPlay(const FrameCommandManager* current) {
    const WorldCommandManager* owner = CurrentWorldOwner(current);
    return owner != nullptr && owner->NetworkFrame() > owner->CatchUpTargetFrame() && !owner->IsReplay() &&
           !(current != nullptr && current->SpeedFactor() < 1.0f);
}

} // namespace Veltor
