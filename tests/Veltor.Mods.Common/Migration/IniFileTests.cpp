/*
 * Reads small INI texts through IniFile and checks how lines become sections and values. Text
 * wraps a string in a memory stream, and Entries copies a section into pairs so that order and
 * content are compared at once. Section names are matched without regard to case, while keys are
 * matched exactly.
 */
#include "Veltor.Mods.Common/Migration/IniFile.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace IniFileTests {

std::unique_ptr<MemoryStream> Text(std::string_view text) {
    return std::make_unique<MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false);
}

std::vector<std::pair<std::string, std::string>> Entries(const IniSection& section) {
    return {section.begin(), section.end()};
}

TEST(IniFileTest, ReadsSectionsAndEntriesAsTheFormatHasThem) {
    const IniFile ini(Text("orphan=dropped\n"
                           "[General]\n"
                           "a = b = c\n"
                           "key=value ; note\n"
                           "   ; indented comment\n"
                           "; comment\n"
                           "\n"
                           "bare\n"
                           "a=second\n"
                           "[general] trailing text\n"
                           "more=1\n"
                           "[broken\n"
                           "lost=1\n"
                           "[Other]\r\n"
                           "x=y\r\n"));
    const auto sections = ini.Sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->Name(), "General");
    // A line splits at its first equals sign, and a repeated key keeps its first value.
    // "[general]" reopens General despite the text after it, so "more" lands there, while "lost"
    // is dropped with the unclosed header.
    EXPECT_EQ(Entries(*sections[0]), (std::vector<std::pair<std::string, std::string>>{
                                         {"a", "b = c"}, {"key", "value"}, {"bare", ""}, {"more", "1"}}));
    EXPECT_EQ(ini.GetSection("OTHER").GetValue("x", "none"), "y");
    EXPECT_EQ(ini.GetSection("other").GetValue("z", "none"), "none");
}

TEST(IniFileTest, SeveralFilesShareSectionsAndTheFirstValueWins) {
    auto first = Text("[Rules]\nspeed=1\n");
    auto second = Text("[RULES]\nspeed=2\nrange=5\n");
    // The list holds plain pointers: the caller still owns both streams, and reading must not
    // close them.
    const IniFile ini(std::vector<Stream*>{first.get(), second.get()});
    EXPECT_TRUE(first->CanRead()); // left open
    const IniSection rules = ini.GetSection("rules");
    EXPECT_EQ(rules.Name(), "Rules");
    EXPECT_EQ(rules.GetValue("speed", ""), "1");
    EXPECT_EQ(rules.GetValue("range", ""), "5");
}

TEST(IniFileTest, MissingSectionsAndRepeatedKeys) {
    const IniFile ini(Text("[A]\nk=v\n"));
    try {
        ini.GetSection("Missing");
        FAIL() << "a missing section was found";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos);
    }
    // With true, a missing name yields an empty section that is not added to the file, so the
    // count below stays at 1.
    const IniSection made = ini.GetSection("Missing", true);
    EXPECT_EQ(made.Name(), "Missing");
    EXPECT_EQ(made.Count(), 0u);
    EXPECT_EQ(ini.Sections().size(), 1u);

    IniSection section("S");
    section.Add("k", "1");
    // Add refuses a repeated key, unlike parsing, which passes over it.
    EXPECT_THROW(section.Add("k", "2"), ArgumentError);
    EXPECT_TRUE(section.Contains("k"));
    EXPECT_FALSE(section.Contains("K"));
}

} // namespace IniFileTests
} // namespace Veltor::Common
