#pragma once

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <cstdint>
#include <string>

namespace Veltor {

// One command of a processed network frame and the client that sent it.
struct ClientFrameEntry {
    int32_t Client = 0;
    CommandRecord Record;

    // The client, a separator and the command's log text.
    std::string ToString() const;
};

} // namespace Veltor
