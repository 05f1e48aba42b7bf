/*
 * Checks the header lines that are handed one by one to a callback, and a set of small helpers for
 * time stamps, trace groups, names, random angles and callbacks. The version text is shared
 * process state, so its test saves the old value and puts it back.
 */
#include "Veltor.Game/Application/Diagnostics/ReportHeaderLines.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace ReportHeaderLinesTests {

TEST(ReportHeaderLinesTest, WithoutContentTheDatePlatformAndRuntimeLinesRemain) {
    const std::string savedVersion = CoreState().VersionText;
    // An empty version leaves its line out altogether, so four lines remain and the date comes
    // first.
    CoreState().VersionText = "";
    std::vector<std::string> lines;
    WriteReportHeaderLines([&](const std::string& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, DateLabel.size()), DateLabel);
    EXPECT_EQ(lines[1].substr(0, 9), "Platform ");
    EXPECT_EQ(lines[2].substr(0, 9), "Runtime: ");
    EXPECT_EQ(lines[3].substr(0, 9), "Compiler ");
    CoreState().VersionText = "1.2.3";
    lines.clear();
    WriteReportHeaderLines([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(lines.front(), "Engine version: 1.2.3");
    CoreState().VersionText = savedVersion;
    EXPECT_THROW(WriteReportHeaderLines(nullptr), NullReferenceError);
}

TEST(ReportHeaderLinesTest, SmallHelpers) {
    EXPECT_EQ(TimestampMilliseconds(2500, 1000), 2500);
    EXPECT_EQ(TimestampMilliseconds(1999, 1000), 1999);
    // 3 counts at 2 per second are 1.5 s, so the part of a second survives the division.
    EXPECT_EQ(TimestampMilliseconds(3, 2), 1500);
    // The product of a large count and 1000 would overflow.
    const int64_t large = std::numeric_limits<int64_t>::max() / 10;
    // A count of 1,000,000,000 per second is 1,000,000 per millisecond, hence the divisor on the
    // right.
    EXPECT_EQ(TimestampMilliseconds(large, 1'000'000'000), large / 1'000'000);
    EXPECT_THROW(TimestampMilliseconds(5, 0), DivideByZeroError);
    EXPECT_GE(TimestampMilliseconds(), 0);

    const GroupedTraceRecord one[] = {{"tick", 5, 9, 2}};
    const TraceGroup single = TraceGroupSummary(one);
    EXPECT_EQ(single.Names, "tick");
    EXPECT_EQ(single.Start, 5);
    EXPECT_EQ(single.End, 9);
    EXPECT_EQ(single.EndValue, 2);
    const GroupedTraceRecord two[] = {{"a", 1, 2, 3}, {"b", 4, 5, 6}};
    const TraceGroup pair = TraceGroupSummary(two);
    EXPECT_EQ(pair.Names, "a > b");
    EXPECT_EQ(pair.Start, 1);
    // A group runs from the start of its first record to the end of its last, here from 1 of "a"
    // to 5 of "b".
    EXPECT_EQ(pair.End, 5);
    EXPECT_THROW(TraceGroupSummary({}), ArgumentError);

    EXPECT_EQ(QuoteText("a b"), "\"a b\"");
    // Either the name itself or the last part of the path may match. Here "other" does not, but
    // "dir/name.ext" does.
    EXPECT_TRUE(MatchesByName("other", "dir/name.ext", "name.ext"));
    EXPECT_TRUE(MatchesByName("name.ext", "", "name.ext"));
    EXPECT_FALSE(MatchesByName("x", "dir/name.ext2", "name.ext"));

    MtRandom random(7);
    for (int i = 0; i < 100; ++i) {
        const int32_t sample = RandomAngleSample(&random);
        // Both bounds are inclusive, which gives 2048 possible values.
        EXPECT_GE(sample, -1024);
        EXPECT_LE(sample, 1023);
    }
    EXPECT_THROW(RandomAngleSample(nullptr), NullReferenceError);
    int seen = 0;
    InvokeCallback<int>(4, [&](const int& value) { seen = value; });
    EXPECT_EQ(seen, 4);
    EXPECT_THROW(InvokeCallback<int>(4, nullptr), NullReferenceError);
}

} // namespace ReportHeaderLinesTests
} // namespace Veltor
