/*
 * Checks how install progress becomes user-visible text, from a raw byte count or percentage to
 * one finished line. The byte-based callbacks turn a running count and a total length into a whole
 * percentage, the percentage-based one takes its number as given, and both format it through a
 * Localization into a message callback. The fixture supplies that callback and gathers the lines,
 * so a test can compare the exact text or see that a failing call emitted nothing. The last test
 * covers a plain forwarder that needs neither texts nor a fixture.
 */
#include "Veltor.Mods.Common/Tooling/ExtractionProgress.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Veltor::Common {
namespace ExtractionProgressTests {

using Veltor::Testing::MemoryFileSystem;

// The cabinet readers take the percentage callback as it is.
static_assert(std::is_constructible_v<CabinetArchiveReader::Progress, PercentProgress>);
static_assert(std::is_constructible_v<InstallCabinetReader::Progress, PercentProgress>);

// The sample package's own texts, so that the keys the installer uses are
// checked against the lines its package ships.
struct ExtractionProgressTest : ::testing::Test {
    // The shipped file is read from the source tree and served from memory under the same name the
    // manifest lists; the two names must agree for the texts to be found.
    ExtractionProgressTest() {
        MemoryFileSystem files({{"sample.ftl", Veltor::Testing::ReadFileText(std::filesystem::path(VELTOR_SOURCE_DIR) /
                                                                             "content/sample/messages/sample.ftl")}});
        const std::vector<std::string> manifest = {"sample.ftl"};
        texts.Initialize("en", manifest, files);
    }
    ExtractionProgress::MessageCallback Sink() {
        // The callback captures the fixture by pointer, so it must not be used after the test that
        // made it.
        return [this](const std::string& line) { lines.push_back(line); };
    }

    Localization texts;
    std::vector<std::string> lines;
};

TEST_F(ExtractionProgressTest, EachCallbackShowsTheFileAndItsPercentage) {
    constexpr int64_t big = ExtractionProgress::ReportedLength; // 26214400
    struct Case {
        std::function<void(ExtractionProgressTest&)> report;
        std::string line;
    };
    const Case cases[] = {
        {[](auto& t) {
             CopiedBytesProgress{"a.mix", big, t.Sink(), &t.texts}(13107200);
         },
         "Copying a.mix (50%)"},
        {[](auto& t) {
             // Integer division drops the fraction: 1 * 100 / 26214400 is 0, so a copy that has
             // just begun shows 0%.
             CopiedBytesProgress{"a.mix", big, t.Sink(), &t.texts}(1);
         },
         "Copying a.mix (0%)"},
        // No clamping past the end.
        {[](auto& t) {
             CopiedBytesProgress{"a.mix", big, t.Sink(), &t.texts}(2 * big);
         },
         "Copying a.mix (200%)"},
        // The unsigned 32-bit length stays positive; read with a sign it would be -1.
        {[](auto& t) {
             // The product 4294967295 * 100 needs more than 32 bits, so the multiplication has to
             // be done in 64 bits to come out at 100.
             PackedBytesProgress{"b.aud", 0xffffffffu, t.Sink(), &t.texts}(0xffffffffLL);
         },
         "Extracting b.aud (100%)"},
        // The signed 32-bit length keeps its sign.
        {[](auto& t) {
             SignedBytesProgress{"c.shp", -26214400, t.Sink(), &t.texts}(13107200);
         },
         "Extracting c.shp (-50%)"},
        {[](auto& t) {
             PercentProgress{"d.pal", t.Sink(), &t.texts}(37);
         },
         "Extracting d.pal (37%)"},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so without the clear the second case would already find two
        // lines.
        lines.clear();
        c.report(*this);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(ExtractionProgressTest, ThePercentageReachesTheMessageAsANumber) {
    // Only a number has a plural category: a text "1" would take the other
    // branch.
    MemoryFileSystem files({{"plural.ftl", "installer-copying-progress = { $progress ->\n"
                                           "    [one] one percent of { $filename }\n"
                                           "   *[other] { $progress } percent of { $filename }\n"
                                           "}\n"
                                           "installer-extracting-progress = { $progress ->\n"
                                           "    [one] one percent of { $filename }\n"
                                           "   *[other] { $progress } percent of { $filename }\n"
                                           "}\n"}});
    const std::vector<std::string> manifest = {"plural.ftl"};
    Localization plural;
    plural.Initialize("en", manifest, files);
    // 1 * 100 / 100 gives 1, the value that selects the [one] branch in English; the next call
    // passes its 1 straight through.
    CopiedBytesProgress{"a.mix", 100, Sink(), &plural}(1);
    PercentProgress{"d.pal", Sink(), &plural}(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"one percent of a.mix", "one percent of d.pal"}));
}

TEST_F(ExtractionProgressTest, FaultsOfTheArithmeticAndAMissingCallbackRaise) {
    // The parentheses around the braced arguments keep their commas from splitting the macro's
    // argument list.
    EXPECT_THROW(CopiedBytesProgress({"a", 0, Sink(), &texts})(1), DivideByZeroError);
    EXPECT_THROW(PackedBytesProgress({"a", 0u, Sink(), &texts})(1), DivideByZeroError);
    // 2^61 * 100 wraps to the smallest 64-bit value, which -1 cannot divide.
    EXPECT_THROW(SignedBytesProgress({"a", -1, Sink(), &texts})(int64_t{1} << 61), OverflowError);
    // An empty callback is an error here, unlike in ForwardingProgress, which skips the call.
    EXPECT_THROW(PercentProgress({"a", {}, &texts})(5), NullReferenceError);
    EXPECT_TRUE(lines.empty());
}

TEST(ForwardingProgressTest, ForwardsWhenItHasACallbackAndIsQuietOtherwise) {
    EXPECT_NO_THROW(ForwardingProgress{}(42));
    std::vector<int64_t> seen;
    ForwardingProgress forward{[&](int64_t value) { seen.push_back(value); }};
    forward(7);
    // 2^40 does not fit in 32 bits, so this value would arrive changed if the forwarder narrowed
    // it.
    forward(int64_t{1} << 40);
    EXPECT_EQ(seen, (std::vector<int64_t>{7, int64_t{1} << 40}));
}

} // namespace ExtractionProgressTests
} // namespace Veltor::Common
