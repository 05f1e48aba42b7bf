/*
 * Turns a key lookup into a request record in a single pass, where the first unusable value ends
 * the reading. The readers give an absent key its default and throw a private error for a
 * malformed number. Parse catches that error and hands back a record holding just the message.
 * Keys are checked in the order they are read, so the message names the first problem met. A
 * lookup that is itself empty is a caller's mistake and is thrown out of Parse instead.
 */
#include "Veltor.Game/Application/Launch/ParsedRequest.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor {

namespace {

// Raised inside Parse only, and turned into the invalid record.
struct RequestError {
    std::string Text;
};

std::optional<int64_t> ReadNumber(const ParsedRequest::Lookup& lookup, std::string_view key) {
    std::optional<std::string> text = lookup(key);
    if (!text) return std::nullopt;
    int64_t value = 0;
    // White space around the digits is dropped for parsing, so " 42 " reads as 42, but the message
    // quotes the text as it came.
    if (!InvariantText::TryParseInt64(TrimWhiteSpace(*text), value))
        throw RequestError{fmt::format("The request's {} '{}' is not a whole number.", key, *text)};
    return value;
}

int32_t ReadClamped(const ParsedRequest::Lookup& lookup, std::string_view key, int32_t fallback, int64_t low,
                    int64_t high) {
    std::optional<int64_t> value = ReadNumber(lookup, key);
    if (!value) return fallback;
    // The clamp runs in 64 bits, so the cast loses nothing as long as both limits fit 32 bits:
    // with 1 to 65535, 70000 becomes 65535 and 0 becomes 1.
    return static_cast<int32_t>(std::clamp(*value, low, high));
}

std::string ReadText(const ParsedRequest::Lookup& lookup, std::string_view key, std::size_t maxUnits) {
    std::optional<std::string> text = lookup(key);
    if (!text) return std::string();
    return std::string(TruncateToUtf16Length(*text, maxUnits));
}

} // namespace

ParsedRequest ParsedRequest::Parse(const Lookup& lookup) {
    if (!lookup) throw ArgumentNullError("lookup");
    constexpr int64_t Int32Low = std::numeric_limits<int32_t>::min();
    constexpr int64_t Int32High = std::numeric_limits<int32_t>::max();
    constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();
    ParsedRequest request;
    try {
        std::optional<int64_t> mode = ReadNumber(lookup, "Mode");
        // Mode is refused outside the 32-bit range rather than clamped, because a clamped value
        // would be a different mode.
        if (!mode || *mode == 0 || *mode < Int32Low || *mode > Int32High)
            throw RequestError{"The request names no mode."};
        request.Mode = static_cast<int32_t>(*mode);
        request.Text1 = ReadText(lookup, "Text1", Unlimited);
        request.Number1 = ReadClamped(lookup, "Number1", 0, Int32Low, Int32High);
        request.Text2 = ReadText(lookup, "Text2", Unlimited);
        request.Number2 = ReadClamped(lookup, "Number2", DefaultNumber2, 1, 65535);
        request.Text3 = ReadText(lookup, "Text3", Unlimited);
        request.Number3 = ReadClamped(lookup, "Number3", DefaultNumber3, 25, 2500);
        request.Number4 = ReadClamped(lookup, "Number4", DefaultNumber4, 15, 600);
        request.Text4 = ReadText(lookup, "Text4", Text4Length);
        request.Text5 = ReadText(lookup, "Text5", ShortTextLength);
        request.Text6 = ReadText(lookup, "Text6", ShortTextLength);
        request.Text7 = ReadText(lookup, "Text7", ShortTextLength);
        // The comparison sees the texts after they are cut, so two that differ only past
        // ShortTextLength count as the same, and so do two absent ones, which both read as empty.
        if (request.Text6 == request.Text7)
            throw RequestError{fmt::format("The request's Text6 and Text7 are both '{}'.", request.Text6)};
    } catch (const RequestError& error) {
        // A fresh record keeps the fields read before the error out of the result.
        ParsedRequest failed;
        failed.Error = error.Text;
        return failed;
    }
    request.Valid = true;
    return request;
}

} // namespace Veltor
