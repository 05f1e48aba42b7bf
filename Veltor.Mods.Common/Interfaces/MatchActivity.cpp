/*
 * Routes an activity to the listener registered for the actor's world. Listen edits one
 * process-wide list under a mutex and refreshes a flag from it. Note tests the flag, then finds
 * the world by address under that mutex.
 */
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace Veltor::Common::MatchActivity {

namespace {

struct Listeners {
    std::mutex Lock;
    std::vector<std::pair<const SimulationWorld*, MatchActivityListener*>> ByWorld;
    std::atomic<bool> Any{false};
};

Listeners& Shared() {
    static Listeners listeners;
    return listeners;
}

} // namespace

void Note(const SimEntity& actor, std::string_view kind) {
    Listeners& shared = Shared();
    if (!shared.Any.load(std::memory_order_relaxed)) return;
    MatchActivityListener* listener = nullptr;
    {
        // The lock ends with this block, before the callback, so a listener may itself call Note
        // or Listen without deadlocking on the non-recursive mutex.
        std::lock_guard lock(shared.Lock);
        const SimulationWorld* world = &actor.World();
        auto at = std::find_if(shared.ByWorld.begin(), shared.ByWorld.end(),
                               [world](const auto& entry) { return entry.first == world; });
        if (at != shared.ByWorld.end()) listener = at->second;
    }
    // Worlds tick on one thread each, and a listener is removed on the
    // thread that ticks its world, so it is still there.
    if (listener != nullptr) listener->OnActivity(actor, kind);
}

void Listen(const SimulationWorld& world, MatchActivityListener* listener) {
    Listeners& shared = Shared();
    std::lock_guard lock(shared.Lock);
    // Erasing first keeps one entry per world: listening with A, then B, leaves only B, and null
    // just removes.
    std::erase_if(shared.ByWorld, [&world](const auto& entry) { return entry.first == &world; });
    if (listener != nullptr) shared.ByWorld.emplace_back(&world, listener);
    // Still under the lock, so the flag matches the list: removing one of two worlds leaves it
    // true.
    shared.Any.store(!shared.ByWorld.empty(), std::memory_order_relaxed);
}

} // namespace Veltor::Common::MatchActivity
