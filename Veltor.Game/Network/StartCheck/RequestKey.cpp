/*
 * Builds, checks, prints and reads back the pair of a requester's name and a request number. The
 * constructor and TryParse both rely on IsValidName, which bars spaces, so the single space that
 * ToParseForm writes always marks the end of the name.
 */
#include "Veltor.Game/Network/StartCheck/RequestKey.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"

#include <fmt/format.h>

#include <charconv>

namespace Veltor {

RequestKey::RequestKey(std::string name, int64_t number) : name_(std::move(name)), number_(number) {
    if (!IsValidName(name_))
        throw ArgumentError(fmt::format("'{}' is no valid request name: it must be non-empty and hold only visible "
                                        "characters.",
                                        name_),
                            "name");
    if (number_ < 1)
        throw ArgumentOutOfRangeError("number", fmt::format("A request number must be at least 1, not {}.", number_));
}

bool RequestKey::IsValidName(std::string_view name) noexcept {
    if (name.empty()) return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
        // unsigned, the bytes of UTF-8 letters pass.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<RequestKey> RequestKey::TryParse(std::string_view text) {
    std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(0, space);
    std::string_view digits = text.substr(space + 1);
    // A second space is refused wherever it stands: "bob  7" leaves " 7" as the digits.
    if (digits.find(' ') != std::string_view::npos || !IsValidName(name) || digits.empty()) return std::nullopt;
    // Only the canonical digits: no sign, no leading zero, nothing after.
    if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
    int64_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Catches a number beyond int64 through the error and a tail through the end pointer: "12x"
    // stops at the x.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return RequestKey(std::string(name), number);
}

std::string RequestKey::ToParseForm() const { return fmt::format("{} {}", name_, number_); }

std::string RequestKey::ToString() const { return fmt::format("request {} #{}", name_, number_); }

// Mixes in the same two fields that equality compares, so equal keys hash alike.
int32_t RequestKey::Hash() const noexcept {
    int32_t h = RecordHashStep(RecordTypeHash<RequestKey>(), RecordFieldHash(name_));
    return RecordHashStep(h, RecordFieldHash(number_));
}

} // namespace Veltor
