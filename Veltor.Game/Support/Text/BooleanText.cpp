/*
 * Turns short texts into booleans under two separate vocabularies, both compared without regard to
 * ASCII letter case. The true/false parser strips padding first, while the switch-word parser
 * takes its text exactly as given. Environment variables go through the former, so a variable set
 * to "1" or "on" counts as off.
 */
#include "Veltor.Game/Support/Text/BooleanText.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cstdlib>

namespace Veltor {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view word) {
    return AsciiEqualsIgnoringCase(text, word);
}

} // namespace

std::optional<bool> ParseBooleanText(std::string_view text) {
    // Padding may mix both kinds: "true \0 " is trimmed, loses its NUL, then is trimmed again to
    // "true".
    std::string_view value = TrimWhiteSpace(text);
    while (!value.empty() && value.back() == '\0') value = TrimWhiteSpace(value.substr(0, value.size() - 1));
    while (!value.empty() && value.front() == '\0') value = TrimWhiteSpace(value.substr(1));
    if (EqualsIgnoringAsciiCase(value, "true")) return true;
    if (EqualsIgnoringAsciiCase(value, "false")) return false;
    return std::nullopt;
}

std::optional<bool> ParseSwitchWord(std::string_view text) {
    for (std::string_view word : {"on", "true", "1"})
        if (EqualsIgnoringAsciiCase(text, word)) return true;
    for (std::string_view word : {"off", "false", "0"})
        if (EqualsIgnoringAsciiCase(text, word)) return false;
    return std::nullopt;
}

bool EnvironmentSwitch(const char* name) {
    const char* value = std::getenv(name);
    // The null test must come first, because a string_view cannot be built from a null pointer.
    return value != nullptr && ParseBooleanText(value).value_or(false);
}

} // namespace Veltor
