#pragma once

// Small text functions shared by the engine: compound lookup keys and
// formatting under an explicit culture.
//
// Format texts use the fmt syntax ("{}", "{0}", "{:.2f}"). The invariant form
// formats under the classic "C" locale; the culture form applies the global C++ locale
// (std::locale(), the process's default culture once the application has
// installed one) to the locale-aware specifiers ("{:L}"). A malformed format
// text, or one that asks for more arguments than given, is a FormatError; so
// is a field wider or more precise than MaximumFieldSize (format texts come
// from content, and "{:.400000000f}" would fill a text of 400 MB).

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

// Between the two parts of a compound key. It may appear in file names (saved
// image sets are named by their key), so it is a character every file system
// accepts.
inline constexpr std::string_view JoinedKeySeparator = ".";

// The widest field, and the most digits of precision, a format text may ask for.
inline constexpr int32_t MaximumFieldSize = 1024;

// a, JoinedKeySeparator and b; a missing text is an empty one.
std::string JoinWithSeparator(std::string_view a, std::string_view b);

std::string VFormatInvariant(std::string_view format, fmt::format_args arguments);
std::string VFormatWithCulture(std::string_view format, fmt::format_args arguments);

template <class... Args>
std::string FormatInvariant(std::string_view format, const Args&... arguments) {
    return VFormatInvariant(format, fmt::make_format_args(arguments...));
}

template <class... Args>
std::string FormatWithCulture(std::string_view format, const Args&... arguments) {
    return VFormatWithCulture(format, fmt::make_format_args(arguments...));
}

} // namespace Veltor
