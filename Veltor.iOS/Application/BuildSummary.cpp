#include "Veltor.iOS/Application/BuildSummary.h"

namespace Veltor::iOS {

std::vector<std::string> BuildSummary() {
    return {
        "support: error kinds, checked integer helpers, run-time type descriptions and the type registry,",
        "         multicast events, insertion-ordered maps, lazy sequences, injectable clocks",
    };
}

} // namespace Veltor::iOS
