/*
 * Feeds palette texts to TextPaletteReader and checks the packed alpha, red, green, blue values it
 * returns, or the error it raises. Well-formed bodies go through the Read helper, which supplies
 * the header line, while the error cases call the reader directly because some of them need the
 * header to be wrong.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace TextPaletteReaderTests {

// The default transparent index of -1 matches no entry, so no colour is cleared unless a case asks
// for it.
TextPaletteReader::Colours Read(const std::string& body, int32_t transparent = -1, bool premultiply = true) {
    return TextPaletteReader::Read("VELTOR-PALETTE\n" + body, "a.txt", transparent, premultiply);
}

TEST(TextPaletteReader, ReadsOneColourALineAndLeavesTheRestZero) {
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += std::to_string(i) + " 0 0\n";
    const TextPaletteReader::Colours colours = Read(ten);
    EXPECT_EQ(colours[9], 0xFF090000u);
    for (int i = 10; i < 256; ++i) ASSERT_EQ(colours[static_cast<std::size_t>(i)], 0u) << i;

    struct Case {
        const char* name;
        std::string body;
        int32_t transparent;
        bool premultiply;
        uint32_t first;
        uint32_t second;
    };
    // With premultiplying, 255 102 51 at alpha 128 becomes 128, 51 and 25: 51 * 128 / 255 is 25.6
    // and is cut down to 0x19. A fourth field that is not a number leaves the colour opaque. Lines
    // with a single number are skipped, unlike lines with two.
    const std::vector<Case> cases = {
        {"skipped lines", "1\n256\n\n# note\n   \n  10 20 30\r\n40 50 60\n", -1, true, 0xFF0A141Eu, 0xFF28323Cu},
        {"premultiplied alpha", "255 102 51 128\n1 2 3 x\n", -1, true, 0x80803319u, 0xFF010203u},
        {"straight alpha", "255 102 51 128\n", -1, false, 0x80FF6633u, 0},
        {"transparent index", "1 2 3\n4 5 6\n", 0, true, 0, 0xFF040506u},
        {"tabs and extra fields", "7\t8  9 255 extra\n", -1, true, 0xFF070809u, 0},
    };
    for (const Case& c : cases) {
        const TextPaletteReader::Colours read = Read(c.body, c.transparent, c.premultiply);
        EXPECT_EQ(read[0], c.first) << c.name;
        EXPECT_EQ(read[1], c.second) << c.name;
    }

    std::string many;
    for (int i = 0; i < 300; ++i) many += "9 9 9\n";
    many += "1 2\n"; // past the last index: never read
    // A line with two fields raises an error when it is parsed, so this call returning at all
    // shows that reading stopped after 256 colours.
    EXPECT_EQ(Read(many)[255], 0xFF090909u);
}

TEST(TextPaletteReader, BadFilesNameTheFileAndQuoteTheLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // A missing or wrong header is reported by quoting the expected one. A short line is quoted
    // whole, a bad component by itself.
    const std::vector<Case> cases = {
        {"", "VELTOR-PALETTE"},
        {"JUNK\n1 2 3\n", "VELTOR-PALETTE"},
        {"VELTOR-PALETTE\n1 2\n", "\"1 2\""},
        {"VELTOR-PALETTE\n1 256 3\n", "\"256\""},
        {"VELTOR-PALETTE\n1 -2 3\n", "\"-2\""},
        {"VELTOR-PALETTE\n1 2x 3\n", "\"2x\""},
    };
    for (const Case& c : cases) {
        try {
            TextPaletteReader::Read(c.text, "pal/a.txt", 0, true);
            // Reached when the reader raises nothing, so a case that is wrongly accepted fails
            // with its text.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("pal/a.txt"), std::string::npos) << message;
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
        }
    }
}

} // namespace TextPaletteReaderTests
} // namespace Veltor::Common
