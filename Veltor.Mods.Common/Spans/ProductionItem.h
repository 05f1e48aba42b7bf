#pragma once

// One entry of a production queue as the queue's tests read it: the
// produced kind's name, whether the player paused it, and whether its time
// has run out.

#include <string>

namespace Veltor::Common {

struct ProductionItem {
    std::string Name;
    bool Paused = false;
    bool Done = false;
};

} // namespace Veltor::Common
