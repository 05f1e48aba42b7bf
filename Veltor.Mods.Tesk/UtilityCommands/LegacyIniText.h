#pragma once

// The small text steps the dump commands share when they read legacy INI
// values: splitting, lenient number and flag parsing, and finding a
// section by a type name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
class IniFile;
}

namespace Veltor::Tesk::LegacyIniText {

// The parts between the separators; empty parts stay.
std::vector<std::string> Split(std::string_view text, char separator);

// A whole number in int32 range, spaces around it allowed; none otherwise.
std::optional<int32_t> TryParseInt32(std::string_view text);
// The same, or 0.
int32_t Int32OrZero(std::string_view text);
// FormatError naming what and the text when it does not parse.
int32_t ParseInt32(std::string_view text, std::string_view what);

// "true" or "false" in any letter case, spaces around allowed.
std::optional<bool> TryParseBool(std::string_view text);

// Whether the file has a section of that name. Letter case is folded, as
// the reader's own lookup does: legacy files write their headers in any case.
bool HasSection(const Common::IniFile& file, std::string_view name);

} // namespace Veltor::Tesk::LegacyIniText
