#pragma once

// The host's status of each map the lobby looks at, as flags: ChecksPending
// while the content's map checks run, then Usable or Unusable; OwnRules
// beside them when the map brings rules of its own. A status is made once
// per map and kept for the life of the host; a pending one is replaced when
// its checks end, on a named background thread the cache owns and joins,
// and the new status goes to the callback from that thread. Statuses are
// guarded by the cache's lock.

#include "Veltor.Game/Hosting/MapStatusChecks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor {

class MapStatusCache {
public:
    static constexpr int32_t ChecksPending = 1;
    static constexpr int32_t Usable = 2;
    static constexpr int32_t Unusable = 4;
    static constexpr int32_t OwnRules = 8;
    // A map with more player definitions than this cannot be played.
    static constexpr int32_t DefinitionLimit = 63;
    static constexpr std::string_view CheckThreadName = "Map checks";
    static constexpr std::string_view LogChannel = "server";

    using StatusChanged = std::function<void(std::string mapId, int32_t status)>;

    // Null checks: every map is usable at once.
    MapStatusCache(std::shared_ptr<MapStatusChecks> checks, StatusChanged onStatusChanged, bool lintChecks);
    // Joins the checks still running.
    ~MapStatusCache();
    MapStatusCache(const MapStatusCache&) = delete;
    MapStatusCache& operator=(const MapStatusCache&) = delete;

    bool LintChecks() const noexcept { return lintChecks_; }

    // The map's status, made on the first request: Usable (ChecksPending
    // when checks are on and the map asks for them, which starts them),
    // plus OwnRules for a map with rules of its own; Unusable alone for a
    // map beyond DefinitionLimit (logged). Errors of building the map's
    // rules pass out and store nothing.
    int32_t GetStatus(std::string_view mapId);
    // The stored status; none before the first GetStatus.
    std::optional<int32_t> StoredStatus(std::string_view mapId) const;
    // Waits for the checks started so far.
    void WaitForChecks();

private:
    void RunLintChecks(const std::string& mapId);

    std::shared_ptr<MapStatusChecks> checks_;
    StatusChanged onStatusChanged_;
    const bool lintChecks_;
    mutable std::mutex lock_;
    std::map<std::string, int32_t, std::less<>> statuses_;
    std::vector<std::jthread> running_;
};

} // namespace Veltor
