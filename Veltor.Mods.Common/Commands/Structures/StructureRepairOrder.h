#pragma once

// What a repair order hands the structure it enters: how the repairer goes
// in (the configuration's entry mode) and the notices the structure gives
// when the repair starts and ends (none for no notice).

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

struct StructureRepairOrder {
    int32_t EntryMode = 2;
    std::optional<std::string> FirstNotice;
    std::optional<std::string> SecondNotice;
};

} // namespace Veltor::Common
