#pragma once

// The fourth limit group of a ResourcePolicy. The engine core only carries
// it; the storage library's readers give its limits their meaning. Every
// limit is at least 1.

#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

namespace Veltor {

class LimitGroup4 final : public LimitRecord<LimitGroup4> {
public:
    // ArgumentOutOfRangeError naming the first limit outside its range.
    LimitGroup4(int32_t limit1, int32_t limit2, int32_t limit3, int64_t limit4, int64_t limit5, int32_t limit6,
                int64_t limit7, int64_t limit8);

    // The defaults of the storage library's default policy.
    static const std::shared_ptr<const LimitGroup4>& Default();

    int32_t Limit1() const noexcept { return limit1_; }
    int32_t Limit2() const noexcept { return limit2_; }
    int32_t Limit3() const noexcept { return limit3_; }
    int64_t Limit4() const noexcept { return limit4_; }
    int64_t Limit5() const noexcept { return limit5_; }
    int32_t Limit6() const noexcept { return limit6_; }
    int64_t Limit7() const noexcept { return limit7_; }
    int64_t Limit8() const noexcept { return limit8_; }

    static constexpr std::string_view TypeName = "LimitGroup4";
    static constexpr std::array<std::string_view, 8> FieldNames = {"limit1", "limit2", "limit3", "limit4",
                                                                   "limit5", "limit6", "limit7", "limit8"};
    auto Fields() const noexcept {
        return std::tie(limit1_, limit2_, limit3_, limit4_, limit5_, limit6_, limit7_, limit8_);
    }

private:
    int32_t limit1_;
    int32_t limit2_;
    int32_t limit3_;
    int64_t limit4_;
    int64_t limit5_;
    int32_t limit6_;
    int64_t limit7_;
    int64_t limit8_;
};

} // namespace Veltor
