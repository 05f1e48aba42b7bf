#pragma once

// The three kinds of definitions a choice list shows side by side (see
// ChoiceEntry): an option, a flag and an indexed entry. Each carries a
// value, the key of its name and whether that key is localised, the key
// object it stands for, and two further numbers whose meaning is the
// definition's user's.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

struct ChoiceOptionDef {
    int32_t Value = 0;
    std::string NameKey;
    // Set: NameKey is a message key of the translations.
    std::optional<std::string> LocalisationReference;
    std::any Key;
    int32_t SecondValue = 0;
    int32_t ThirdValue = 0;
};

struct ChoiceFlagDef {
    int32_t Value = 0;
    std::string NameKey;
    bool Localise = false;
    std::any Key;
    int32_t SecondValue = 0;
    int32_t ThirdValue = 0;
};

struct ChoiceIndexedDef {
    int32_t Index = 0;
    std::string NameKey;
    bool Localise = false;
    std::any Key;
    int32_t SecondValue = 0;
    int32_t ThirdValue = 0;
};

} // namespace Veltor::Common
