/*
 * Decides a map's status on its first request and settles a pending one later on a background
 * thread. The request reads the map's facts without the lock, stores the flags under it and, when
 * they are pending, starts the thread that runs the checks, replaces the pending flag and calls
 * back. The lock guards the statuses and the thread list, and is released before any join, check
 * or callback.
 */
#include "Veltor.Game/Hosting/MapStatusCache.h"

#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor {

MapStatusCache::MapStatusCache(std::shared_ptr<MapStatusChecks> checks, StatusChanged onStatusChanged, bool lintChecks)
    : checks_(std::move(checks)), onStatusChanged_(std::move(onStatusChanged)), lintChecks_(lintChecks) {}

MapStatusCache::~MapStatusCache() { WaitForChecks(); }

void MapStatusCache::WaitForChecks() {
    // The threads are swapped out and joined without the lock: a check takes the same lock to
    // store its result, so joining under it would deadlock.
    std::vector<std::jthread> running;
    {
        std::lock_guard guard(lock_);
        running.swap(running_);
    }
    for (std::jthread& thread : running)
        if (thread.joinable()) thread.join();
}

std::optional<int32_t> MapStatusCache::StoredStatus(std::string_view mapId) const {
    std::lock_guard guard(lock_);
    auto found = statuses_.find(mapId);
    if (found == statuses_.end()) return std::nullopt;
    return found->second;
}

int32_t MapStatusCache::GetStatus(std::string_view mapId) {
    if (std::optional<int32_t> stored = StoredStatus(mapId)) return *stored;
    MapStatusChecks::MapFacts facts;
    if (checks_ != nullptr) facts = checks_->Examine(mapId);
    // Without checks the facts keep their defaults, which gives Usable. A map to be checked that
    // brings rules starts at 1 + 8 = 9.
    int32_t status = lintChecks_ && facts.NeedsCheck ? ChecksPending : Usable;
    if (facts.BringsRules) status += OwnRules;
    if (facts.DefinitionCount > DefinitionLimit) {
        WriteLogLine(LogChannel, fmt::format("The map {} has {} player definitions; at most {} can be played.", mapId,
                                             facts.DefinitionCount, DefinitionLimit));
        // Replaces the flags instead of adding to them, so ChecksPending goes too and no check
        // thread starts for such a map.
        status = Unusable;
    }
    std::lock_guard guard(lock_);
    // Another request may have made it meanwhile: the first one stays.
    auto [found, added] = statuses_.emplace(std::string(mapId), status);
    if (!added) return found->second;
    // Started under the lock and after the status is stored, so the new thread finds the entry
    // there and a waiter finds the thread in the list.
    if ((status & ChecksPending) != 0 && checks_ != nullptr)
        running_.emplace_back([this, id = std::string(mapId)] { RunLintChecks(id); });
    return status;
}

void MapStatusCache::RunLintChecks(const std::string& mapId) {
    SetCurrentThreadName(CheckThreadName);
    bool failed = false;
    // An exception leaving a thread's function would end the process, so a broken check is turned
    // into a failed one here.
    try {
        checks_->RunLintChecks(
            mapId,
            [&](std::string_view message) {
                failed = true;
                WriteLogLine(LogChannel, fmt::format("The map {} failed a check: {}", mapId, message));
            },
            [&](std::string_view message) {
                WriteLogLine(LogChannel, fmt::format("The map {} has a warning: {}", mapId, message));
            });
    } catch (const std::exception& error) {
        // A check that breaks cannot vouch for the map.
        failed = true;
        WriteLogLine(LogChannel, fmt::format("The checks of the map {} broke: {}", mapId, error.what()));
    }
    int32_t status = 0;
    {
        std::lock_guard guard(lock_);
        int32_t& stored = statuses_[mapId];
        // Swaps the pending flag for the result and keeps OwnRules: 9 becomes 8 + 2 = 10 after a
        // pass, 8 + 4 = 12 after a failure.
        stored = (stored & ~ChecksPending) + (failed ? Unusable : Usable);
        status = stored;
    }
    // Called with the lock released, so the callback may ask this cache for a status without
    // blocking on its own thread.
    if (onStatusChanged_) {
        try {
            onStatusChanged_(mapId, status);
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel,
                         fmt::format("The status of the map {} could not be passed on: {}", mapId, error.what()));
        }
    }
}

} // namespace Veltor
