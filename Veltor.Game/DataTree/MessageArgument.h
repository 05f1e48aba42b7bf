#pragma once

// One element of a message argument array (names and values alternate:
// name 1, value 1, name 2, value 2 ...), and its conversion into the value
// a Fluent message receives.
//
// An element keeps the exact kind of the numbers that reach messages as
// numbers: the signed integers of 8 to 64 bits, the unsigned ones of 8, 32
// and 64 bits, float and double. Everything else is kept as its text form:
// texts as they are, booleans as "True" and "False", characters as the
// character, unsigned 16-bit integers as their digits, enumerations by
// member name, objects (and pointers to them) through their ToString(). A
// default-made element, nullptr or a null pointer is absent.

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Fluent/FluentValue.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Veltor {

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

class MessageArgument {
public:
    using Value = std::variant<std::monostate, std::string, int8_t, uint8_t, int16_t, int32_t, uint32_t, int64_t,
                               uint64_t, float, double>;

    MessageArgument() = default;
    MessageArgument(std::nullptr_t) {}
    MessageArgument(std::string text) : value_(std::move(text)) {}
    MessageArgument(std::string_view text) : value_(std::string(text)) {}
    MessageArgument(const char* text) {
        if (text != nullptr) value_ = std::string(text);
    }

    template <class T>
    requires std::is_arithmetic_v<T> MessageArgument(T value) : value_(FromArithmetic(value)) {}

    template <class E>
    requires std::is_enum_v<E> MessageArgument(E value) : value_(TypedObjectSaver::FormatValueAsText(value)) {}

    template <class T>
    requires(HasToString<T> && !std::is_pointer_v<T>) MessageArgument(const T& value)
        : value_(std::string(value.ToString())) {}

    template <class T>
    requires HasToString<T> MessageArgument(const T* value) {
        if (value != nullptr) value_ = std::string(value->ToString());
    }

    bool IsAbsent() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    // Null unless the element is a text.
    const std::string* Text() const noexcept { return std::get_if<std::string>(&value_); }
    const Value& Get() const noexcept { return value_; }

    friend bool operator==(const MessageArgument&, const MessageArgument&) = default;

private:
    template <class T>
    static Value FromArithmetic(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>) {
            return std::string(1, static_cast<char>(value));
        } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>) {
            std::string text;
            AppendUtf8(text, static_cast<char32_t>(value));
            return text;
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_same_v<T, float>)
                return value;
            else
                return static_cast<double>(value);
        } else if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1)
                return static_cast<int8_t>(value);
            else if constexpr (sizeof(T) == 2)
                return static_cast<int16_t>(value);
            else if constexpr (sizeof(T) == 4)
                return static_cast<int32_t>(value);
            else
                return static_cast<int64_t>(value);
        } else {
            if constexpr (sizeof(T) == 1)
                return static_cast<uint8_t>(value);
            else if constexpr (sizeof(T) == 2)
                return std::to_string(value);
            else if constexpr (sizeof(T) == 4)
                return static_cast<uint32_t>(value);
            else
                return static_cast<uint64_t>(value);
        }
    }

    Value value_;
};

// Numbers become Fluent numbers from their exact value (integers never pass
// through a float, so large ones keep every digit); texts become Fluent
// texts. ArgumentNullError ("value") for an absent element.
FluentValue ToMessageArgument(const MessageArgument& value);

// The pairs as named Fluent arguments, in array order; a name given twice
// keeps its last value.
FluentArguments ArgumentPairsToDictionary(std::span<const std::pair<std::string, MessageArgument>> pairs);

} // namespace Veltor
