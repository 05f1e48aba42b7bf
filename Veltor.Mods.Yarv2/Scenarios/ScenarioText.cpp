/*
 * Formats values for text output: quoted CSV fields, JSON string contents, numbers, cell triples,
 * joined messages and UTC times. The functions are independent of each other and keep no state.
 * Those that walk a text go byte by byte and pass bytes from 0x80 up unchanged, so UTF-8 sequences
 * stay whole.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::string ScenarioText::CsvQuote(std::optional<std::string_view> value) {
    std::string result = "\"";
    // A missing value and an empty one both give a bare pair of quotes.
    if (value) {
        for (char c : *value) {
            // A quote inside the field is doubled: a"b becomes "a""b".
            if (c == '"') result.push_back('"');
            result.push_back(c);
        }
    }
    result.push_back('"');
    return result;
}

std::string ScenarioText::JsonEscape(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        // char may be signed, and a byte from 0x80 up would then be negative and count as a
        // control character below. The surrounding quotes are left to the caller.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            result.push_back('\\');
            result.push_back(c);
        } else if (byte < 0x20) {
            result += fmt::format("\\u{:04X}", byte);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string ScenarioText::FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double,
    // whatever the locale. It adds no terminator, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ScenarioText::FormatCellTriple(uint64_t pair, int32_t third) {
    // Each half is read as a signed number: a pair of 0x00000002FFFFFFFF with third 5 gives
    // "-1:2:5".
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(pair & 0xFFFFFFFFu));
    const auto high = static_cast<int32_t>(static_cast<uint32_t>(pair >> 32));
    return fmt::format("{}:{}:{}", low, high, third);
}

std::string ScenarioText::AppendMessage(std::optional<std::string_view> existing, std::string_view addition) {
    // No separator is written before the first message.
    if (!existing || existing->empty()) return std::string(addition);
    std::string result(*existing);
    result += MessageSeparator;
    result += addition;
    return result;
}

std::string ScenarioText::StripControls(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line breaks are removed, not replaced by a space, so the words around them
        // join.
        if (byte >= 0x20 && byte != 0x7F) result.push_back(c);
    }
    return result;
}

std::string ScenarioText::UtcTimeStamp(std::chrono::system_clock::time_point time) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(millis / 1000);
    auto rest = static_cast<int>(millis % 1000);
    // Division truncates toward zero, so a time before 1970 leaves a negative rest. For -1 ms,
    // seconds 0 and rest -1 become -1 and 999, which prints as 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, rest);
}

} // namespace Veltor::Yarv2
