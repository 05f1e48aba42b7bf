#pragma once

#include <cstdint>

namespace Veltor {

// The engine clock: whole milliseconds of a monotonic stopwatch started when
// the application core's statics are created, so it begins near 0 at process
// start. Not wall-clock time. Any thread may read it.
int64_t NowMilliseconds();

} // namespace Veltor
