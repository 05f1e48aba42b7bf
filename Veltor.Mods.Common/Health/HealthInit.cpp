/*
 * Keeps the percentage as given in the base and the value derived from it beside it, so both stay
 * readable.
 */
#include "Veltor.Mods.Common/Health/HealthInit.h"

namespace Veltor::Common {

HealthInit::HealthInit(int32_t percent, bool allowZero)
    : ValueInit<int32_t>(percent), allowZero_(allowZero), effective_(Effective(percent, allowZero)) {}

void HealthInit::Initialize(const int32_t& percent) {
    ValueInit<int32_t>::Initialize(percent);
    // Value() returns a reference to this member, so it must be recomputed with each new
    // percentage; allowZero_ stays as constructed.
    effective_ = Effective(percent, allowZero_);
}

int32_t HealthInit::Effective(int32_t percent, bool allowZero) noexcept {
    if (percent < 0) return 1;
    if (percent == 0) return allowZero ? 0 : 1;
    return percent;
}

// The default constructor is private, which std::make_unique could not reach.
std::unique_ptr<Object> HealthInit::CreateEmpty() { return std::unique_ptr<Object>(new HealthInit()); }

const TypeInfo& HealthInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HealthInit>("HealthInit").Base<ValueInit<int32_t>>().Factory(&HealthInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
