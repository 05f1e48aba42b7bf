#include "Veltor.Mods.Common/Markers/KeyedEntrySet.h"

namespace Veltor::Common {

void KeyedEntrySet::Store(int32_t first, int32_t key, int32_t second, int32_t third) {
    table_.Set(key, Values{first, second, third});
}

KeyedEntry KeyedEntrySet::ToEntry(int32_t key, const Values& values) noexcept {
    return KeyedEntry{values[0], key, values[1], values[2]};
}

Generator<KeyedEntry> KeyedEntrySet::Entries() const {
    // By position, since a Store during the walk may move the table's storage.
    for (std::size_t i = 0; i < table_.Count(); ++i) {
        const auto& [key, values] = table_.At(i);
        co_yield ToEntry(key, values);
    }
}

} // namespace Veltor::Common
