/*
 * Builds an immutable set of seven limits, checking each value as it is stored, and offers one
 * shared default set.
 */
#include "Veltor.Game/Content/LimitGroup1.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <string>

namespace Veltor {

namespace {

// Returns the value so that it can be used in a member initialiser; 0 passes and -1 throws.
int32_t RequireNotNegative(int32_t value, std::string_view parameterName) {
    if (value >= 0) return value;
    throw ArgumentOutOfRangeError(std::string(parameterName),
                                  fmt::format("The limit must not be negative, not {}.", value));
}

} // namespace

// limit2 alone goes through the check that accepts zero. A throw here means no object exists.
LimitGroup1::LimitGroup1(int32_t limit1, int32_t limit2, int32_t limit3, int64_t limit4, int64_t limit5, int64_t limit6,
                         int32_t limit7)
    : limit1_(RequirePositive(limit1, "limit1")),
      limit2_(RequireNotNegative(limit2, "limit2")),
      limit3_(RequirePositive(limit3, "limit3")),
      limit4_(RequirePositive(limit4, "limit4")),
      limit5_(RequirePositive(limit5, "limit5")),
      limit6_(RequirePositive(limit6, "limit6")),
      limit7_(RequirePositive(limit7, "limit7")) {}

// Made at the first call, which C++ makes thread-safe for a local static; later calls give the
// same object.
const std::shared_ptr<const LimitGroup1>& LimitGroup1::Default() {
    static const std::shared_ptr<const LimitGroup1> instance =
        std::make_shared<const LimitGroup1>(64, 1, 8, 67108864, 67108864, 100663296, 100);
    return instance;
}

} // namespace Veltor
