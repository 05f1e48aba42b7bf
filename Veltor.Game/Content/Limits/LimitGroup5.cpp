/*
 * Builds a record of five limits, four of which need only be above 0 while the third accepts a
 * single value, and serves one shared default instance.
 */
#include "Veltor.Game/Content/Limits/LimitGroup5.h"

#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

namespace {

// Returns the value unchanged so that it can be used in the initialiser list; 15 or 17 throws with
// the parameter's name.
int32_t RequireSixteen(int32_t value, std::string_view parameterName) {
    if (value == 16) return value;
    throw ArgumentOutOfRangeError(std::string(parameterName), "The value must be exactly 16.");
}

} // namespace

LimitGroup5::LimitGroup5(int64_t limit1, int32_t limit2, int32_t limit3, int64_t limit4, int64_t limit5)
    : limit1_(RequirePositive(limit1, "limit1")), limit2_(RequirePositive(limit2, "limit2")),
      limit3_(RequireSixteen(limit3, "limit3")), limit4_(RequirePositive(limit4, "limit4")),
      limit5_(RequirePositive(limit5, "limit5")) {}

const std::shared_ptr<const LimitGroup5>& LimitGroup5::Default() {
    static const std::shared_ptr<const LimitGroup5> instance =
        std::make_shared<const LimitGroup5>(4194304, 65536, 16, 402653184, 268435456);
    return instance;
}

} // namespace Veltor
