#pragma once

// The answer to a start request as it travels between lobby participants:
// the start check's code and client (without the others count), the name
// of the request it answers and its number. Immutable; always valid.
//
// Text form, six data-tree entries in this order:
//     Code: <StartCheckCode name>
//     Client: <client index>
//     StatusA: <MapStatusKind name>
//     StatusB: <status B>
//     Text: <request name>
//     Number: <request number>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class StartCheckResult;

class StartCheckReport {
public:
    // ArgumentError unless the values form a valid report (IsValid).
    StartCheckReport(int32_t code, int32_t clientIndex, int32_t statusA, int32_t statusB, std::string text,
                     int64_t number);

    const std::string& Text() const noexcept { return text_; }
    int32_t Code() const noexcept { return code_; }
    int32_t ClientIndex() const noexcept { return clientIndex_; }
    int32_t StatusA() const noexcept { return statusA_; }
    int32_t StatusB() const noexcept { return statusB_; }
    int64_t Number() const noexcept { return number_; }

    // A defined code other than 0; a client index of at least -1; a text
    // that RequestKey::IsValidName accepts; a number of at least 1; a valid
    // map status; and with a client, the map status kind that goes with the
    // code (codes 1 to 6 and 14 to 17 take no client), without one status
    // (0, -1).
    static bool IsValid(int32_t code, int32_t clientIndex, int32_t statusA, int32_t statusB, std::string_view text,
                        int64_t number) noexcept;

    // The result with an others count of 0.
    StartCheckResult ToResult() const noexcept;

    std::string Serialize() const;
    // None unless the text is exactly the six entries, each once, without
    // children, with values in their canonical form, forming a valid report.
    static std::optional<StartCheckReport> Parse(std::string_view text) noexcept;

    friend bool operator==(const StartCheckReport&, const StartCheckReport&) = default;

private:
    std::string text_;
    int32_t code_;
    int32_t clientIndex_;
    int32_t statusA_;
    int32_t statusB_;
    int64_t number_;
};

} // namespace Veltor
