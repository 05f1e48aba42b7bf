#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntrySet.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace BoundEntryTests {

constexpr auto Names = WellKnownEntryName::All();
const std::string Digest(64, 'a');

std::string Name(int index) { return std::string(Names[static_cast<size_t>(index)].Name); }

StoredEntry Entry(int index, int64_t size) {
    return StoredEntry(Name(index), static_cast<ItemKind>(Names[static_cast<size_t>(index)].Category), size, Digest);
}

// A memory stream that tells whether it was closed.
class WatchedStream : public MemoryStream {
public:
    WatchedStream(size_t size, bool* closed) : MemoryStream(std::vector<uint8_t>(size), false), closed_(closed) {}
    void Close() override {
        *closed_ = true;
        MemoryStream::Close();
    }

private:
    bool* closed_;
};

// A seekable stream that cannot be read, for the refused kinds of stream.
class WriteOnlyStream : public MemoryStream {
public:
    bool CanRead() const override { return false; }
};

class MemorySource : public SourceItem {
public:
    MemorySource(int64_t size, int* disposals) : size_(size), disposals_(disposals) {}
    int64_t Size() const override { return size_; }
    std::unique_ptr<Stream> OpenRead() override {
        return std::make_unique<MemoryStream>(std::vector<uint8_t>(static_cast<size_t>(size_)), false);
    }
    void Dispose() override { ++*disposals_; }

private:
    int64_t size_;
    int* disposals_;
};

TEST(StoredEntryTest, NameFixesCategorySizeAndDigest) {
    struct Case {
        std::optional<std::string> name;
        ItemKind category;
        int64_t size;
        std::string digest;
        bool accepted;
    };
    std::string upperW3 = Name(2);
    for (char& c : upperW3) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string upperDigest = Digest;
    upperDigest[10] = 'A';
    const Case cases[] = {
        {Name(2), ItemKind::Item1, 0, Digest, true},
        {Name(2), ItemKind::Item0, 0, Digest, false},
        {Name(2), ItemKind::Item4, 0, Digest, false},
        {upperW3, ItemKind::Item1, 0, Digest, false},
        {std::nullopt, ItemKind::Item0, 0, Digest, false},
        {std::string(), ItemKind::Item0, 0, Digest, false},
        {Name(5), ItemKind::Item3, 2'147'483'648, Digest, true},
        {Name(5), ItemKind::Item3, 2'147'483'649, Digest, false},
        {Name(5), ItemKind::Item3, -1, Digest, false},
        {Name(0), ItemKind::Item0, 1, upperDigest, false},
        {Name(0), ItemKind::Item0, 1, Digest.substr(1), false},
        {Name(0), ItemKind::Item0, 1, Digest + "a", false},
    };
    for (const Case& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(StoredEntry(c.name, c.category, c.size, c.digest)) << c.name.value_or("(absent)");
        } else {
            EXPECT_THROW(StoredEntry(c.name, c.category, c.size, c.digest), ArgumentError)
                << c.name.value_or("(absent)") << " " << c.size;
        }
    }
    try {
        StoredEntry(Name(0), ItemKind::Item0, -1, Digest);
        FAIL();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "size");
    }
}

TEST(StoredEntryTest, EqualityHashAndText) {
    const StoredEntry a = Entry(3, 7);
    const StoredEntry b = Entry(3, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<StoredEntry>{}(a), std::hash<StoredEntry>{}(b));
    EXPECT_NE(a, Entry(3, 8));
    EXPECT_EQ(a.ToString(),
              fmt::format("StoredEntry {{ Name = {}, Category = Item2, Size = 7, Digest = {} }}", Name(3), Digest));
    EXPECT_EQ(StoredEntry::CategoryByName().size(), 6u);
}

TEST(BoundEntryTest, StreamMustBeReadableAtItsStartAndOfTheEntrySize) {
    bool closed = false;
    auto atOne = std::make_unique<WatchedStream>(4, &closed);
    atOne->SetPosition(1);
    std::unique_ptr<Stream> stream = std::move(atOne);
    EXPECT_THROW(BoundEntry::Create(Entry(2, 4), std::move(stream)), ArgumentError);
    // A refused stream stays with the caller, open.
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(closed);

    std::unique_ptr<Stream> longer = std::make_unique<WatchedStream>(5, &closed);
    EXPECT_THROW(BoundEntry::Create(Entry(2, 4), std::move(longer)), ArgumentError);
    std::unique_ptr<Stream> unreadable = std::make_unique<WriteOnlyStream>();
    EXPECT_THROW(BoundEntry::Create(Entry(2, 0), std::move(unreadable)), ArgumentError);
    std::unique_ptr<Stream> none;
    EXPECT_THROW(BoundEntry::Create(Entry(2, 0), std::move(none)), ArgumentNullError);
    std::unique_ptr<Stream> fine = std::make_unique<WatchedStream>(4, &closed);
    EXPECT_THROW(BoundEntry::Create(std::nullopt, std::move(fine)), ArgumentNullError);
    EXPECT_NO_THROW(BoundEntry::Create(Entry(2, 4), std::move(fine)));
}

TEST(BoundEntryTest, StreamIsTakenOnceAndADisposeAfterATakeClosesNothing) {
    bool closed = false;
    const auto bound = BoundEntry::Create(Entry(0, 3), std::make_unique<WatchedStream>(3, &closed));
    std::unique_ptr<Stream> taken = bound->TakeStream();
    ASSERT_NE(taken, nullptr);
    EXPECT_THROW(bound->TakeStream(), InvalidOperationError);
    bound->Dispose();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(taken->CanRead());

    bool disposedClosed = false;
    const auto disposed = BoundEntry::Create(Entry(0, 3), std::make_unique<WatchedStream>(3, &disposedClosed));
    disposed->Dispose();
    EXPECT_TRUE(disposedClosed);
    EXPECT_THROW(disposed->TakeStream(), InvalidOperationError);
}

TEST(BoundEntrySetTest, RefusesAbsentRepeatedObjectsAndRepeatedNames) {
    bool closed = false;
    const auto first = BoundEntry::Create(Entry(0, 1), std::make_unique<WatchedStream>(1, &closed));
    const auto sameName = BoundEntry::Create(Entry(0, 1), std::make_unique<WatchedStream>(1, &closed));
    const auto message = [](const std::optional<BoundEntrySet::EntryList>& list) {
        try {
            BoundEntrySet::Create(list);
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), "entries");
            return std::string(error.what());
        }
        ADD_FAILURE() << "accepted";
        return std::string();
    };
    const std::string absentList = message(std::nullopt);
    const std::string absentElement = message(BoundEntrySet::EntryList{first, nullptr});
    const std::string twice = message(BoundEntrySet::EntryList{first, first});
    const std::string nameTwice = message(BoundEntrySet::EntryList{first, sameName});
    const std::unordered_set<std::string> distinct{absentList, absentElement, twice, nameTwice};
    EXPECT_EQ(distinct.size(), 4u);
}

TEST(BoundEntrySetTest, OrdersByCategoryThenNameAndIsHandedOutOnce) {
    bool closed[3] = {};
    const auto w6 = BoundEntry::Create(Entry(5, 1), std::make_unique<WatchedStream>(1, &closed[0]));
    const auto w2 = BoundEntry::Create(Entry(1, 1), std::make_unique<WatchedStream>(1, &closed[1]));
    const auto w1 = BoundEntry::Create(Entry(0, 1), std::make_unique<WatchedStream>(1, &closed[2]));
    const auto set = BoundEntrySet::Create(BoundEntrySet::EntryList{w6, w2, w1});
    std::vector<std::string> names;
    for (const auto& entry : set->Entries()) names.push_back(entry->Entry().Name());
    const std::vector<std::string> expected{std::min(Name(0), Name(1)), std::max(Name(0), Name(1)), Name(5)};
    EXPECT_EQ(names, expected);

    const BoundEntrySet::EntryList taken = set->TakeEntries();
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_TRUE(set->Entries().empty());
    EXPECT_THROW(set->TakeEntries(), InvalidOperationError);
    set->Dispose();
    for (bool c : closed) EXPECT_FALSE(c);

    bool disposedClosed = false;
    const auto held = BoundEntrySet::Create(
        BoundEntrySet::EntryList{BoundEntry::Create(Entry(2, 1), std::make_unique<WatchedStream>(1, &disposedClosed))});
    held->Dispose();
    EXPECT_TRUE(disposedClosed);
    EXPECT_THROW(held->TakeEntries(), InvalidOperationError);
}

TEST(ExpectedContentTest, ChecksItsValuesAndRefusesReadsOnceDisposed) {
    int disposals = 0;
    const auto make = [&](std::optional<std::string> name, int64_t size, std::optional<std::string> digest) {
        return ExpectedContent::Create(name, size, digest, std::make_unique<MemorySource>(4, &disposals));
    };
    std::unique_ptr<SourceItem> none;
    EXPECT_THROW(ExpectedContent::Create("a.dat", 4, Digest, std::move(none)), ArgumentNullError);
    EXPECT_THROW(make(std::nullopt, 4, Digest), ArgumentNullError);
    EXPECT_THROW(make("a/b", 4, Digest), ArgumentError);
    EXPECT_THROW(make("a.dat", 5, Digest), ArgumentOutOfRangeError);
    EXPECT_THROW(make("a.dat", -1, Digest), ArgumentOutOfRangeError);
    EXPECT_THROW(make("a.dat", 4, std::string(64, 'G')), ArgumentError);
    EXPECT_THROW(make("a.dat", 4, std::nullopt), ArgumentError);
    EXPECT_EQ(disposals, 0);

    const auto content = make("a.dat", 4, Digest);
    EXPECT_EQ(content->OpenRead()->Length(), 4);
    EXPECT_EQ(content->OpenReadStream()->Length(), 4);
    content->Dispose();
    content->Dispose();
    EXPECT_EQ(disposals, 1);
    EXPECT_THROW(content->OpenRead(), ObjectDisposedError);
}

} // namespace BoundEntryTests
