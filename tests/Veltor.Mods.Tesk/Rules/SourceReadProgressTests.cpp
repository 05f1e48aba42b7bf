// Progress messages while a named source is read: whole percentages of the
// source's length, with an empty source counted as fully read.

#include "Veltor.Mods.Tesk/Rules/SourceReadProgress.h"

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

TEST(SourceReadProgress, PercentTruncatesAndSurvivesAnEmptySource) {
    struct Case {
        int64_t position;
        int64_t length;
        int64_t percent;
    };
    const std::vector<Case> cases = {
        {0, 7, 0}, {1, 7, 14}, {7, 7, 100}, {0, 0, 100}, {5, 0, 100}, {int64_t{1} << 40, int64_t{1} << 41, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SourceReadProgress::Percent(c.position, c.length), c.percent) << c.position << " of " << c.length;
}

TEST(SourceReadProgress, SendsTheNameAndThePercentOfTheSourceLength) {
    std::vector<std::string> messages;
    const SourceReadProgress progress("tanks.shp", [&](const std::string& message) { messages.push_back(message); });
    const MemoryStream source(std::vector<uint8_t>(8));
    const MemoryStream empty;
    progress(2, source);
    progress(0, empty);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Reading tanks.shp: percent done 25", "Reading tanks.shp: percent done 100"}));
}

} // namespace
} // namespace Veltor::Tesk::Testing
