#pragma once

// The key of one start request: the requester's name and a number that
// counts the requests of that requester. Parse form: "<name> <number>".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class RequestKey {
public:
    // ArgumentError for an empty name or one that IsValidName refuses,
    // ArgumentOutOfRangeError for a number below 1.
    RequestKey(std::string name, int64_t number);

    const std::string& Name() const noexcept { return name_; }
    int64_t Number() const noexcept { return number_; }

    // Not empty and only visible characters: no control character, no
    // space (it separates the parse form) and no DEL. Also the test of the
    // text of a start check report.
    static bool IsValidName(std::string_view name) noexcept;

    // Exactly two non-empty parts split at single spaces; a valid name; the
    // number in plain decimal digits (no sign, no leading zeros, no white
    // space), at least 1 and within int64. None for anything else.
    static std::optional<RequestKey> TryParse(std::string_view text);

    // "<name> <number>", which TryParse reads back.
    std::string ToParseForm() const;
    // "request <name> #<number>", for messages.
    std::string ToString() const;

    friend bool operator==(const RequestKey&, const RequestKey&) = default;
    int32_t Hash() const noexcept;

private:
    std::string name_;
    int64_t number_;
};

} // namespace Veltor

#include "Veltor.Game/Support/Values/MemberHash.h"

template <>
struct std::hash<Veltor::RequestKey> : Veltor::MemberHash<Veltor::RequestKey> {};
