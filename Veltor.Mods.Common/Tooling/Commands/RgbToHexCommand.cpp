/*
 * Supplies the help text of the command: a fixed table of lines handed to WriteHelpLines in one
 * call.
 */
#include "Veltor.Mods.Common/Tooling/Commands/RgbToHexCommand.h"

#include <array>

namespace Veltor::Common {

void RgbToHexCommand::WriteHelp() const {
    // The array size must match the list: one line too many fails to compile, while one too few
    // leaves an empty view at the end. In the examples 255 is FF, 128 is 8 * 16 and so 80, and 0
    // is 00.
    static constexpr std::array<std::string_view, 17> lines{
        "",
        "Turns colours written as decimal components into the hexadecimal",
        "colour text of rules and maps: RRGGBB, or RRGGBBAA when the alpha is",
        "given and below 255. Each argument is one colour; all of them are",
        "written on one line, in order, separated by commas.",
        "The components of a colour are numbers from 0 to 255.",
        "",
        "Usage:",
        "  --rgb-to-hex R,G,B[,A] [R,G,B[,A] ...]",
        "  Three components are red, green and blue; a fourth is the alpha.",
        "",
        "Examples:",
        "  --rgb-to-hex 255,128,0          gives FF8000",
        "  --rgb-to-hex 255,128,0,255      gives FF8000",
        "  --rgb-to-hex 255,128,0,128      gives FF800080",
        "  --rgb-to-hex 1,2,3 4,5,6        gives 010203, 040506",
        "",
    };
    WriteHelpLines(lines);
}

} // namespace Veltor::Common
