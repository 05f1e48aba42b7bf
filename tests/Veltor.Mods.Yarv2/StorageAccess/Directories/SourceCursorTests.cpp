/*
 * Checks a cursor that hands out items from a source one at a time. Next asks the source for an
 * item and gives it to the caller, who must Accept it before the next one is handed out; accepting
 * marks it done at the source. Close finishes an item still outstanding and disposes the source.
 * TextSource stands in as the source and writes to a Log that the tests read afterwards.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SourceCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace SourceCursorTests {

// A source of texts that records what the cursor told it.
struct Log {
    std::vector<std::string> done;
    int disposed = 0;
};

class TextSource : public CursorSource {
public:
    // The log is held by reference and must outlive the cursor, which owns this source; the tests
    // therefore declare it first.
    TextSource(std::vector<std::string> items, Log& log) : items_(std::move(items)), log_(log) {}
    // The index starts at -1, so the first call moves to item 0. With two items the answers are
    // true, true, false.
    bool TakeNext() override { return ++index_ < static_cast<int>(items_.size()); }
    void MarkDone(const CursorItem& item) override { log_.done.push_back(std::any_cast<std::string>(item.Payload)); }
    void Dispose() override { ++log_.disposed; }
    std::shared_ptr<CursorItem> MakeItem(const SourceCursor& cursor, int64_t owner, int64_t sequence) override {
        auto item = std::make_shared<CursorItem>(CursorItem{&cursor, owner, sequence, {}});
        if (wrongType) {
            item->Payload = 42;
        } else {
            item->Payload = items_[static_cast<size_t>(index_)];
        }
        return item;
    }
    // An item counts as long as it came from this cursor and carries the latest number, so item 1
    // is stale once item 2 is out.
    bool IsCurrentItem(const CursorItem& item, const SourceCursor& cursor) const override {
        return item.Cursor == &cursor && item.Sequence == cursor.Sequence();
    }
    StorageResult Refusal() const override { return StorageResult::Kind31Code18(); }
    bool wrongType = false;

private:
    std::vector<std::string> items_;
    int index_ = -1;
    Log& log_;
};

SourceCursor MakeCursor(std::vector<std::string> items, Log& log) {
    return SourceCursor(7, std::make_unique<TextSource>(std::move(items), log), typeid(std::string));
}

TEST(SourceCursorTest, HandsOutOneItemAtATime) {
    Log log;
    auto cursor = MakeCursor({"a", "b"}, log);
    const CursorStep first = cursor.Next();
    ASSERT_EQ(first.Status, CursorStep::Item);
    EXPECT_EQ(first.Value->Owner, 7);
    EXPECT_EQ(first.Value->Sequence, 1);
    // The first item is still outstanding. The refusal does not advance the source: the next item
    // handed out is "b" with sequence 2.
    const CursorStep refused = cursor.Next();
    EXPECT_EQ(refused.Status, CursorStep::Refused);
    EXPECT_EQ(refused.Result, StorageResult::Kind31Code18());
    EXPECT_EQ(refused.Value, nullptr);

    cursor.Accept(first.Value.get());
    EXPECT_THROW(cursor.Accept(first.Value.get()), InvalidOperationError);
    const CursorStep second = cursor.Next();
    ASSERT_EQ(second.Status, CursorStep::Item);
    EXPECT_EQ(second.Value->Sequence, 2);
    EXPECT_THROW(cursor.Accept(first.Value.get()), InvalidOperationError);
    cursor.Accept(second.Value.get());
    EXPECT_EQ(cursor.Next().Status, CursorStep::End);
    EXPECT_EQ(log.done, (std::vector<std::string>{"a", "b"}));
}

TEST(SourceCursorTest, CloseFinishesTheOutstandingItemOnce) {
    Log log;
    auto cursor = MakeCursor({"a", "b"}, log);
    const CursorStep first = cursor.Next();
    cursor.Close();
    cursor.Close();
    // Close marks "a" done and the second Close adds nothing. "b" was never handed out, so it does
    // not appear.
    EXPECT_EQ(log.done, std::vector<std::string>{"a"});
    EXPECT_EQ(log.disposed, 1);
    EXPECT_THROW(cursor.Accept(first.Value.get()), InvalidOperationError);
    // After Close the answer is Refused, not End, although "b" was left.
    EXPECT_EQ(cursor.Next().Status, CursorStep::Refused);
}

TEST(SourceCursorTest, AnItemOfAnotherPayloadTypeIsRefused) {
    Log log;
    auto source = std::make_unique<TextSource>(std::vector<std::string>{"a"}, log);
    // Has to be set before the source moves into the cursor. The payload is then an int, while the
    // cursor was told to expect a string.
    source->wrongType = true;
    SourceCursor cursor(1, std::move(source), typeid(std::string));
    EXPECT_THROW(cursor.Next(), InvalidCastError);
    EXPECT_THROW(SourceCursor(1, nullptr, typeid(std::string)), ArgumentNullError);
}

} // namespace SourceCursorTests
