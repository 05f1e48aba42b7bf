#pragma once

// Which spawn point each lobby client starts at: the map's spawn cells
// (number k is entry k - 1), the numbers still free and the numbers taken
// with their clients, in the order they were taken. The lobby keeps one to
// show the result; the world's SpawnPointAssignment keeps one for the match.
// Both fill and use it the same way, so the host and every client agree.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class MtRandom;
class SessionInfo;
class UnusedSlotNumberSource;
} // namespace Veltor

namespace Veltor::Common {

class SpawnAssignmentState final : public Object {
public:
    std::vector<PackedCell> SpawnCells;
    std::vector<int32_t> Available;
    OrderedMap<int32_t, SessionClient> Occupied;

    // The cells, the free numbers the source gives for their count, then
    // the number of every seated client that chose one (slot order) taken.
    // A number outside 1..count counts as none: it would point past the
    // cells. ContentError, naming the number, when two clients chose the
    // same one.
    static SpawnAssignmentState Initialise(std::vector<PackedCell> spawnCells, const SessionInfo& session,
                                           const UnusedSlotNumberSource& slotNumbers);

    // The client's spawn number: its own choice when that lies in
    // 1..count (nothing changes then); otherwise, with spread on and some
    // number taken, the free number whose cell lies farthest (largest sum of
    // squared distances) from the taken cells, or else one drawn from the
    // free numbers. The chosen number is taken for the client.
    // InvalidOperationError, naming the client, when no number is free.
    int32_t ChooseNumber(const SessionClient& client, bool spread, MtRandom& random);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t FarthestFreeNumber() const;
};

} // namespace Veltor::Common
