/*
 * These tests pin the output side of the scenarios: a line file that creates, replaces or appends,
 * and the text helpers that make values fit for CSV, JSON and log lines. The file tests work on
 * real files in a temporary directory and read them back after closing, so they check what reached
 * the disk. The text tests compare exact strings, and where a standard parser exists they also
 * feed the result back through it.
 */
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Veltor::Yarv2 {
namespace ScenarioWritersTests {

std::string ReadAll(const std::filesystem::path& path) { return Veltor::Testing::ReadFileText(path); }

TEST(ScenarioLineFileTest, ModesCreateAppendAndRefuse) {
    Veltor::Testing::TempDirectory dir;
    const auto path = dir / "rows.csv";
    {
        ScenarioLineFile file(path, ScenarioLineFile::Mode::CreateNew);
        file.WriteLineAndFlush("a,b");
        file.Close();
    }
    // CreateNew refuses a path that exists, and the refused attempt must leave the row intact, as
    // the read below shows.
    EXPECT_THROW(ScenarioLineFile(path, ScenarioLineFile::Mode::CreateNew), IoError);
    ScenarioLineFile::AppendLine(path, "c,d");
    EXPECT_EQ(ReadAll(path), "a,b\nc,d\n");
    {
        // Create, in contrast to CreateNew, accepts the existing file and drops its two old rows.
        ScenarioLineFile file(path, ScenarioLineFile::Mode::Create);
        file.WriteLine("fresh");
        file.Close();
    }
    EXPECT_EQ(ReadAll(path), "fresh\n");
    // Appending to a path that does not exist yet creates the file.
    ScenarioLineFile::AppendLine(dir / "status.json", "{}");
    EXPECT_EQ(ReadAll(dir / "status.json"), "{}\n");
}

TEST(ScenarioLineFileTest, PlantedLinkIsNeverWrittenThrough) {
    Veltor::Testing::TempDirectory dir;
    const auto victim = dir / "victim.txt";
    std::ofstream(victim) << "keep\n";
    for (auto mode :
         {ScenarioLineFile::Mode::CreateNew, ScenarioLineFile::Mode::Append, ScenarioLineFile::Mode::Create}) {
        const auto link = dir / "planted";
        // Removes the link of the previous round, not its target. In the first round there is
        // nothing to remove, which is no error.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(victim, link);
        EXPECT_THROW(ScenarioLineFile(link, mode), IoError) << static_cast<int>(mode);
    }
    // Catches more than written lines: a mode that followed the link and truncated the target
    // before throwing would leave this file empty.
    EXPECT_EQ(ReadAll(victim), "keep\n");
}

TEST(ScenarioLineFileTest, FailingCloseIsReportedAndClosedFileRefusesLines) {
    Veltor::Testing::TempDirectory dir;
    ScenarioLineFile file(dir / "log.txt", ScenarioLineFile::Mode::CreateNew);
    // Taking the descriptor away makes the file's own close fail.
    ::close(file.Descriptor());
    try {
        file.Close();
        FAIL() << "close did not report";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("log.txt"), std::string::npos);
    }
    // A failed close still counts as closed. The second Close is therefore a quiet no-op, while
    // writing afterwards is an error of its own type.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_NO_THROW(file.Close());
    EXPECT_THROW(file.WriteLineAndFlush("late"), ObjectDisposedError);
}

TEST(ScenarioTextTest, CsvQuote) {
    // The result is quoted in each case, even for a missing value, so a null and an empty text
    // look the same in a row.
    EXPECT_EQ(ScenarioText::CsvQuote(std::nullopt), "\"\"");
    EXPECT_EQ(ScenarioText::CsvQuote(""), "\"\"");
    EXPECT_EQ(ScenarioText::CsvQuote("say \"hi\" now"), "\"say \"\"hi\"\" now\"");
    EXPECT_EQ(ScenarioText::CsvQuote("a,b"), "\"a,b\"");
}

TEST(ScenarioTextTest, JsonEscapeGivesValidJsonForEveryByteBelowSpace) {
    std::string raw = "q\"b\\e";
    for (int c = 0; c < 0x20; ++c) raw.push_back(static_cast<char>(c));
    raw += "\xC3\xA9";
    const std::string escaped = ScenarioText::JsonEscape(raw);
    // The five characters q"b\e become seven, because the quote and the backslash each gain a
    // backslash.
    EXPECT_EQ(escaped.substr(0, 7), "q\\\"b\\\\e");
    EXPECT_NE(escaped.find("\\u0000"), std::string::npos);
    EXPECT_NE(escaped.find("\\u001F"), std::string::npos);
    // JsonEscape returns only the inside of a string, so the quotes are added here. Parsing back
    // proves that the control bytes, NUL included, and the two-byte letter survive.
    EXPECT_EQ(nlohmann::json::parse("\"" + escaped + "\"").get<std::string>(), raw);
}

TEST(ScenarioTextTest, FormatNumberRoundTripsShortest) {
    struct Row {
        double value;
        const char* text;
    };
    // Whole numbers get no decimal point, large ones switch to an exponent, and negative zero
    // keeps its sign.
    const Row rows[] = {{0.1, "0.1"}, {1.0, "1"}, {-2.5, "-2.5"}, {1e21, "1e+21"}, {-0.0, "-0"}};
    for (const auto& row : rows) EXPECT_EQ(ScenarioText::FormatNumber(row.value), row.text);
    EXPECT_EQ(ScenarioText::FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(ScenarioText::FormatNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
    const double third = 1.0 / 3.0;
    EXPECT_EQ(std::stod(ScenarioText::FormatNumber(third)), third);
}

TEST(ScenarioTextTest, SmallForms) {
    // Two signed 32-bit numbers share one value, -3 in the upper half and 7 in the lower. The
    // lower half is printed first, and the upper one has to be read as signed to give -3 instead
    // of 4294967293.
    const uint64_t pair = (static_cast<uint64_t>(static_cast<uint32_t>(-3)) << 32) | 7u;
    EXPECT_EQ(ScenarioText::FormatCellTriple(pair, 0), "7:-3:0");
    // The separator appears only between two texts, so a null or empty first part must not leave a
    // leading " | ".
    EXPECT_EQ(ScenarioText::AppendMessage(std::nullopt, "b"), "b");
    EXPECT_EQ(ScenarioText::AppendMessage("", "b"), "b");
    EXPECT_EQ(ScenarioText::AppendMessage("a", "b"), "a | b");
    // The literal is split because d is a hex digit: written in one piece, the escape would read
    // on past 7F.
    EXPECT_EQ(ScenarioText::StripControls("a\nb\tc\x7F"
                                          "d"),
              "abcd");
    using namespace std::chrono;
    const auto time = sys_days{year{2026} / 12 / 31} + hours{15} + minutes{4} + seconds{5} + milliseconds{123};
    EXPECT_EQ(ScenarioText::UtcTimeStamp(time), "2026-12-31T15:04:05.123Z");
}

} // namespace ScenarioWritersTests
} // namespace Veltor::Yarv2
