#pragma once

// The member texts of one synced object in the sync report. Most objects
// have only a few synced members, so up to four texts live inline and only
// larger objects pay for an array; a report keeps thousands of these per
// frame. A text that is absent (a null member) is std::nullopt.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class SyncValueList {
public:
    using Text = std::optional<std::string>;
    static constexpr int32_t InlineCapacity = 4;

    SyncValueList() = default;
    // Inline for a count of at most InlineCapacity (negative counts too),
    // otherwise an array of exactly count texts.
    explicit SyncValueList(int32_t count);

    bool IsArrayForm() const noexcept { return !array_.empty(); }
    // Inline form: ArgumentOutOfRangeError outside 0..3, whatever the count.
    // Array form: IndexOutOfRangeError outside the array.
    const Text& Get(int32_t i) const;
    void Set(int32_t i, Text value);

private:
    Text& Slot(int32_t i);

    std::array<Text, InlineCapacity> slots_;
    std::vector<Text> array_;
};

} // namespace Veltor
