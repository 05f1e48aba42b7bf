// The warning of rules lines no field reads stays small whatever the file
// holds: a long key is shown cut, and a file's lines past the bound are
// counted in one line.

#include "Veltor.Game/Entities/UnreadKeyWarning.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace {

const std::vector<std::string> Known = {"Speed", "Locomotor"};

// The console's warnings while it lives.
class Told {
public:
    Told() {
        ForgetConsoleWarnings();
        previous_ = SetConsoleWarningSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~Told() { SetConsoleWarningSink(std::move(previous_)); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    ConsoleWarningSink previous_;
};

std::vector<TextEntry> Parse(const std::string& text, const char* file) { return ParseTextString(text, file, true); }

TEST(UnreadKeyWarning, ALongKeyIsShownCutWithItsLengthAndNotSearched) {
    struct Case {
        const char* Label;
        std::string Key;
        std::string Shown;
    };
    const std::string huge(4 * 1024 * 1024, 'x');
    // Two-byte letters from the fourth byte: a cut at 80 bytes would fall inside one.
    std::string letters = "abc";
    for (int i = 0; i < 40; ++i) letters += "\xc3\xa9";
    const Case cases[] = {
        {"a 4 MB key", huge, std::string(MaxShownKeyBytes, 'x') + "... (4194304 bytes)"},
        {"cut before a letter of two bytes", letters, letters.substr(0, 79) + "... (83 bytes)"},
        {"a short typo", "Sped", "Sped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const Told told;
        const std::vector<TextEntry> entries = Parse("Mover:\n\t" + c.Key + ": 1\n", "big.yaml");
        WarnOfUnreadKeys(entries.at(0).Node(), Known, "MoverConfig");
        ASSERT_EQ(told.Lines().size(), 1u);
        const std::string& line = told.Lines()[0];
        EXPECT_EQ(line.rfind(fmt::format("big.yaml:2: '{}' is not a field of MoverConfig; ", c.Shown), 0), 0u)
            << line.substr(0, 300);
        EXPECT_LT(line.size(), 300u);
        if (c.Key.size() > MaxComparedKeyBytes)
            EXPECT_EQ(line.find("nearest"), std::string::npos) << line.substr(0, 300);
        else
            EXPECT_NE(line.find("the nearest known field is 'Speed'"), std::string::npos) << line;
    }
}

TEST(UnreadKeyWarning, AFilesLinesPastTheBoundAreCountedInOneLinePerLoad) {
    std::string many = "Mover:\n";
    for (int i = 0; i < 200000; ++i) many += fmt::format("\tk{}: 1\n", i);
    const std::vector<TextEntry> big = Parse(many, "many.yaml");
    const std::vector<TextEntry> small = Parse("Mover:\n\tSped: 1\n\tSpede: 2\n", "small.yaml");
    {
        const Told told;
        WarnOfUnreadKeys(big.at(0).Node(), Known, "MoverConfig");
        ASSERT_EQ(told.Lines().size(), static_cast<std::size_t>(MaxWarningsPerFile) + 1);
        EXPECT_EQ(told.Lines()[0].rfind("many.yaml:2: 'k0' is not a field of MoverConfig", 0), 0u);
        EXPECT_EQ(told.Lines().back(),
                  fmt::format("many.yaml: {} more lines that no field reads are not told one by one.",
                              200000 - MaxWarningsPerFile));
    }
    {
        // One load over several nodes: the bound is the file's, another file
        // has its own, and the count comes when the load ends.
        const Told told;
        {
            const UnreadKeyWarningBatch load;
            WarnOfUnreadKeys(big.at(0).Node(), Known, "MoverConfig");
            WarnOfUnreadKeys(small.at(0).Node(), Known, "MoverConfig");
            WarnOfUnreadKeys(big.at(0).Node(), Known, "OtherConfig");
            EXPECT_EQ(told.Lines().size(), static_cast<std::size_t>(MaxWarningsPerFile) + 2);
        }
        ASSERT_EQ(told.Lines().size(), static_cast<std::size_t>(MaxWarningsPerFile) + 3);
        EXPECT_EQ(told.Lines()[MaxWarningsPerFile].rfind("small.yaml:2: 'Sped'", 0), 0u);
        EXPECT_EQ(told.Lines().back(),
                  fmt::format("many.yaml: {} more lines that no field reads are not told one by one.",
                              2 * 200000 - MaxWarningsPerFile));
    }
}

} // namespace
} // namespace Veltor
