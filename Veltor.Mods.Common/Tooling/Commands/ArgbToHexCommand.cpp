/*
 * Supplies the help text of the command that takes colours with the alpha in front. Parsing,
 * checking and conversion are done by ColourHexCommand, which calls WriteHelp when no colour is
 * given or an argument is refused. The text spells out rules that the base class carries out, so a
 * change to the parsing there must be matched here.
 */
#include "Veltor.Mods.Common/Tooling/Commands/ArgbToHexCommand.h"

#include <array>

namespace Veltor::Common {

void ArgbToHexCommand::WriteHelp() const {
    // The size must equal the number of entries. One entry too many does not compile, while a size
    // that is too large fills the rest with empty views, which would be written as blank lines at
    // the end.
    static constexpr std::array<std::string_view, 35> lines{
        "",
        "Turns colours written as decimal components, alpha first, into the",
        "hexadecimal colour text of rules and maps: RRGGBB, or RRGGBBAA when",
        "the alpha is given and below 255. The alpha moves from the front to",
        "the back. Each argument is one colour; all of them are written on one",
        "line, in order, separated by commas.",
        "The components of a colour are numbers from 0 to 255.",
        "",
        "Usage:",
        "  --argb-to-hex [A,]R,G,B [[A,]R,G,B ...]",
        "  Four components are alpha, red, green and blue; three have no alpha.",
        "",
        "Examples:",
        "  --argb-to-hex 255,128,0          gives FF8000",
        "  --argb-to-hex 255,255,128,0      gives FF8000",
        "  --argb-to-hex 128,255,128,0      gives FF800080",
        "  --argb-to-hex 0,0,0,255          gives 0000FF00",
        "  --argb-to-hex 1,2,3 4,5,6        gives 010203, 040506",
        "",
        "Colour values of other programs often come in this order: an",
        "integer colour whose highest byte is the alpha, written out byte by",
        "byte from the highest, gives alpha, red, green and blue. A colour",
        "picker that shows four numbers with the alpha first can be copied",
        "as it stands. Programs that put the alpha last need the other",
        "command, --rgb-to-hex, which takes red, green, blue and alpha.",
        "Empty parts between commas are dropped, so 1,,2,3 is three parts.",
        "A colour of any other number of parts, or a part that is not a",
        "number from 0 to 255, is refused, naming the argument by its",
        "position (the first colour is argument 1); every argument is",
        "checked before anything is written, and nothing is converted",
        "while any is refused. Fully opaque colours (alpha 255) are",
        "written without an alpha, as the rules write them; every other",
        "alpha, fully transparent 0 too, is written after the blue.",
        "",
        "",
    };
    WriteHelpLines(lines);
}

} // namespace Veltor::Common
