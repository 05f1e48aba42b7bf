/*
 * Checks and stores the seven limits for reading zip archives, with a separate check for the one
 * that may be 0, and serves one shared default instance.
 */
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <string>

namespace Veltor {

namespace {

int32_t RequireNotNegative(int32_t value, std::string_view parameterName) {
    if (value >= 0) return value;
    throw ArgumentOutOfRangeError(std::string(parameterName),
                                  fmt::format("The limit must not be negative, not {}.", value));
}

} // namespace

ZipReadLimits::ZipReadLimits(int32_t maxNameBytes, int32_t maxPathSegments, int32_t maxEntries, int64_t maxArchiveBytes,
                             int64_t maxEntryBytes, int64_t maxTotalBytes, int32_t maxRatio)
    : maxNameBytes_(RequirePositive(maxNameBytes, "maxNameBytes")),
      maxPathSegments_(RequireNotNegative(maxPathSegments, "maxPathSegments")),
      maxEntries_(RequirePositive(maxEntries, "maxEntries")),
      maxArchiveBytes_(RequirePositive(maxArchiveBytes, "maxArchiveBytes")),
      maxEntryBytes_(RequirePositive(maxEntryBytes, "maxEntryBytes")),
      maxTotalBytes_(RequirePositive(maxTotalBytes, "maxTotalBytes")),
      maxRatio_(RequirePositive(maxRatio, "maxRatio")) {}

const std::shared_ptr<const ZipReadLimits>& ZipReadLimits::Default() {
    // With the ratio of 100, an entry of 10 stored bytes may inflate to 1000: AllowsRatio computes
    // 999 / 100 = 9, which is below 10, while 1001 gives 10 and is refused. Two entries of the
    // full entry size already exceed the total.
    static const std::shared_ptr<const ZipReadLimits> instance =
        std::make_shared<const ZipReadLimits>(64, 1, 8, 67108864, 67108864, 100663296, 100);
    return instance;
}

} // namespace Veltor
