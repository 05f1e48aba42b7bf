/*
 * Gives scripts the match clock, conversions to ticks and access to the time limit. Every local
 * date and time value starts in ReadLocalClock, which adds the elapsed frames to the stamped
 * start; CivilDate derives the date from it and LocalClockField the time of day. The constructor
 * fixes two things for the table's life: the ticks per second, and the pointer to the deadline
 * component that the time limit methods share.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptDateTimeGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Mods.Common/Match/MatchDeadline.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {
namespace {

int64_t FloorDivide(int64_t value, int64_t by) {
    const int64_t quotient = value / by;
    // Integer division in C++ truncates toward zero, so a negative value with a remainder needs
    // one less: -1 by 86400000 gives 0, and 0 > -1 corrects it to -1. Expects a positive divisor.
    return quotient * by > value ? quotient - 1 : quotient;
}

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian), in
// integers alone, so that it reads alike everywhere.
void CivilDate(int64_t days, LocalClockReading& reading) {
    // Moves day 0 to 1 March of year 0. With years starting in March, the leap day falls at the
    // end of the year and does not shift the other months.
    const int64_t z = days + 719468;
    // The Gregorian calendar repeats every 400 years, or 146097 days. Flooring keeps dayOfEra in
    // 0..146096 for earlier dates too.
    const int64_t era = FloorDivide(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days so far so that 365 divides evenly into years 0..399. For day 0
    // (1970-01-01), era is 4, dayOfEra is 135080 and yearOfEra is 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March to July and August to December each span 153 days, which this formula uses to find the
    // month, 0 for March to 11 for February. Day 306 of the year gives 10, January.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the March-based year, so they belong to the next civil year: 369
    // + 4 * 400 + 1 = 1970.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    reading.Year = static_cast<int32_t>(year);
    reading.Month = static_cast<int32_t>(month);
    reading.Day = static_cast<int32_t>(day);
}

// Remainders of the local ticks; a time before the epoch still reads
// 0..n - 1.
int32_t LocalClockField(int64_t ticks, int64_t unit, int64_t count) {
    // Counts whole units since the epoch, then keeps the position within the larger unit. At
    // 900610000000 ticks (90061 seconds) the hours give 25 % 24 = 1.
    const int64_t value = (ticks / unit) % count;
    return static_cast<int32_t>(value < 0 ? value + count : value);
}

} // namespace

ScriptDateTimeGlobals::ScriptDateTimeGlobals(ScriptContext& context) : ScriptGlobalTable(context) {
    const SimulationWorld& world = context.World();
    // Looked up once. Without a world entity or the component the pointer stays null: the getters
    // then answer 0 or nil, and the setters throw.
    if (const SimEntity* own = world.WorldEntity()) deadline_ = own->GetOrDefault<MatchDeadline>();
    // A speed table keeps every timestep at 1 or more; a world made without
    // one must not divide by zero here.
    const int32_t timestep = world.Timestep();
    if (timestep < 1)
        throw ContentError(fmt::format("The game speed '{}' has a timestep of {} ms; scripts need at least 1.",
                                       world.Speed().Name, timestep));
    // Whole ticks only, as the division drops the remainder: a timestep of 40 ms gives 25, one of
    // 30 ms gives 33.
    ticksPerSecond_ = 1000 / timestep;
}

std::unique_ptr<ScriptDateTimeGlobals> ScriptDateTimeGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptDateTimeGlobals>(context);
}

LocalClockReading ScriptDateTimeGlobals::ReadLocalClock() const {
    const SimulationWorld& world = Context().World();
    const MatchStartTime& start = world.MatchStart();
    // The cast comes before the multiplication to make it 64-bit. At 40 ms, frame 60000000 gives
    // 2400000000, more than an int32_t holds.
    const int64_t elapsedMilliseconds = static_cast<int64_t>(world.FrameNumber()) * world.Timestep();
    // The time zone offset goes in before the split into days, so the date changes at local
    // midnight and not at UTC midnight.
    const int64_t localMilliseconds = (start.UnixSeconds + start.UtcOffsetSeconds) * 1000 + elapsedMilliseconds;
    LocalClockReading reading;
    // One millisecond is 10000 units of 100 ns.
    reading.Ticks = localMilliseconds * 10000;
    // Floored, so that a moment just before the epoch belongs to 31 December 1969 and not to 1
    // January 1970.
    CivilDate(FloorDivide(localMilliseconds, 86400000), reading);
    return reading;
}

bool ScriptDateTimeGlobals::IsOctober31() const {
    const LocalClockReading now = ReadLocalClock();
    return now.Month == 10 && now.Day == 31;
}

int32_t ScriptDateTimeGlobals::CurrentFrame() const { return Context().World().FrameNumber(); }
int32_t ScriptDateTimeGlobals::SecondsToTicks(int32_t seconds) const { return seconds * ticksPerSecond_; }
// At 25 ticks per second, 2 minutes make 2 * 25 * 60 = 3000 ticks.
int32_t ScriptDateTimeGlobals::MinutesToTicks(int32_t minutes) const { return minutes * ticksPerSecond_ * 60; }
int32_t ScriptDateTimeGlobals::LocalYear() const { return ReadLocalClock().Year; }
int32_t ScriptDateTimeGlobals::LocalMonth() const { return ReadLocalClock().Month; }
int32_t ScriptDateTimeGlobals::LocalDay() const { return ReadLocalClock().Day; }
// The units here and in the next two methods are an hour, a minute and a second in 100 ns ticks.
int32_t ScriptDateTimeGlobals::LocalHour() const { return LocalClockField(ReadLocalClock().Ticks, 36000000000, 24); }
int32_t ScriptDateTimeGlobals::LocalMinute() const { return LocalClockField(ReadLocalClock().Ticks, 600000000, 60); }
int32_t ScriptDateTimeGlobals::LocalSecond() const { return LocalClockField(ReadLocalClock().Ticks, 10000000, 60); }

int32_t ScriptDateTimeGlobals::TimeLimit() const {
    if (deadline_ == nullptr || deadline_->Remaining() <= 0) return 0;
    // Remaining counts from now, so the current frame is added: frame 1000 with 500 left reads as
    // 1500. The setter takes the relative count, so a value read here is not in the form it
    // expects.
    return static_cast<int32_t>(CurrentFrame() + deadline_->Remaining());
}

void ScriptDateTimeGlobals::SetTimeLimit(int32_t ticks) {
    if (deadline_ == nullptr) throw ScriptError("This map has no time limit to set.");
    deadline_->SetTicksLeft(ticks);
}

ScriptValue ScriptDateTimeGlobals::TimeLimitNotification() const {
    // A missing component and an unset notification both read as nil.
    if (deadline_ == nullptr || !deadline_->Notification()) return ScriptValue();
    return ScriptValue::String(*deadline_->Notification());
}

void ScriptDateTimeGlobals::SetTimeLimitNotification(const ScriptValue& notification) {
    if (deadline_ == nullptr) throw ScriptError("This map has no time limit to set a notification for.");
    // Checked before the text is taken, so a number or a table raises an error and leaves the
    // current notification unchanged.
    if (!notification.IsNil() && notification.Kind() != ScriptValueKind::String)
        throw ScriptError("A time limit notification is a name or nil.");
    // Nil becomes an empty optional, which removes the override and makes the getter answer nil
    // again.
    deadline_->SetNotification(notification.IsNil() ? std::nullopt
                                                    : std::optional<std::string>(LuaRuntime::TextOf(notification)));
}

const TypeInfo& ScriptDateTimeGlobals::StaticType() {
    using T = ScriptDateTimeGlobals;
    // The clock properties are given a getter alone; TimeLimit and TimeLimitNotification also pass
    // a setter, so scripts can assign to them.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptDateTimeGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"IsOctober31",
                                           "Whether the local date of the player's computer is the 31st of October."})
            .Marker(FieldDocumentationText{"CurrentFrame", "The number of the match's current frame (tick)."})
            .Marker(FieldDocumentationText{"SecondsToTicks",
                                           "The number of ticks that last the given number of seconds of match time."})
            .Marker(FieldDocumentationText{"LocalYear", "The year of the local date of the player's computer."})
            .Marker(
                FieldDocumentationText{"LocalMonth", "The month (1 to 12) of the local date of the player's computer."})
            .Marker(
                FieldDocumentationText{"LocalDay", "The day of the month of the local date of the player's computer."})
            .Marker(
                FieldDocumentationText{"LocalHour", "The hour (0 to 23) of the local time of the player's computer."})
            .Marker(FieldDocumentationText{"LocalMinute", "The minute of the local time of the player's computer."})
            .Marker(FieldDocumentationText{"LocalSecond", "The second of the local time of the player's computer."})
            .Marker(FieldDocumentationText{"MinutesToTicks",
                                           "The number of ticks that last the given number of minutes of match time."})
            .Marker(
                FieldDocumentationText{"TimeLimit", "The frame the match ends at, 0 for a match without a time limit."})
            .Marker(FieldDocumentationText{
                "TimeLimitNotification",
                "The notification the time limit's announcements play instead of the configured ones; nil for those."})
            .Marker(ScriptGlobalNameMarker{"DateTime"})
            .PublicConstructor(&T::Make)
            .Property("IsOctober31", &T::IsOctober31)
            .Property("CurrentFrame", &T::CurrentFrame)
            .Method("SecondsToTicks", &T::SecondsToTicks, {Param("seconds")})
            .Property("LocalYear", &T::LocalYear)
            .Property("LocalMonth", &T::LocalMonth)
            .Property("LocalDay", &T::LocalDay)
            .Property("LocalHour", &T::LocalHour)
            .Property("LocalMinute", &T::LocalMinute)
            .Property("LocalSecond", &T::LocalSecond)
            .Method("MinutesToTicks", &T::MinutesToTicks, {Param("minutes")})
            .Property("TimeLimit", &T::TimeLimit, &T::SetTimeLimit)
            .Property("TimeLimitNotification", &T::TimeLimitNotification, &T::SetTimeLimitNotification);
    return info;
}

} // namespace Veltor::Common
