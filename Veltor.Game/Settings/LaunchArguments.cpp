/*
 * Turns argument words into key/value pairs. Both ways of building the table pass their words
 * through Parse in order, which is what lets a later word win over an earlier one.
 */
#include "Veltor.Game/Settings/LaunchArguments.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <regex>

namespace Veltor {

namespace {

// Group 1 is the key (at least one character, no '='), group 2 the value:
// everything after the first '=', line breaks included.
const std::regex& ArgumentPattern() {
    // For "A=b=c" the key is "A" and the value "b=c", since the key group stops at the first '='.
    // "=x" does not match, as the key needs a character.
    static const std::regex pattern(R"(^([^=]+)=([\s\S]*)$)");
    return pattern;
}

} // namespace

LaunchArguments::LaunchArguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) Parse(arguments[i], i);
}

LaunchArguments LaunchArguments::FromCommandLine(int argc, const char* const* argv) {
    if (argv == nullptr) throw NullReferenceError("The argument array is missing.");
    LaunchArguments result;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) throw NullReferenceError(fmt::format("Argument {} is missing.", i));
        // Counting starts after the program name, so Parse gets the same zero-based index as from
        // the vector constructor.
        result.Parse(argv[i], static_cast<std::size_t>(i - 1));
    }
    return result;
}

void LaunchArguments::Parse(std::string_view argument, std::size_t index) {
    // This must come before the search, which is what the limit protects; words without '=' are
    // refused too.
    if (argument.size() > MaxArgumentLength)
        throw ArgumentError(fmt::format("Launch argument {} is {} characters long; at most {} are accepted.", index,
                                        argument.size(), MaxArgumentLength),
                            "arguments");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(argument.begin(), argument.end(), match, ArgumentPattern())) return;
    values_.Set(match[1].str(), match[2].str());
}

std::string LaunchArguments::GetValue(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = values_.Find(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

LaunchArguments LaunchArguments::Clone() const { return *this; }

} // namespace Veltor
