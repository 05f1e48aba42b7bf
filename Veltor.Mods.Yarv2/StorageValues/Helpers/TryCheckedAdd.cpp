#include "Veltor.Mods.Yarv2/StorageValues/Helpers/TryCheckedAdd.h"

namespace Veltor::Yarv2 {

bool TryCheckedAdd(int64_t value, int32_t addend, int64_t& sum) noexcept {
    int64_t result = 0;
    if (__builtin_add_overflow(value, static_cast<int64_t>(addend), &result)) {
        sum = 0;
        return false;
    }
    sum = result;
    return true;
}

} // namespace Veltor::Yarv2
