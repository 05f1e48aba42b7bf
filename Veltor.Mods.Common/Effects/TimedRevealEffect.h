#pragma once

// Reveals the cells around a position for a while: from the tick on which
// its delay has run out to the one its duration later, every participant
// whose relationship (as the owner sees it) lies in the mask carries a
// visibility source over those cells in its visibility layer; then the
// sources go and the effect removes itself. The cells are taken once, at
// the start, and so are the relationships; at the end the sources go from
// every participant. Draws nothing.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Common {

class TimedRevealEffect final : public WorldEffect {
public:
    // relationshipMask: ParticipantRelation bits (1 enemy, 2 neutral,
    // 4 ally). The owner must outlive the effect. ArgumentOutOfRangeError
    // for a negative delay or duration, which would never reach its start
    // or its end and leave the cells revealed for ever.
    TimedRevealEffect(Int3Position position, int32_t range, VisionSourceKind sourceType, ParticipantObject& owner,
                      int32_t relationshipMask, int32_t delay, int32_t duration);

    void Tick(SimulationWorld& world) override;

    bool AppliesTo(const ParticipantObject& participant) const noexcept;
    // The cells within range of the position; none for range 0.
    // NullReferenceError for a world without a map (when range is not 0).
    std::vector<MapCoord> Cells(const SimulationWorld& world) const;
    // Counts up from -delay; the sources are added at 0.
    int32_t Counter() const noexcept { return counter_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ParticipantObject* owner_;
    Int3Position position_;
    VisionSourceKind sourceType_;
    int32_t range_;
    int32_t relationshipMask_;
    int32_t duration_;
    int32_t counter_;
};

} // namespace Veltor::Common
