#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentList.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ContentListTests {

const std::string W1(WellKnownEntryName::All()[0].Name);
std::string DigestOf(char c) { return std::string(64, c); }

std::shared_ptr<const FileEntry> File(int32_t number, const std::string& path, std::optional<int64_t> size) {
    const FileNameClass known = ClassifyFileName(FileNameAfterLastSlash(path));
    return FileEntry::Create(KeyedValue(number, path), *known.CanonicalName, EntryKind::File, known.Kind, size);
}

std::shared_ptr<const FileEntryList> Files(const FileEntryList::Entries& entries) {
    int64_t total = 0;
    bool unsized = false;
    for (const auto& entry : entries) {
        if (entry->Size())
            total += *entry->Size();
        else
            unsized = true;
    }
    return FileEntryList::Create(entries, total, unsized);
}

std::shared_ptr<const ContentEntry> Content(int32_t number, const std::string& path, const std::string& stored,
                                            int64_t size, char digest) {
    return ContentEntry::Create(KeyedValue(number, path), std::string(FileNameAfterLastSlash(path)), stored, size,
                                DigestOf(digest));
}

StorageResult Result(ResultKind kind, std::optional<ItemKind> category, std::optional<std::string> subject,
                     ResultCode code) {
    return StorageResult::Create(kind, category, std::move(subject), code);
}

TEST(ContentEntryTest, DigestsAreLowerCaseHex64) {
    const KeyedValue key(0, "a.dat");
    EXPECT_NO_THROW(ContentEntry::Create(key, std::string("a.dat"), "s/1", 0, DigestOf('a')));
    for (const std::string& bad : {DigestOf('A'), std::string(63, 'a'), std::string(65, 'a')}) {
        try {
            ContentEntry::Create(key, std::string("a.dat"), "s/1", 0, bad);
            ADD_FAILURE() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "digest");
        }
    }
    EXPECT_THROW(ContentEntry::Create(KeyedValue(), std::string("a.dat"), "s/1", 0, DigestOf('a')), ArgumentError);
    EXPECT_THROW(ContentEntry::Create(key, std::string("a.dat"), "/s", 0, DigestOf('a')), ArgumentError);
    EXPECT_THROW(ContentEntry::Create(key, std::string("a.dat"), "s/1", -1, DigestOf('a')), ArgumentOutOfRangeError);
}

TEST(ContentListTest, SharedDigestsAndReservedTwinsAreKeptOnce) {
    auto files = Files({File(1, "a.dat", 4), File(2, "b.dat", 4), File(1, "x/" + W1, 2), File(2, "y/" + W1, 2)});
    ContentList::Outcome outcome = ContentList::FromEntries(
        files, ContentList::Contents{Content(2, "b.dat", "s/b", 4, 'a'), Content(1, "a.dat", "s/a", 4, 'a'),
                                     Content(1, "x/" + W1, "s/w1", 2, 'c'), Content(2, "y/" + W1, "s/w2", 2, 'c')});
    ASSERT_TRUE(outcome.Succeeded()) << outcome.Error().ToString();
    const ContentList& list = *outcome.Value();
    ASSERT_EQ(list.ContentEntries().size(), 2u);
    // The smaller key's entry is the one kept.
    EXPECT_EQ(list.ContentEntries()[0]->Key(), KeyedValue(1, "a.dat"));
    EXPECT_EQ(list.ContentEntries()[1]->Key(), KeyedValue(1, "x/" + W1));
    EXPECT_EQ(list.TotalSize(), 6);

    EXPECT_EQ(ContentList::FromEntries(files, ContentList::Contents{Content(2, "b.dat", "s/b", 4, 'a'),
                                                                    Content(1, "a.dat", "s/a", 4, 'a'),
                                                                    Content(1, "x/" + W1, "s/w1", 2, 'c'),
                                                                    Content(2, "y/" + W1, "s/w2", 2, 'd')})
                  .Error(),
              Result(ResultKind::Duplicate, ItemKind::Item0, W1, ResultCode::DigestMismatch));
}

TEST(ContentListTest, FromEntriesAnswersEachMismatch) {
    constexpr int64_t big = FileEntryList::MaxEntrySize;
    auto files = Files({File(1, "a.dat", 4), File(2, "b.dat", std::nullopt)});
    using Contents = ContentList::Contents;
    struct Case {
        const char* name;
        Contents contents;
        std::optional<StorageResult> failure;
    };
    const Case cases[] = {
        {"unknown key",
         {Content(3, "a.dat", "s/a", 4, 'a')},
         Result(ResultKind::SequenceOrder, std::nullopt, "a.dat", ResultCode::None)},
        {"key twice",
         {Content(1, "a.dat", "s/a", 4, 'a'), Content(1, "a.dat", "s/c", 4, 'a')},
         Result(ResultKind::SequenceOrder, std::nullopt, "a.dat", ResultCode::None)},
        {"path twice",
         {Content(1, "a.dat", "s/a", 4, 'a'), Content(2, "b.dat", "s/a", 4, 'b')},
         Result(ResultKind::Duplicate, ItemKind::Item4, "b.dat", ResultCode::None)},
        {"paths differing in case",
         {Content(1, "a.dat", "s/a", 4, 'a'), Content(2, "b.dat", "s/A", 4, 'b')},
         std::nullopt},
        {"other size",
         {Content(1, "a.dat", "s/a", 5, 'a')},
         Result(ResultKind::SequenceOrder, ItemKind::Item4, "a.dat", ResultCode::SizeMismatch)},
        {"file without content",
         {Content(1, "a.dat", "s/a", 4, 'a')},
         Result(ResultKind::SequenceOrder, std::nullopt, std::nullopt, ResultCode::None)},
        {"unsized takes up to 2 GiB",
         {Content(1, "a.dat", "s/a", 4, 'a'), Content(2, "b.dat", "s/b", big, 'b')},
         std::nullopt},
        {"above 2 GiB",
         {Content(1, "a.dat", "s/a", 4, 'a'), Content(2, "b.dat", "s/b", big + 1, 'b')},
         Result(ResultKind::SequenceLimit, ItemKind::Item4, "b.dat", ResultCode::None)},
    };
    for (const Case& c : cases) {
        ContentList::Outcome outcome = ContentList::FromEntries(files, c.contents);
        ASSERT_EQ(outcome.Succeeded(), !c.failure) << c.name << (outcome.Succeeded() ? "" : outcome.Error().ToString());
        if (c.failure) {
            EXPECT_EQ(outcome.Error(), *c.failure) << c.name << ": " << outcome.Error().ToString();
        }
    }
    // A content named otherwise than its file.
    auto named = Files({File(1, "a/x.dat", 4)});
    const auto renamed = ContentEntry::Create(KeyedValue(1, "a/x.dat"), std::string("y.dat"), "s/x", 4, DigestOf('a'));
    EXPECT_EQ(ContentList::FromEntries(named, Contents{renamed}).Error(),
              Result(ResultKind::SequenceOrder, ItemKind::Item4, "x.dat", ResultCode::None));

    // The kept total past 8 GiB.
    FileEntryList::Entries five;
    Contents contents;
    for (int i = 0; i < 5; ++i) {
        five.push_back(File(i, "a.dat", std::nullopt));
        contents.push_back(Content(i, "a.dat", "s/" + std::to_string(i), big, static_cast<char>('a' + i)));
    }
    EXPECT_EQ(ContentList::FromEntries(Files(five), contents).Error(),
              Result(ResultKind::SequenceLimit, std::nullopt, std::nullopt, ResultCode::None));

    EXPECT_THROW(ContentList::FromEntries(nullptr, Contents{}), ArgumentNullError);
    EXPECT_THROW(ContentList::FromEntries(files, std::nullopt), ArgumentError);
    EXPECT_THROW(ContentList::FromEntries(files, Contents{nullptr}), ArgumentError);
    EXPECT_THROW(ContentList::Create(files, Contents{Content(1, "a.dat", "s/a", 4, 'a')}, 5), ArgumentError);
}

} // namespace ContentListTests
