#pragma once

// The global table that gives map scripts the simulation clock (the frame,
// seconds and minutes in ticks), the device's local date and time, and the
// match's time limit kept by the world entity's MatchDeadline. The local
// date and time are the device's own and differ between peers: they serve
// messages and decorations, never game logic. Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class MatchDeadline;

// A reading of the device's local clock: the calendar date, and the local
// time in 100 ns units since the Unix epoch.
struct LocalClockReading {
    int32_t Year = 1970;
    int32_t Month = 1;
    int32_t Day = 1;
    int64_t Ticks = 0;
};

class ScriptDateTimeGlobals final : public ScriptGlobalTable {
public:
    using LocalClock = std::function<LocalClockReading()>;

    // ContentError naming the match's speed when its timestep is below 1.
    explicit ScriptDateTimeGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptDateTimeGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The device's clock (clock_gettime and localtime_r); tests put their own
    // in its place, and an empty one restores it.
    static void SetLocalClock(LocalClock clock);
    static LocalClockReading ReadLocalClock();

    int32_t TicksPerSecond() const noexcept { return ticksPerSecond_; }

    bool IsOctober31() const;
    int32_t CurrentFrame() const;
    int32_t SecondsToTicks(int32_t seconds) const;
    int32_t MinutesToTicks(int32_t minutes) const;
    int32_t LocalYear() const;
    int32_t LocalMonth() const;
    int32_t LocalDay() const;
    int32_t LocalHour() const;
    int32_t LocalMinute() const;
    int32_t LocalSecond() const;

    // The frame the match ends at (0: no limit, also without the component).
    int32_t TimeLimit() const;
    // Ends the match `ticks` frames from now; 0 removes the limit.
    // ScriptError without the component.
    void SetTimeLimit(int32_t ticks);
    // The notification its announcements play in place of the configured
    // ones; nil for those (and without the component).
    ScriptValue TimeLimitNotification() const;
    // ScriptError without the component.
    void SetTimeLimitNotification(const ScriptValue& notification);

private:
    MatchDeadline* deadline_ = nullptr;
    int32_t ticksPerSecond_ = 0;
};

} // namespace Veltor::Common
