/*
 * Checks colour arguments and turns them into hexadecimal text. Validation and conversion both go
 * through ColourParts and ColourByte, so they agree on what a component is. Validation collects
 * messages for all arguments, while conversion throws at the first bad one.
 */
#include "Veltor.Mods.Common/Tooling/Commands/ColourHexCommand.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

// The parts are views into the argument and must not outlive it. For "1,,2,3" the start moves
// through 0, 2, 3 and 5; at 2 the next comma is at 2 as well, so nothing is added. An empty
// argument gives no parts.
std::vector<std::string_view> ColourParts(std::string_view argument) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= argument.size();) {
        const std::size_t comma = std::min(argument.find(',', start), argument.size());
        if (comma > start) parts.push_back(argument.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

// The whole part must be digits: "12a" stops before the end, " 5" and "-1" do not parse, and 256
// parses but is too large.
std::optional<uint8_t> ColourByte(std::string_view part) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value > 255) return std::nullopt;
    return static_cast<uint8_t>(value);
}

} // namespace

bool ColourHexCommand::ValidateArguments(std::span<const std::string> arguments) const {
    if (arguments.size() < 2) {
        WriteHelp();
        return false;
    }
    bool bad = false;
    // Index 0 is skipped, so the index of a colour is also the position named in the messages.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::vector<std::string_view> parts = ColourParts(arguments[i]);
        if (parts.size() != 3 && parts.size() != 4) {
            validation_.Write(fmt::format("Argument {} needs three or four components: {}", i, arguments[i]));
            bad = true;
            continue;
        }
        for (std::string_view part : parts) {
            if (ColourByte(part).has_value()) continue;
            validation_.Write(
                fmt::format("Argument {} has '{}', which is not a number from 0 to 255: {}", i, part, arguments[i]));
            bad = true;
        }
    }
    if (bad) WriteHelp();
    return !bad;
}

std::string ColourHexCommand::ConvertColour(std::string_view argument) const {
    const std::vector<std::string_view> parts = ColourParts(argument);
    std::vector<uint8_t> bytes;
    for (std::string_view part : parts) {
        const std::optional<uint8_t> value = ColourByte(part);
        if (!value.has_value()) throw ArgumentError(fmt::format("'{}' is no colour component.", part), "argument");
        bytes.push_back(*value);
    }
    if (bytes.size() == 3) return fmt::format("{:02X}{:02X}{:02X}", bytes[0], bytes[1], bytes[2]);
    if (bytes.size() != 4) throw ArgumentError(fmt::format("'{}' is no colour.", argument), "argument");
    // With the alpha first, 128,255,128,0 takes its colour from bytes 1 to 3 and its alpha from
    // byte 0, giving FF8000 and then 80.
    const std::size_t first = AlphaFirst() ? 1 : 0;
    const uint8_t alpha = AlphaFirst() ? bytes[0] : bytes[3];
    std::string text = fmt::format("{:02X}{:02X}{:02X}", bytes[first], bytes[first + 1], bytes[first + 2]);
    if (alpha != 255) text += fmt::format("{:02X}", alpha);
    return text;
}

int ColourHexCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    std::vector<std::string> colours;
    // Everything is converted before the one line is written, so an error leaves no partial
    // output.
    for (std::size_t i = 1; i < arguments.size(); ++i) colours.push_back(ConvertColour(arguments[i]));
    context.WriteLine(fmt::format("{}", fmt::join(colours, ColourSeparator)));
    return 0;
}

void ColourHexCommand::WriteHelpLines(std::span<const std::string_view> lines) const {
    for (std::string_view line : lines) validation_.Write(line);
}

} // namespace Veltor::Common
