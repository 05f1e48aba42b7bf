#pragma once

// The small text forms shared by the scenario runner's result and status
// files: quoted comma-separated fields, escaped JSON strings, numbers in a
// culture-independent shortest form, cell triples, joined messages and the
// UTC time stamp of log lines.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioText {
public:
    ScenarioText() = delete;

    // What AppendMessage puts between two messages.
    static constexpr std::string_view MessageSeparator = " | ";

    // The value in double quotes, every inner double quote doubled; "" for
    // an absent value.
    static std::string CsvQuote(std::optional<std::string_view> value);
    // The body of a JSON string (without the enclosing quotes): '\' and '"'
    // escaped, and every control character below U+0020 as \u00XX, so a
    // rule text holding one still gives valid JSON.
    static std::string JsonEscape(std::string_view value);
    // The shortest text that reads back as the same double; "NaN",
    // "Infinity" and "-Infinity" for the values without a digit form.
    static std::string FormatNumber(double value);
    // "low:high:third", where pair holds low in its lower and high in its
    // upper 32 bits.
    static std::string FormatCellTriple(uint64_t pair, int32_t third);
    // addition when existing is empty or absent, else existing, the
    // separator and addition.
    static std::string AppendMessage(std::optional<std::string_view> existing, std::string_view addition);
    // The text with every control character (below U+0020 and DEL) removed,
    // for one-line log entries built from rule texts.
    static std::string StripControls(std::string_view value);
    // "2026-12-31T15:04:05.123Z".
    static std::string UtcTimeStamp(std::chrono::system_clock::time_point time);
    static std::string UtcTimeStamp() { return UtcTimeStamp(std::chrono::system_clock::now()); }
};

} // namespace Veltor::Yarv2
