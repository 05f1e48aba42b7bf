// The colour conversion commands: their validation lines, help texts and
// the colour text they write.

#include "Veltor.Mods.Common/Tooling/Commands/ArgbToHexCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/RgbToHexCommand.h"

#include "../UtilityTestContent.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ColourHexCommandsTests {

// Feeds colour text to the two conversion commands the way a command line would and captures what
// they write. Convert validates first and runs the command only if that succeeds, keeping
// validation lines apart from converted text, so a refused call leaves Lines empty. Its validation
// sink writes into a local of Convert, so a command needs a new sink before it writes again. The
// help tests capture WriteHelp through the same validation sink.
struct Outcome {
    bool Accepted = false;
    std::vector<std::string> ValidationLines;
    std::vector<std::string> Lines;
};

Outcome Convert(ColourHexCommand& command, std::vector<std::string> colours) {
    Outcome outcome;
    command.Validation().SetSink([&](std::string_view line) { outcome.ValidationLines.emplace_back(line); });
    // The command's own name is argument 0, so the first colour is the one the messages call
    // "Argument 1".
    std::vector<std::string> arguments{std::string(command.Name())};
    arguments.insert(arguments.end(), colours.begin(), colours.end());
    outcome.Accepted = command.ValidateArguments(arguments);
    if (outcome.Accepted) {
        TypeRegistry registry;
        Veltor::Testing::UtilityTestContent content(registry);
        UtilityContext context(content);
        context.SetLineSink([&](std::string_view line) { outcome.Lines.emplace_back(line); });
        EXPECT_EQ(command.Run(context, arguments), 0);
    }
    return outcome;
}

TEST(ColourHexCommandsTest, ColoursConvertWithTheAlphaWhereEachCommandTakesIt) {
    struct Case {
        bool Argb;
        std::vector<std::string> Colours;
        std::string Line;
    };
    // An alpha of 255 is dropped, and any other alpha is appended last: 255 is FF, 128 is 80 and 0
    // is 00, so "255,128,0,128" and, alpha first, "128,255,128,0" both give FF800080. Empty parts
    // are skipped, as in "1,,2,3,".
    const Case cases[] = {
        {false, {"255,128,0"}, "FF8000"},       {false, {"255,128,0,255"}, "FF8000"},
        {false, {"255,128,0,128"}, "FF800080"}, {true, {"255,128,0"}, "FF8000"},
        {true, {"128,255,128,0"}, "FF800080"},  {true, {"0,0,0,255"}, "0000FF00"},
        {true, {"255,1,2,3"}, "010203"},        {false, {"1,2,3", "4,5,6"}, "010203, 040506"},
        {false, {"1,,2,3,"}, "010203"},         {true, {"10,11,12"}, "0A0B0C"},
    };
    for (const Case& c : cases) {
        RgbToHexCommand rgb;
        ArgbToHexCommand argb;
        // The cast gives both branches the base type; the two command classes have no common type
        // the conditional could find by itself.
        const Outcome outcome = Convert(c.Argb ? static_cast<ColourHexCommand&>(argb) : rgb, c.Colours);
        ASSERT_TRUE(outcome.Accepted) << c.Colours[0];
        EXPECT_TRUE(outcome.ValidationLines.empty());
        EXPECT_EQ(outcome.Lines, std::vector<std::string>{c.Line}) << c.Colours[0];
    }
}

TEST(ColourHexCommandsTest, EveryBadArgumentAndPartIsNamedBeforeTheHelp) {
    RgbToHexCommand command;
    std::vector<std::string> help;
    command.Validation().SetSink([&](std::string_view line) { help.emplace_back(line); });
    command.WriteHelp();

    struct Case {
        std::vector<std::string> Colours;
        std::vector<std::vector<std::string>> Pieces; // per validation line, texts it must hold
    };
    const Case cases[] = {
        {{"256,0,0"}, {{"Argument 1", "'256'"}}},
        {{"1,2"}, {{"Argument 1", "1,2"}}},
        {{"1,2,3", "x,300,-1", "1,2,3,4,5"},
         {{"Argument 2", "'x'"}, {"Argument 2", "'300'"}, {"Argument 2", "'-1'"}, {"Argument 3", "1,2,3,4,5"}}},
    };
    for (const Case& c : cases) {
        RgbToHexCommand rgb;
        const Outcome outcome = Convert(rgb, c.Colours);
        EXPECT_FALSE(outcome.Accepted);
        // Stops the test on a wrong count, since the loop below indexes the lines by the expected
        // pieces.
        ASSERT_EQ(outcome.ValidationLines.size(), c.Pieces.size() + help.size()) << c.Colours[0];
        for (std::size_t i = 0; i < c.Pieces.size(); ++i)
            for (const std::string& piece : c.Pieces[i])
                EXPECT_NE(outcome.ValidationLines[i].find(piece), std::string::npos) << outcome.ValidationLines[i];
        // What follows the complaints must be the complete help, in order.
        EXPECT_EQ(std::vector<std::string>(outcome.ValidationLines.begin() + static_cast<long>(c.Pieces.size()),
                                           outcome.ValidationLines.end()),
                  help);
    }
    RgbToHexCommand alone;
    // No colours at all is refused with the help alone, without a complaint before it.
    const Outcome none = Convert(alone, {});
    EXPECT_FALSE(none.Accepted);
    EXPECT_EQ(none.ValidationLines, help);
}

// Blank lines and the sizes of the blocks between them.
std::vector<int> HelpShape(const ColourHexCommand& command, ValidationLines& lines) {
    std::vector<std::string> help;
    lines.SetSink([&](std::string_view line) { help.emplace_back(line); });
    command.WriteHelp();
    std::vector<int> shape;
    int block = 0;
    for (const std::string& line : help) {
        if (!line.empty()) {
            ++block;
            continue;
        }
        // A block is recorded when the blank line after it arrives; of two blank lines in a row
        // the second adds just its 0. One blank, five lines and one blank give 0, 5, 0.
        if (block > 0) shape.push_back(block);
        block = 0;
        shape.push_back(0);
    }
    return shape;
}

TEST(ColourHexCommandsTest, TheHelpTextsHaveTheirBlocks) {
    RgbToHexCommand rgb;
    EXPECT_EQ(HelpShape(rgb, rgb.Validation()), (std::vector<int>{0, 5, 0, 3, 0, 5, 0}));
    ArgbToHexCommand argb;
    EXPECT_EQ(HelpShape(argb, argb.Validation()), (std::vector<int>{0, 6, 0, 3, 0, 6, 0, 14, 0, 0}));
}

} // namespace ColourHexCommandsTests
} // namespace Veltor::Common
