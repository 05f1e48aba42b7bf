/*
 * Decides whether more than a set interval has passed since the last notice, on a replaceable
 * clock.
 */
#include "Veltor.Mods.Common/Notices/NoticeClock.h"

#include "Veltor.Game/Support/Threading/EngineClock.h"

namespace Veltor::Common {

// Makes the first notice due at once: interval 100 starts at -101, and Due(0) tests 0 > -1.
NoticeClock::NoticeClock(int32_t interval) : interval_(interval), lastNotice_(-static_cast<int64_t>(interval) - 1) {}

int64_t NoticeClock::Now() const { return clock_ ? clock_() : NowMilliseconds(); }

// Strict: a notice exactly one interval later is not yet due.
bool NoticeClock::Due(int64_t now) const noexcept { return now > lastNotice_ + interval_; }

} // namespace Veltor::Common
