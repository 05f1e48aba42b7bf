#pragma once

// One row of a choice list, made alike from an option, a flag or an
// indexed definition: the caption (the definition's name key, localised
// when the definition says so), the definition's key object and its three
// numbers.

#include <any>
#include <cstdint>
#include <string>

namespace Veltor::Common {

struct ChoiceFlagDef;
struct ChoiceIndexedDef;
struct ChoiceOptionDef;

class ChoiceEntry {
public:
    static ChoiceEntry FromOptionDef(const ChoiceOptionDef& option);
    static ChoiceEntry FromFlagDef(const ChoiceFlagDef& flag);
    static ChoiceEntry FromIndexedDef(const ChoiceIndexedDef& entry);

    std::string Caption;
    std::any Source;
    int32_t Value = 0;
    int32_t SecondValue = 0;
    int32_t ThirdValue = 0;
};

} // namespace Veltor::Common
