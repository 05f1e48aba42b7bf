#pragma once

// The third limit group of a ResourcePolicy. The engine core only carries it;
// the storage library's readers give its limits their meaning. Every limit
// is at least 1.

#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

namespace Veltor {

class LimitGroup3 final : public LimitRecord<LimitGroup3> {
public:
    // ArgumentOutOfRangeError naming the first limit outside its range.
    LimitGroup3(int64_t limit1, int32_t limit2, int32_t limit3, int32_t limit4, int32_t limit5);

    // The defaults of the storage library's default policy.
    static const std::shared_ptr<const LimitGroup3>& Default();

    int64_t Limit1() const noexcept { return limit1_; }
    int32_t Limit2() const noexcept { return limit2_; }
    int32_t Limit3() const noexcept { return limit3_; }
    int32_t Limit4() const noexcept { return limit4_; }
    int32_t Limit5() const noexcept { return limit5_; }

    static constexpr std::string_view TypeName = "LimitGroup3";
    static constexpr std::array<std::string_view, 5> FieldNames = {"limit1", "limit2", "limit3", "limit4", "limit5"};
    auto Fields() const noexcept { return std::tie(limit1_, limit2_, limit3_, limit4_, limit5_); }

private:
    int64_t limit1_;
    int32_t limit2_;
    int32_t limit3_;
    int32_t limit4_;
    int32_t limit5_;
};

} // namespace Veltor
