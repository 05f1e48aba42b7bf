#pragma once

// The lenient reading that the four scenario settings groups share: an
// enable flag is on only for a text that reads as true, a number that does
// not parse takes its default and one that does is clamped, and a run name
// keeps only what is safe as one folder name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioSettingText {
public:
    ScenarioSettingText() = delete;

    // The most characters a run name keeps.
    static constexpr std::size_t RunNameLimit = 80;
    // The run name of the groups made by CreateEnabled.
    static constexpr std::string_view BuiltInRunName = "scenario";

    // True only for a text that parses as the boolean true.
    static bool IsEnabled(const std::optional<std::string>& text);
    // A signed 32-bit decimal number with optional white space around it
    // and an optional leading sign; nullopt when it does not parse or does
    // not fit.
    static std::optional<int32_t> ParseInt32(const std::optional<std::string>& text);
    static int32_t ParseClampedInt(const std::optional<std::string>& text, int32_t defaultValue, int32_t min,
                                   int32_t max);
    // Blank gives empty; otherwise the letters, digits, '-' and '_' of the
    // text, at most RunNameLimit of them. Nothing else survives, so the name
    // can neither climb out of the results folder nor name a hidden file.
    static std::string FilterRunName(const std::optional<std::string>& text);
    // The filtered name, or the time stamp when nothing is left of it.
    static std::string RunNameOrTimeStamp(const std::optional<std::string>& text);
    // The current UTC time as yyyyMMdd-HHmmss.
    static std::string TimeStamp();
    // True for a missing text and one made only of white space.
    static bool IsBlank(const std::optional<std::string>& text);
};

} // namespace Veltor::Yarv2
