#pragma once

// The global table that gives map scripts the simulation clock (the frame,
// seconds and minutes in ticks), the local date and time, and the match's
// time limit kept by the world entity's MatchDeadline. The date and time
// are the match's: the host's clock and time zone when it started the match
// (stamped into the game set-up, see MatchStartTime) plus the match time
// elapsed since (frames times the timestep). A device clock would differ
// between peers and between a match and its replay, and scripts branch on
// what they read. Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class MatchDeadline;

// A reading of the match's local clock: the calendar date, and the local
// time in 100 ns units since the Unix epoch.
struct LocalClockReading {
    int32_t Year = 1970;
    int32_t Month = 1;
    int32_t Day = 1;
    int64_t Ticks = 0;
};

class ScriptDateTimeGlobals final : public ScriptGlobalTable {
public:
    // ContentError naming the match's speed when its timestep is below 1.
    explicit ScriptDateTimeGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptDateTimeGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The match's start plus the match time of the world's current frame.
    LocalClockReading ReadLocalClock() const;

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
