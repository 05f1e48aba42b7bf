#pragma once

#include <cstdint>

namespace Veltor {

// Where a map of the map cache stands. 2 is not used.
enum class MapEntryStatus : int32_t {
    Available = 0,
    Unavailable = 1,
    DownloadAvailable = 3,
    Downloading = 4,
    DownloadFailed = 5,
};

} // namespace Veltor
