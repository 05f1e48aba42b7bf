#include "Veltor.Platforms.Default/Window/ClickHistory.h"

namespace Veltor::Platforms {

bool ClickHistory::Apart(const Entry& older, const Entry& newer) {
    if (newer.Time - older.Time >= MaxIntervalTicks) return true;
    // The floor of the length is at least MaxDistance exactly when the
    // squared length is at least its square; 64 bits keep it from wrapping.
    const int64_t dx = static_cast<int64_t>(newer.Position.X) - older.Position.X;
    const int64_t dy = static_cast<int64_t>(newer.Position.Y) - older.Position.Y;
    return dx * dx + dy * dy >= static_cast<int64_t>(MaxDistance) * MaxDistance;
}

int32_t ClickHistory::Register(int64_t now, Int2Pair position) {
    entries_[0] = entries_[1];
    entries_[1] = entries_[2];
    entries_[2] = {now, position};
    return Count();
}

int32_t ClickHistory::Count() const {
    if (Apart(entries_[1], entries_[2])) return 1;
    if (Apart(entries_[0], entries_[1])) return 2;
    return 3;
}

void ClickHistory::Reset(int64_t time) { entries_.fill({time, {0, 0}}); }

} // namespace Veltor::Platforms
