/*
 * Range-checks a slot number before the base class stores it, and describes the type once for
 * lookup by name.
 */
#include "Veltor.Mods.Common/Data/SlotInit.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The check runs before the store, so a refused value changes nothing: 255 is kept, 256 and -1
// throw.
void SlotInit::Initialize(const int32_t& value) {
    if (value < 0 || value > 255)
        throw ArgumentOutOfRangeError("value", fmt::format("A cell slot is 0 to 255, not {}.", value));
    ValueInit::Initialize(value);
}

std::unique_ptr<Object> SlotInit::CreateEmpty() { return std::unique_ptr<Object>(new SlotInit()); }

const TypeInfo& SlotInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SlotInit>("SlotInit").Base<ValueInit<int32_t>>().Factory(&SlotInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
