#pragma once

// What the legacy map converters and importers share: splitting and parsing
// the comma-separated values of their INI lines, console lines safe for a
// terminal, the numbered entity definitions they append to a map, and the
// package save that leaves no half-written package behind.

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Veltor {
class GridMap;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {
class UtilityContext;
}

namespace Veltor::Common::MapImportSupport {

// The parts between commas, empty ones kept ("a,,b" has three).
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text);
// ASCII letters upper-cased, other bytes kept: names compare the same
// whatever the locale.
std::string AsciiUpperCase(std::string_view text);
// Without leading and trailing spaces and tabs.
std::string_view TrimSpaces(std::string_view text);

// The decimal number the text (spaces around it allowed) gives, or none
// when it is no number of the type.
template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
    text = TrimSpaces(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// As TryParseNumber; FormatError naming what the number is otherwise.
template <class T>
T ParseNumber(std::string_view text, std::string_view what) {
    const std::optional<T> value = TryParseNumber<T>(text);
    if (!value.has_value())
        throw FormatError(fmt::format("The {} '{}' is no whole number from {} to {}.", what, text,
                                      static_cast<int64_t>(std::numeric_limits<T>::min()),
                                      static_cast<int64_t>(std::numeric_limits<T>::max())));
    return *value;
}

// The part at the index; IndexOutOfRangeError naming the line when there is
// none.
std::string_view PartAt(const std::vector<std::string_view>& parts, std::size_t index, std::string_view line);

// Lines reach a terminal: control characters of the files' texts are
// replaced by '?' (PrintableLine), and the line goes through the
// context's line sink, or to standard output without a context.
void WriteConsoleLine(const UtilityContext* context, std::string_view line);

// The key of the next entity definition of a step that has collected
// `collected` so far: the prefix and the count the map will hold before it.
std::string NextEntityKey(const GridMap& map, std::size_t collected, std::string_view prefix);
// Appends a step's definitions to the map's.
void AppendEntities(GridMap& map, std::vector<TextEntry> entries);
// Whether the map's rule set has an entity type of that name.
bool DefinesEntityType(const GridMap& map, const std::string& type);

// Saves the map into the package of that name in the current directory. The
// package is built under the name with partialSuffix added and renamed only
// when complete, so an existing package is replaced only by a complete one
// and a failure leaves nothing behind.
void SavePackageAtomically(GridMap& map, const std::string& packageName, std::string_view partialSuffix);

} // namespace Veltor::Common::MapImportSupport
