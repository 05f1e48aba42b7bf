/*
 * Checks that a message's identity rests on sender, text and kind, that equal messages hash alike,
 * and that system kinds are told apart from the rest.
 */
#include "Veltor.Game/Services/NotificationMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unordered_map>

namespace Veltor {
namespace NotificationMessageTests {

using Clock = NotificationMessage::Clock;

// Fixes every argument but the three that count for equality, so two messages built here differ in
// nothing else.
NotificationMessage Message(std::string sender, std::string text, int32_t kind) {
    return NotificationMessage(std::move(sender), std::move(text), kind, -1, std::nullopt, std::nullopt,
                               Clock::time_point());
}

TEST(NotificationMessageTest, EqualBySenderTextAndKindAlone) {
    const NotificationMessage early("Ada", "hello", 3, 2, ArgbColor(0xFF112233u), std::nullopt, Clock::time_point());
    const NotificationMessage late("Ada", "hello", 3, 5, std::nullopt, ArgbColor(0xFF445566u),
                                   Clock::time_point() + std::chrono::hours(1));
    EXPECT_EQ(early, late);
    EXPECT_EQ(early.GetHashCode(), late.GetHashCode());

    EXPECT_NE(early, Message("Ada", "hello", 4));
    EXPECT_NE(early, Message("Bob", "hello", 3));
    EXPECT_NE(early, Message("Ada", "hello!", 3));
    // Moving text between the fields makes another message.
    EXPECT_NE(Message("ab", "c", 0), Message("a", "bc", 0));
}

TEST(NotificationMessageTest, EqualityDoesNotFollowTheHash) {
    // Among enough different messages two share a 32-bit hash code; they
    // must stay different messages.
    auto make = [](int32_t i) { return Message("s", std::to_string(i), i % 7); };
    std::unordered_map<int32_t, int32_t> byHash;
    // With 400000 messages there are about 8e10 pairs, so a well spread 32-bit hash should give
    // roughly 19 collisions, and the loop nearly always ends early.
    for (int32_t i = 0; i < 400000; ++i) {
        const NotificationMessage m = make(i);
        // When the hash is already present, emplace leaves the map alone and returns the earlier
        // entry. Its index is enough to rebuild that message, because make depends on nothing but
        // i.
        auto [it, added] = byHash.emplace(m.GetHashCode(), i);
        if (added) continue;
        const NotificationMessage other = make(it->second);
        EXPECT_EQ(other.GetHashCode(), m.GetHashCode());
        EXPECT_NE(other, m) << other.Text() << " and " << m.Text();
        return;
    }
    GTEST_SKIP() << "no hash collision among the messages tried";
}

TEST(NotificationMessageTest, SystemKinds) {
    for (int32_t kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(Message("s", "t", kind).IsSystemKind(), kind == 0 || kind == 5 || kind == 6) << kind;
}

} // namespace NotificationMessageTests
} // namespace Veltor
