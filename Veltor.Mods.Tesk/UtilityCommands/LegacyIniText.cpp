/*
 * Gives the dump commands strict parsing of text values and a section lookup. The integer readers
 * share TryParseInt32 and differ only in how they treat a failure: no value, zero or an exception.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyIniText.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

namespace Veltor::Tesk::LegacyIniText {

namespace LegacyIniTextDetail {

// Returns a view into the caller's text, so it must not outlive it. Only spaces and tabs go; a
// carriage return stays and makes the parsers refuse the text.
std::string_view TrimmedSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace LegacyIniTextDetail

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part, so the result is
// never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int32_t> TryParseInt32(std::string_view text) {
    text = LegacyIniTextDetail::TrimmedSpaces(text);
    // from_chars accepts a minus but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" fails, as does 2147483648, which is out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t Int32OrZero(std::string_view text) { return TryParseInt32(text).value_or(0); }

int32_t ParseInt32(std::string_view text, std::string_view what) {
    const std::optional<int32_t> value = TryParseInt32(text);
    if (!value.has_value())
        throw FormatError(fmt::format("The {} '{}' is no whole number from -2147483648 to 2147483647.", what, text));
    return *value;
}

std::optional<bool> TryParseBool(std::string_view text) {
    text = LegacyIniTextDetail::TrimmedSpaces(text);
    if (AsciiEqualsIgnoringCase(text, "true")) return true;
    if (AsciiEqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

bool HasSection(const Common::IniFile& file, std::string_view name) {
    for (const Common::IniSection* section : file.Sections())
        if (AsciiEqualsIgnoringCase(section->Name(), name)) return true;
    return false;
}

} // namespace Veltor::Tesk::LegacyIniText
