#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {

class MtRandom;
class ParticipantObject;
class SessionClient;
class SimulationWorld;

// The component of the world entity that places the lobby's players: it
// picks each client's spawn point (drawing from the participants' generator
// where the client left the choice open) and the start value the
// participant is shown with. Without one, the map's player definitions
// place them.
class StartPositionSource {
public:
    virtual ~StartPositionSource() = default;
    virtual int32_t AssignSpawnPoint(SimulationWorld& world, const SessionClient& client, MtRandom& random) = 0;
    // Asked once the participant's spawn point is set.
    virtual int32_t StartValueFor(const ParticipantObject& participant) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StartPositionSource>("StartPositionSource");
        return info;
    }
};

} // namespace Veltor
