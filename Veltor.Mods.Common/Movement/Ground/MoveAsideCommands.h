#pragma once

// The move commands that clear a footprint of a participant's own idle
// units: each ground unit standing on one of the cells is sent to the
// nearest cell around the footprint that it may enter, each flying unit to
// the cell it is over. Lazy: nothing is looked at before the first element
// is asked for, and every enumeration starts afresh.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <memory>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class MoveAsideCommands {
public:
    // The participant (and its world) must outlive the enumerations.
    MoveAsideCommands(std::vector<PackedCell> cells, const ParticipantObject* participant,
                      std::shared_ptr<SimEntity> excluded) noexcept
        : cells_(std::move(cells)), participant_(participant), excluded_(std::move(excluded)) {}

    // A fresh enumeration. NullReferenceError on its first step without a
    // participant, a world, a map or a cell index.
    Generator<CommandRecord> Enumerate() const;

private:
    std::vector<PackedCell> cells_;
    const ParticipantObject* participant_;
    std::shared_ptr<SimEntity> excluded_;
};

} // namespace Veltor::Common
