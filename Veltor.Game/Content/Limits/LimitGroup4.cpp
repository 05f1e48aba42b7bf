/*
 * Builds a record of eight limits, each of which must be above 0, and serves one shared default
 * instance.
 */
#include "Veltor.Game/Content/Limits/LimitGroup4.h"

namespace Veltor {

LimitGroup4::LimitGroup4(int32_t limit1, int32_t limit2, int32_t limit3, int64_t limit4, int64_t limit5, int32_t limit6,
                         int64_t limit7, int64_t limit8)
    : limit1_(RequirePositive(limit1, "limit1")), limit2_(RequirePositive(limit2, "limit2")),
      limit3_(RequirePositive(limit3, "limit3")), limit4_(RequirePositive(limit4, "limit4")),
      limit5_(RequirePositive(limit5, "limit5")), limit6_(RequirePositive(limit6, "limit6")),
      limit7_(RequirePositive(limit7, "limit7")), limit8_(RequirePositive(limit8, "limit8")) {}

const std::shared_ptr<const LimitGroup4>& LimitGroup4::Default() {
    // The last value, 8589934592, does not fit in 32 bits, so limit8 has to stay an int64. The
    // argument order must follow the constructor, since the numbers carry no names.
    static const std::shared_ptr<const LimitGroup4> instance =
        std::make_shared<const LimitGroup4>(8, 131072, 262144, 16777216, 8388608, 262144, 536870912, 8589934592);
    return instance;
}

} // namespace Veltor
