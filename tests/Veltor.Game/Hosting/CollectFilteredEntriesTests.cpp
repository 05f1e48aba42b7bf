/*
 * Turns a source's entries into pairs of text and number. An entry whose key is one of the
 * source's two keys shows that key's replacement; other entries show their own text.
 */
#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor {
namespace CollectFilteredEntriesTests {

// Serves as a plain key object, and as an entry of the wrong class.
class Marker final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("FilteredEntryMarker");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Keys match by object, and the order comes from the entries: the second key is listed first and
// stays first. An entry with a null key keeps its own empty text.
TEST(CollectFilteredEntriesTest, KeysShowTheirReplacementsInEntryOrder) {
    auto first = std::make_shared<Marker>(), second = std::make_shared<Marker>(), other = std::make_shared<Marker>();
    FilteredEntrySource source;
    source.FirstKey = first;
    source.FirstReplacement = "first shown";
    source.SecondKey = second;
    source.SecondReplacement = "second shown";
    source.Entries = {std::make_shared<NumberedEntry>(second, "b", 2), std::make_shared<NumberedEntry>(other, "c", 3),
                      std::make_shared<NumberedEntry>(first, "a", 1), std::make_shared<NumberedEntry>(nullptr, "", 4)};
    auto entries = Server::CollectFilteredEntries(source);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{
                           {"second shown", 2}, {"c", 3}, {"first shown", 1}, {"", 4}}));
}

TEST(CollectFilteredEntriesTest, AnEntryOfAnotherClassIsAnInvalidCast) {
    FilteredEntrySource source;
    // The valid entry in front doesn't help: one wrong class makes the whole call throw, with no
    // partial list.
    source.Entries = {std::make_shared<NumberedEntry>(nullptr, "a", 1), std::make_shared<Marker>()};
    EXPECT_THROW(Server::CollectFilteredEntries(source), InvalidCastError);
    // A null entry is told apart from a wrong class by its error type.
    source.Entries = {nullptr};
    EXPECT_THROW(Server::CollectFilteredEntries(source), NullReferenceError);
}

} // namespace CollectFilteredEntriesTests
} // namespace Veltor
