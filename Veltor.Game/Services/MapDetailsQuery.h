#pragma once

// Asks a map repository about maps the cache has not found yet. The cache
// marks the entries as searching first; the query fills them in on its own
// thread and reports through its task.

#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class CompletionTask;
class MapCache;

class MapDetailsQuery {
public:
    virtual ~MapDetailsQuery() = default;
    // Starts the query for the uids and returns its task at once.
    virtual std::shared_ptr<CompletionTask> Start(MapCache& cache, std::vector<std::string> uids) = 0;

protected:
    MapDetailsQuery() = default;
    MapDetailsQuery(const MapDetailsQuery&) = default;
    MapDetailsQuery& operator=(const MapDetailsQuery&) = default;
};

} // namespace Veltor
