#pragma once

// One tab above the production palette: its number as text and the queue
// it shows. Its group numbers it.

#include <string>

namespace Veltor::Common {

class ProductionQueue;

struct IconGridTab {
    std::string Name;
    ProductionQueue* Queue = nullptr;
};

} // namespace Veltor::Common
