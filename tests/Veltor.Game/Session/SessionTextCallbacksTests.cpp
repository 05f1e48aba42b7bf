/*
 * Checks the small functions that turn session records into text entries and decide which values
 * are written. Each is a static member called on hand-made input, so the tests need no shared
 * setup.
 */
#include "Veltor.Game/Session/SessionTextCallbacks.h"

#include "Veltor.Game/Session/SessionInfo.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SessionTextCallbacksTests {

TEST(SessionTextCallbacksTest, EntriesAreKeyedByIndexOrNumber) {
    TextEntry indexed = SessionTextCallbacks::IndexedNode(-12, TextNode(SharedText("value")));
    EXPECT_EQ(indexed.Key().View(), "-12");
    EXPECT_EQ(indexed.Node().Value().View(), "value");

    SessionClient client;
    client.Index = 3;
    client.Name = "Ann";
    // The number comes from the second argument and not from the client's Index, so the key is
    // Entry@7 although the index is 3. The client's fields become the children of the entry.
    TextEntry numbered = SessionTextCallbacks::NumberedNode(client, 7);
    EXPECT_EQ(numbered.Key().View(), "Entry@7");
    ASSERT_NE(numbered.Node().EntryWithKey("Name"), nullptr);
    EXPECT_EQ(numbered.Node().EntryWithKey("Name")->Node().Value().View(), "Ann");
}

TEST(SessionTextCallbacksTest, TheClientOfASlotGivesItsIndexOrMinusOne) {
    SessionInfo setup;
    // Both clients start with default values, so the second one has no slot.
    setup.Clients.resize(2);
    setup.Clients[0].Index = 4;
    setup.Clients[0].Slot = "Multi0";
    setup.Clients[1].Index = 9;
    EXPECT_EQ(SessionTextCallbacks::ClientIndexOf(setup, "Multi0"), 4);
    // Having no slot is looked up like a slot name and finds client 9. A name that nobody holds
    // gives -1, which IsNonNegative tells apart from a real index such as 0.
    EXPECT_EQ(SessionTextCallbacks::ClientIndexOf(setup, std::nullopt), 9);
    EXPECT_EQ(SessionTextCallbacks::ClientIndexOf(setup, "Multi1"), -1);
    EXPECT_TRUE(SessionTextCallbacks::IsNonNegative(0));
    EXPECT_FALSE(SessionTextCallbacks::IsNonNegative(-1));
}

TEST(SessionTextCallbacksTest, EmptyAndOffValuesAreLeftOutUnlessForced) {
    struct Case {
        const char* Value;
        bool Listed;
    };
    // The off word is matched with its exact case: False is left out, while false and 0 are
    // listed. Forcing lists a value whatever it is.
    for (const Case& c :
         {Case{"", false}, Case{"False", false}, Case{"false", true}, Case{"True", true}, Case{"0", true}}) {
        EXPECT_EQ(SessionTextCallbacks::IsListedValue(TextEntry("Key", SharedText(c.Value), SharedText())), c.Listed)
            << c.Value;
        EXPECT_EQ(SessionTextCallbacks::IsListedValueOrForced(c.Value, false), c.Listed) << c.Value;
        EXPECT_TRUE(SessionTextCallbacks::IsListedValueOrForced(c.Value, true)) << c.Value;
    }
    EXPECT_FALSE(SessionTextCallbacks::IsListedValue(TextEntry("Key", SharedText(), SharedText())));

    SessionClient client;
    client.Name = "Ann";
    // SaveField returns a callable bound to the field name; calling it with a client gives the
    // entry for that field.
    TextEntry saved = SessionTextCallbacks::SaveField("Name")(client);
    EXPECT_EQ(saved.Key().View(), "Name");
    EXPECT_EQ(saved.Node().Value().View(), "Ann");
}

} // namespace SessionTextCallbacksTests
} // namespace Veltor
