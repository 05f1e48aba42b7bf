#pragma once

// A request read from key/value texts (a request file's Values section, a
// launcher's arguments): a mode, texts and numbers, each number clamped to
// its range and each text cut to its length (counted in UTF-16 units, never
// inside a character). The keys are the field names. A request that cannot
// be read is not valid: mode 0 and only the error set.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class ParsedRequest {
public:
    static constexpr int32_t DefaultNumber2 = 1234;
    static constexpr int32_t DefaultNumber3 = 100;
    static constexpr int32_t DefaultNumber4 = 120;
    static constexpr std::size_t Text4Length = 64;
    static constexpr std::size_t ShortTextLength = 32;

    // The value of a key, none when the request lacks it.
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

    // Valid with every field read, or not valid with the reason: a missing,
    // unreadable or zero Mode, a number that is not an integer, or Text6 the
    // same as Text7.
    static ParsedRequest Parse(const Lookup& lookup);

    bool Valid = false;
    int32_t Mode = 0;
    std::string Text1;
    int32_t Number1 = 0;
    std::string Text2;
    int32_t Number2 = DefaultNumber2; // 1..65535
    std::string Text3;
    int32_t Number3 = DefaultNumber3; // 25..2500
    int32_t Number4 = DefaultNumber4; // 15..600
    std::string Text4;
    std::string Text5;
    std::string Text6;
    std::string Text7;
    std::string Error;
};

} // namespace Veltor
