/*
 * Checks the five limits on construction and serves one shared default instance.
 */
#include "Veltor.Game/Content/Limits/LimitGroup3.h"

namespace Veltor {

LimitGroup3::LimitGroup3(int64_t limit1, int32_t limit2, int32_t limit3, int32_t limit4, int32_t limit5)
    : limit1_(RequirePositive(limit1, "limit1")), limit2_(RequirePositive(limit2, "limit2")),
      limit3_(RequirePositive(limit3, "limit3")), limit4_(RequirePositive(limit4, "limit4")),
      limit5_(RequirePositive(limit5, "limit5")) {}

const std::shared_ptr<const LimitGroup3>& LimitGroup3::Default() {
    // A local static is initialised once even when several threads make the first call together;
    // later calls return the same pointer.
    static const std::shared_ptr<const LimitGroup3> instance =
        std::make_shared<const LimitGroup3>(8388608, 131072, 64, 262144, 65536);
    return instance;
}

} // namespace Veltor
