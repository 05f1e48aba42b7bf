/*
 * Checks the table that holds the newest progress record of a client until it is due to be sent.
 * Update stores a record and CollectDue takes a time and hands out what may go, so the tests pass
 * plain numbers as the clock.
 */
#include "Veltor.Mods.Common/Server/ClientRecordTable.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ClientRecordTableTests {

ProgressRecord Record(int32_t client, int32_t percent) {
    return ProgressRecord("map-a", client, MapStatusKind::Downloading, percent, ProgressRecordState::NotReady);
}

TEST(ClientRecordTableTest, KeepsOnePendingRecordAndNoneWhenAChangeGoesBack) {
    ClientRecordTable table(250);
    table.Update(Record(1, 10));
    table.Update(Record(1, 10));
    // A client that was sent nothing yet has no interval to wait for, so its record is due even at
    // time 0.
    std::vector<ProgressRecord> due = table.CollectDue(0);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(due[0].SameAs(Record(1, 10)));

    // Changed and changed back before it was sent: nothing waits.
    table.Update(Record(1, 20));
    table.Update(Record(1, 10));
    EXPECT_FALSE(table.Find(1)->Pending);
    // Time 1000 is far past the 250 interval, so the empty result comes from the withdrawn change
    // and not from waiting.
    EXPECT_TRUE(table.CollectDue(1000).empty());
}

TEST(ClientRecordTableTest, SendsAtOnceFirstThenOncePerIntervalTheNewest) {
    ClientRecordTable table(250);
    table.Update(Record(2, 1));
    // Added after client 2 but collected before it: the order follows the client index.
    table.Update(Record(0, 1));
    std::vector<ProgressRecord> first = table.CollectDue(1000);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].ClientIndex, 0);
    EXPECT_EQ(first[1].ClientIndex, 2);

    table.Update(Record(2, 5));
    table.Update(Record(2, 6));
    // Sent at 1000 with an interval of 250: 1249 is one too early, 1250 is due.
    EXPECT_TRUE(table.CollectDue(1249).empty());
    std::vector<ProgressRecord> due = table.CollectDue(1250);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(due[0].SameAs(Record(2, 6)));
    EXPECT_EQ(table.Find(2)->SentAt, 1250);
}

TEST(ClientRecordTableTest, RetainsRemovesAndRefusesBadArguments) {
    ClientRecordTable table(1);
    for (int32_t client : {1, 2, 3}) table.Update(Record(client, 1));
    const int32_t kept[] = {3, 1};
    table.RetainOnly(kept);
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Find(2), nullptr);
    table.Remove(1);
    EXPECT_EQ(table.Count(), 1u);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);

    EXPECT_THROW(table.Update(Record(-1, 1)), ArgumentOutOfRangeError);
    EXPECT_THROW(ClientRecordTable(0), ArgumentOutOfRangeError);
}

} // namespace ClientRecordTableTests
} // namespace Veltor::Common
