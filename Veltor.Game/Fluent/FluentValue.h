#pragma once

// A value handed to a Fluent message as a named argument: a number, which
// is shown in the bundle's locale and selects plural variants, or a text,
// which is shown as it is and selects variants by name.

#include "Veltor.Game/Fluent/FluentNumber.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <string_view>
#include <variant>

namespace Veltor {

class FluentValue {
public:
    FluentValue() = default;
    FluentValue(std::string text) : value_(std::move(text)) {}
    FluentValue(std::string_view text) : value_(std::string(text)) {}
    FluentValue(const char* text) : value_(std::string(text)) {}
    FluentValue(FluentNumber number) : value_(number) {}

    bool IsNumber() const noexcept { return std::holds_alternative<FluentNumber>(value_); }
    // Null when the value is not of that kind.
    const FluentNumber* Number() const noexcept { return std::get_if<FluentNumber>(&value_); }
    const std::string* Text() const noexcept { return std::get_if<std::string>(&value_); }

    friend bool operator==(const FluentValue&, const FluentValue&) = default;

private:
    std::variant<std::string, FluentNumber> value_;
};

// Named arguments of one formatting call.
using FluentArguments = OrderedMap<std::string, FluentValue>;

} // namespace Veltor
