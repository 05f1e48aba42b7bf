/*
 * Keeps a timestamp that callers move by hand; the constructor, Set and Advance all pass it
 * through RequireTimestamp before storing, so Now cannot read a negative one.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor::Yarv2 {

namespace {

int64_t RequireTimestamp(int64_t now) {
    if (now < 0) throw ArgumentOutOfRangeError("now", "A clock's timestamp cannot be negative.");
    return now;
}

} // namespace

ManualStorageClock::ManualStorageClock(int64_t now) : now_(RequireTimestamp(now)) {}

std::chrono::nanoseconds ManualStorageClock::Elapsed(int64_t start, int64_t end) const {
    return std::chrono::nanoseconds(CheckedSubtract(end, start));
}

void ManualStorageClock::Set(int64_t now) { now_.store(RequireTimestamp(now), std::memory_order_release); }

// A negative step moves back, but not below zero: from 10, -4 gives 6, while -11 raises and leaves
// 10.
void ManualStorageClock::Advance(std::chrono::nanoseconds by) { Set(CheckedAdd(Now(), by.count())); }

} // namespace Veltor::Yarv2
