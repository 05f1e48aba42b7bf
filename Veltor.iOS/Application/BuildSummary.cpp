#include "Veltor.iOS/Application/BuildSummary.h"

namespace Veltor::iOS {

std::vector<std::string> BuildSummary() {
    return {
        "support: error kinds, checked integer helpers, run-time type descriptions and the type registry,",
        "         events, ordered maps, lazy sequences, clocks, byte streams, flag sets, memo caches,",
        "         notifying collections, level heap, composite streams, logging entry points",
        "value types: cells, cell offsets, angles with table trigonometry, world lengths, positions,",
        "             integer pairs, rectangles, matrices, polygons, float vectors, MT19937 generator",
        "content: platform directories and directory tokens, the content file system, launch arguments",
    };
}

} // namespace Veltor::iOS
