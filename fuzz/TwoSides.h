#pragma once

// Two participants hostile to each other, red (the viewer) and blue, set on
// a world that has none yet; for the targets whose entities fight.

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Fuzzing {

inline std::pair<ParticipantObject*, ParticipantObject*> SetTwoHostileSides(SimulationWorld& world) {
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (uint64_t mask : {1ULL, 2ULL}) {
        ParticipantSetup setup;
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    ParticipantObject* red = all[0].get();
    ParticipantObject* blue = all[1].get();
    red->SetHostileMask(2);
    blue->SetHostileMask(1);
    world.SetParticipants(std::move(all), red);
    return {red, blue};
}

} // namespace Veltor::Fuzzing
