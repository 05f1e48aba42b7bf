/*
 * Checks, moves and prints timestamps held as ticks on a local clock plus an offset. Create
 * enforces the range for both the local and the UTC reading, and Add goes back through it.
 * ToString splits the ticks into a day, turned into a calendar date by the helper, and a time of
 * day.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/StorageTimestamp.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Veltor::Yarv2 {

namespace {

// 24 * 60 * 60 seconds of 10,000,000 ticks each.
constexpr int64_t TimestampTicksPerDay = 864'000'000'000;

struct TimestampDate {
    int64_t Year;
    int32_t Month;
    int32_t Day;
};

// Days since 0001-01-01 in the proleptic Gregorian calendar to a date.
TimestampDate TimestampDateOfDay(int64_t day) {
    // Shift to a calendar whose years start on 1 March, so that the leap day
    // ends a year; eras are 400 years of 146097 days.
    int64_t z = day + 306; // 0000-03-01 to 0001-01-01 is 306 days
    int64_t era = z / 146097;
    int64_t dayOfEra = z - era * 146097;
    // The corrections take out the leap days so that dividing by 365 gives a year from 0 to 399.
    // For the era's last day, 146096 - 100 + 4 - 1 = 145999, which gives 399 and not 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and 153 is the length of five months from March. Day 0 has
    // dayOfYear 306, so mp is 10, which becomes January, day 1.
    int64_t mp = (5 * dayOfYear + 2) / 153;
    auto d = static_cast<int32_t>(dayOfYear - (153 * mp + 2) / 5 + 1);
    auto m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the shifted year, so they belong to the next calendar year.
    int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

} // namespace

StorageTimestamp StorageTimestamp::Create(int64_t ticks, int32_t offsetMinutes) {
    if (static_cast<uint64_t>(ticks) > static_cast<uint64_t>(MaxTicks))
        throw ArgumentOutOfRangeError("ticks", "A timestamp lies between 0001-01-01 and 9999-12-31.");
    if (offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes)
        throw ArgumentOutOfRangeError("offsetMinutes", "A timestamp's offset is at most 14 hours.");
    // Ticks 0 at offset +60 would be an hour before the first instant in UTC and is refused; at
    // offset -60 it passes.
    int64_t utc = ticks - offsetMinutes * TicksPerMinute;
    if (utc < 0 || utc > MaxTicks)
        throw ArgumentOutOfRangeError("offsetMinutes", "The timestamp's UTC instant lies outside the range.");
    return StorageTimestamp(ticks, offsetMinutes);
}

StorageTimestamp StorageTimestamp::Add(int64_t spanTicks) const {
    // Both operands lie within the range of ticks, so the sum cannot wrap.
    int64_t moved = 0;
    if (__builtin_add_overflow(ticks_, spanTicks, &moved) || moved < 0 || moved > MaxTicks)
        throw ArgumentOutOfRangeError("spanTicks", "The moved timestamp lies outside the range.");
    // Create tests the UTC instant again, which can leave the range even when the local ticks do
    // not.
    return Create(moved, offsetMinutes_);
}

std::size_t StorageTimestamp::Hash() const noexcept {
    return RecordHash("StorageTimestamp").Add(ticks_).Add(offsetMinutes_).Value();
}

std::string StorageTimestamp::ToString() const {
    TimestampDate date = TimestampDateOfDay(ticks_ / TimestampTicksPerDay);
    int64_t inDay = ticks_ % TimestampTicksPerDay;
    int64_t seconds = inDay / 10'000'000;
    // The sign is printed separately, so the parts must be positive: -90 gives -01:30.
    int32_t offset = std::abs(offsetMinutes_);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", date.Year, date.Month, date.Day,
                       seconds / 3600, seconds / 60 % 60, seconds % 60, inDay % 10'000'000,
                       offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
}

} // namespace Veltor::Yarv2
