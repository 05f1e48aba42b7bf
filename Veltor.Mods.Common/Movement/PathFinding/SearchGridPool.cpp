/*
 * Reuses the grid returned last, or makes a new one when none is idle, holding the mutex only
 * around the idle list.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"

#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

std::unique_ptr<SearchGrid> SearchGridPool::Get() {
    std::unique_ptr<SearchGrid> grid;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            grid = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (grid == nullptr) return std::make_unique<SearchGrid>(*map_);
    // Cleared outside the lock: the grid is already this caller's alone, so other threads need not
    // wait.
    grid->Clear();
    return grid;
}

void SearchGridPool::Return(std::unique_ptr<SearchGrid> grid) {
    if (grid == nullptr) return;
    std::lock_guard lock(mutex_);
    // With four idle grids kept, a fifth is destroyed instead.
    if (idle_.size() < MaximumIdleGrids) idle_.push_back(std::move(grid));
}

std::size_t SearchGridPool::IdleCount() const {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

} // namespace Veltor::Common
