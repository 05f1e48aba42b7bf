/*
 * Checks how timed scopes are summed into rows per name and detail and how Top sorts and cuts
 * those rows. The fixture owns a clock that moves only when a test changes it, so each duration is
 * exact. A scope reads the clock when it begins and again when it ends, and the enabled flag
 * matters only at the beginning.
 */
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace PerfStatsTests {

// Exists only to supply a type whose name appears as a row's detail.
class MoveAction final : public Object {
public:
    static const TypeInfo& StaticType() {
        // The function-local static makes Describe run once, however often the type is asked for.
        static const TypeInfo& info = TypeInfo::Describe<MoveAction>("MoveAction");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class AttackAction final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AttackAction>("AttackAction");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Statistics on a clock the test moves by hand, 1000 ticks per millisecond.
class PerfStatsTest : public ::testing::Test {
protected:
    // The clock moves while `scope` is alive; its destructor at the closing brace records the
    // time. Negative ticks move the clock back.
    void Run(std::string_view name, const TypeInfo* detail, int64_t ticks) {
        PerfStatsScope scope = stats_.Begin(name, detail);
        now_ += ticks;
    }

    int64_t now_ = 0;
    // A million ticks per second gives the 1000 per millisecond. The clock captures `this` and
    // reads `now_` on each call, so tests can set it directly.
    PerfStats stats_{[this] { return now_; }, 1'000'000};
};

TEST_F(PerfStatsTest, CountsTotalsAndMaximaPerNameAndDetail) {
    stats_.SetEnabled(true);
    Run("tick", &MoveAction::StaticType(), 3000);
    Run("tick", &MoveAction::StaticType(), 1000);
    Run("tick", &AttackAction::StaticType(), 600);
    Run("", nullptr, 250);
    Run(PerfStats::DefaultText, nullptr, 250); // the same row as a missing name
    std::vector<PerfStatsRow> rows = stats_.Top(10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "tick");
    EXPECT_EQ(rows[0].Detail, "MoveAction");
    EXPECT_EQ(rows[0].Count, 2);
    // 3000 + 1000 ticks are 4 ms in total, and the longer run alone sets the maximum of 3 ms.
    EXPECT_DOUBLE_EQ(rows[0].TotalMs, 4.0);
    EXPECT_DOUBLE_EQ(rows[0].MaxMs, 3.0);
    EXPECT_EQ(rows[1].Detail, "AttackAction");
    EXPECT_EQ(rows[2].Name, PerfStats::DefaultText);
    EXPECT_EQ(rows[2].Detail, PerfStats::DefaultText);
    EXPECT_EQ(rows[2].Count, 2);
    EXPECT_DOUBLE_EQ(rows[2].TotalMs, 0.5);
}

TEST_F(PerfStatsTest, TheFlagIsReadOnlyWhenAScopeBegins) {
    {
        PerfStatsScope before = stats_.Begin("late", nullptr);
        // A scope begun while disabled stays empty, so enabling it midway records nothing when it
        // ends.
        EXPECT_TRUE(before.IsEmpty());
        stats_.SetEnabled(true);
        now_ += 100;
    }
    EXPECT_TRUE(stats_.Top(5).empty());
    {
        PerfStatsScope during = PerfStatsScope::Begin(stats_, "early", nullptr);
        // Switching off does not cancel a scope that is already running.
        stats_.SetEnabled(false);
        now_ += 100;
        PerfStatsScope::End(during);
        PerfStatsScope::End(during); // once only
    }
    ASSERT_EQ(stats_.Top(5).size(), 1u);
    EXPECT_EQ(stats_.Top(5)[0].Count, 1);
}

TEST_F(PerfStatsTest, ABackwardClockCountsNothingButStillCounts) {
    stats_.SetEnabled(true);
    now_ = 5000;
    // The clock goes from 5000 to 1000. The run is counted, but its -4000 ticks add zero to the
    // total.
    Run("jump", nullptr, -4000);
    std::vector<PerfStatsRow> rows = stats_.Top(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Count, 1);
    EXPECT_EQ(rows[0].TotalMs, 0.0);
}

TEST_F(PerfStatsTest, TopOrdersByTotalThenNameAndCutsToN) {
    stats_.SetEnabled(true);
    // "b" runs before "a", so their order in the result cannot come from the order of recording.
    Run("b", nullptr, 1000);
    Run("a", nullptr, 1000);
    Run("c", nullptr, 2000);
    Run("a", &MoveAction::StaticType(), 1000);
    std::vector<PerfStatsRow> rows = stats_.Top(4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Name, "c");
    // "(none)" sorts before "MoveAction" ordinally.
    EXPECT_EQ(rows[1].Name + "/" + rows[1].Detail, "a/(none)");
    EXPECT_EQ(rows[2].Name + "/" + rows[2].Detail, "a/MoveAction");
    EXPECT_EQ(rows[3].Name, "b");
    EXPECT_EQ(stats_.Top(2).size(), 2u);
    // Zero and negative limits give an empty list, not an error.
    EXPECT_TRUE(stats_.Top(0).empty());
    EXPECT_TRUE(stats_.Top(-5).empty());
    stats_.Clear();
    EXPECT_TRUE(stats_.Top(10).empty());
}

TEST(PerfStats, ChecksItsClockAndTicksPerSecond) {
    EXPECT_THROW(PerfStats(nullptr, 1000), ArgumentNullError);
    int64_t now = 0;
    PerfStats stats([&] { return now; }, 0); // counts as 1 tick per second
    stats.SetEnabled(true);
    {
        PerfStatsScope scope = stats.Begin("slow", nullptr);
        now += 2;
    }
    // Two ticks at one tick per second are two seconds, or 2000 ms.
    EXPECT_DOUBLE_EQ(stats.Top(1).at(0).TotalMs, 2000.0);
}

} // namespace PerfStatsTests
} // namespace Veltor
