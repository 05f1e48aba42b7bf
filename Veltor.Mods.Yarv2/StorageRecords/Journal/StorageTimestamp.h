#pragma once

// A point in time as the store writes it: ticks of 100 ns since
// 0001-01-01 00:00 on the clock of its offset, and that offset from UTC in
// minutes. Only representable values exist: a tick count outside
// 0 ..= MaxTicks, an offset beyond 14 hours or a UTC instant outside the
// tick range is an ArgumentOutOfRangeError, so bytes that name no time meet
// the library's error and nothing else.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class StorageTimestamp {
public:
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3155378975999999999;
    static constexpr int32_t MaxOffsetMinutes = 14 * 60;
    static constexpr int64_t TicksPerMinute = 600'000'000;

    constexpr StorageTimestamp() noexcept = default;
    static StorageTimestamp Create(int64_t ticks, int32_t offsetMinutes);

    int64_t Ticks() const noexcept { return ticks_; }
    int32_t OffsetMinutes() const noexcept { return offsetMinutes_; }
    int64_t UtcTicks() const noexcept { return ticks_ - offsetMinutes_ * TicksPerMinute; }

    // The same offset, span ticks later (earlier when negative);
    // ArgumentOutOfRangeError when that leaves the range.
    StorageTimestamp Add(int64_t spanTicks) const;

    bool operator==(const StorageTimestamp&) const = default;
    std::size_t Hash() const noexcept;
    // "2026-12-31T16:05:00.0000000+00:00"
    std::string ToString() const;

private:
    constexpr StorageTimestamp(int64_t ticks, int32_t offsetMinutes) noexcept
        : ticks_(ticks), offsetMinutes_(offsetMinutes) {}

    int64_t ticks_ = 0;
    int32_t offsetMinutes_ = 0;
};

} // namespace Veltor::Yarv2
