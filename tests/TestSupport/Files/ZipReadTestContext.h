#pragma once

// Read contexts for the strict zip reader in tests: a policy whose zip
// limits are the given ones, a guard that always allows, and a budget.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"

#include <cstdint>
#include <memory>
#include <stop_token>

namespace Veltor::Testing {

// Limits wide enough for every well-formed test archive: names of 255
// bytes in up to 8 parts, 100 entries, 16 MiB archives and entries.
std::shared_ptr<const ZipReadLimits> RoomyZipLimits();

PackageReadContext ZipReadContext(std::shared_ptr<const ZipReadLimits> limits, int32_t maxDepth = 4,
                                  int32_t entries = 1000, int64_t bytes = int64_t{1} << 30,
                                  std::stop_token cancellation = {});

} // namespace Veltor::Testing
