#pragma once

#include <cstdint>
#include <string>

namespace Veltor {

enum class FluentErrorKind : uint8_t {
    UnknownVariable,
    UnknownMessage,
    UnknownTerm,
    UnknownAttribute,
    // A message referenced for its value has only attributes.
    NoValue,
    UnknownFunction,
    // A function was called with arguments it cannot take.
    BadFunctionArguments,
    CyclicReference,
    TooManyPlaceables,
    NestingTooDeep,
    // A resource defined a message or term that the bundle already holds.
    Override,
};

// A problem met while adding resources or formatting. Formatting goes on
// past every error: what could not be resolved shows as a fallback text in
// braces ("{$name}", "{other-message}", "{-term}", "{FUNC()}").
struct FluentError {
    FluentErrorKind Kind = FluentErrorKind::UnknownVariable;
    std::string Message;

    friend bool operator==(const FluentError&, const FluentError&) = default;
};

} // namespace Veltor
