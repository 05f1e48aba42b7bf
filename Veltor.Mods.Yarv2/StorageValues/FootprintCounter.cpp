#include "Veltor.Mods.Yarv2/StorageValues/FootprintCounter.h"

#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void FootprintCounter::Add(const std::optional<std::string>& text) {
    if (!text) return;
    if (!seen_.insert(*text).second) return;
    int64_t bytes = StrictUtf8::ByteCount(*text);
    if (__builtin_add_overflow(total_, bytes, &total_)) throw OverflowError();
    if (__builtin_add_overflow(count_, 1, &count_)) throw OverflowError();
}

} // namespace Veltor::Yarv2
