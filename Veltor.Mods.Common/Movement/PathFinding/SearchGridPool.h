#pragma once

// The world's pool of map-sized search record grids, so that whole-map
// queries do not allocate a new grid each. At most four idle grids are
// kept; a grid is cleared when it is taken again, not when it is returned
// (which costs the cells its last search touched). Get and Return may be
// called from any thread.

#include "Veltor.Mods.Common/Movement/PathFinding/SearchGrid.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class SearchGridPool {
public:
    static constexpr std::size_t MaximumIdleGrids = 4;

    // The map must outlive the pool.
    explicit SearchGridPool(const GridMap& map) : map_(&map) {}

    // A grid that reads unvisited everywhere.
    std::unique_ptr<SearchGrid> Get();
    void Return(std::unique_ptr<SearchGrid> grid);
    std::size_t IdleCount() const;

private:
    const GridMap* map_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<SearchGrid>> idle_;
};

} // namespace Veltor::Common
