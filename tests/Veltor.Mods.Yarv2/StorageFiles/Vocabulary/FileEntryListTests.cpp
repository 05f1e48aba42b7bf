#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace FileEntryListTests {

constexpr auto Names = WellKnownEntryName::All();
const std::string W1(Names[0].Name);

std::shared_ptr<const FileEntry> Entry(int32_t number, const std::string& path, std::optional<int64_t> size = 1) {
    const KeyedValue key(number, path);
    const FileNameClass known = ClassifyFileName(FileNameAfterLastSlash(path));
    return FileEntry::Create(key, *known.CanonicalName, EntryKind::File, known.Kind, size);
}

std::shared_ptr<const EntryFileRecord> Scanned(int32_t number, const std::string& path, std::optional<int64_t> size = 1,
                                               EntryKind kind = EntryKind::File, bool rejected = false) {
    return EntryFileRecord::Create(KeyedValue(number, path), std::string(FileNameAfterLastSlash(path)), kind, size,
                                   rejected);
}

StorageResult Result(ResultKind kind, std::optional<ItemKind> category, std::optional<std::string> subject,
                     ResultCode code) {
    return StorageResult::Create(kind, category, std::move(subject), code);
}

TEST(FileNamesTest, VocabularyAnswersInItsOwnSpelling) {
    struct Case {
        std::string name;
        bool known;
        std::optional<std::string> canonical;
        ItemKind category;
    };
    std::string upperW1 = W1;
    for (char& c : upperW1) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {W1, true, W1, ItemKind::Item0},
        {upperW1, true, W1, ItemKind::Item0},
        {std::string(Names[5].Name), true, std::string(Names[5].Name), ItemKind::Item3},
        {"Level.MAP", true, std::string("Level.MAP"), ItemKind::Item4},
        {"a.b.dat", true, std::string("a.b.dat"), ItemKind::Item4},
        {"readme", false, std::nullopt, ItemKind::Item0},
        {"a.dat.txt", false, std::nullopt, ItemKind::Item0},
        {".dat", true, std::string(".dat"), ItemKind::Item4},
    };
    for (const Case& c : cases) {
        const FileNameClass known = ClassifyFileName(c.name);
        EXPECT_EQ(known.Known, c.known) << c.name;
        EXPECT_EQ(known.CanonicalName, c.canonical) << c.name;
        EXPECT_EQ(known.Kind, c.category) << c.name;
    }
    EXPECT_EQ(ExtensionOf("a.b.C"), ".C");
    EXPECT_EQ(ExtensionOf("abc"), "");

    // The record holds the table's spelling only.
    EXPECT_THROW(FileEntry::Create(KeyedValue(0, "x/" + upperW1), upperW1, EntryKind::File, ItemKind::Item0, 1),
                 ArgumentError);
    EXPECT_EQ(FileEntry::Create(KeyedValue(0, "x/" + upperW1), W1, EntryKind::File, ItemKind::Item0, 1)->Name(), W1);
    EXPECT_THROW(FileEntry::Create(KeyedValue(0, "x/" + W1), W1, EntryKind::File, ItemKind::Item1, 1), ArgumentError);
    EXPECT_THROW(FileEntry::Create(KeyedValue(), W1, EntryKind::File, ItemKind::Item0, 1), ArgumentError);
    EXPECT_THROW(FileEntry::Create(KeyedValue(0, W1), W1, EntryKind::File, ItemKind::Item0, -1),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(FileEntry::Create(KeyedValue(0, W1), W1, static_cast<EntryKind>(9), ItemKind::Item0, 1),
                 ArgumentOutOfRangeError);
}

TEST(FileEntryListTest, ListsAreSortedBoundedAndSummed) {
    auto list = FileEntryList::Create(
        FileEntryList::Entries{Entry(2, "a.dat"), Entry(1, "b/z.dat", std::nullopt), Entry(1, "b/a.dat", 5)}, 6, true);
    ASSERT_EQ(list->EntryList().size(), 3u);
    EXPECT_EQ(list->EntryList()[0]->Key(), KeyedValue(1, "b/a.dat"));
    EXPECT_EQ(list->EntryList()[2]->Key(), KeyedValue(2, "a.dat"));

    FileEntryList::Entries many;
    for (int i = 0; i < 4097; ++i) many.push_back(Entry(0, fmt::format("f{}.dat", i)));
    EXPECT_THROW(FileEntryList::Create(many, 4097, false), ArgumentError);
    many.pop_back();
    EXPECT_NO_THROW(FileEntryList::Create(many, 4096, false));

    constexpr int64_t big = FileEntryList::MaxEntrySize;
    EXPECT_NO_THROW(FileEntryList::Create(FileEntryList::Entries{Entry(0, "a.dat", big)}, big, false));
    EXPECT_THROW(FileEntryList::Create(FileEntryList::Entries{Entry(0, "a.dat", big + 1)}, big + 1, false),
                 ArgumentError);
    FileEntryList::Entries four;
    for (int i = 0; i < 4; ++i) four.push_back(Entry(i, "a.dat", big));
    EXPECT_NO_THROW(FileEntryList::Create(four, 4 * big, false));
    four.push_back(Entry(9, "a.dat", 1));
    EXPECT_THROW(FileEntryList::Create(four, 4 * big + 1, false), ArgumentError);

    const std::optional<FileEntryList::Entries> refused[] = {
        std::nullopt,
        FileEntryList::Entries{},
        FileEntryList::Entries{Entry(0, "a.dat"), nullptr},
        FileEntryList::Entries{Entry(0, "a.dat", 1), Entry(0, "a.dat", 2)},
    };
    for (const auto& entries : refused) EXPECT_THROW(FileEntryList::Create(entries, 1, false), ArgumentError);
    EXPECT_THROW(FileEntryList::Create(FileEntryList::Entries{Entry(0, "a.dat")}, 2, false), ArgumentError);
    EXPECT_THROW(FileEntryList::Create(FileEntryList::Entries{Entry(0, "a.dat")}, 1, true), ArgumentError);
    EXPECT_THROW(FileEntryList::Create(FileEntryList::Entries{Entry(0, "a.dat")}, -1, false), ArgumentOutOfRangeError);
}

TEST(FileEntryListTest, FromScanAnswersEachFinding) {
    constexpr int64_t big = FileEntryList::MaxEntrySize;
    using Scan = FileEntryList::Scan;
    struct Case {
        const char* name;
        Scan scan;
        std::optional<StorageResult> failure;
    };
    const Case cases[] = {
        {"directories only",
         {Scanned(0, "sub", std::nullopt, EntryKind::Directory)},
         Result(ResultKind::NoEntries, std::nullopt, std::nullopt, ResultCode::None)},
        {"empty", {}, Result(ResultKind::NoEntries, std::nullopt, std::nullopt, ResultCode::None)},
        {"unknown file",
         {Scanned(0, "readme.txt")},
         Result(ResultKind::UnknownName, std::nullopt, "readme.txt", ResultCode::None)},
        {"unfinished file",
         {Scanned(0, "level.MARK")},
         Result(ResultKind::UnfinishedName, std::nullopt, "level.MARK", ResultCode::None)},
        {"rejected",
         {Scanned(0, "a.dat", 1, EntryKind::File, true)},
         Result(ResultKind::Rejected, std::nullopt, "a.dat", ResultCode::RejectedEntry)},
        {"too large",
         {Scanned(0, "a.dat", big + 1)},
         Result(ResultKind::SequenceLimit, ItemKind::Item4, "a.dat", ResultCode::None)},
        {"total too large",
         {Scanned(0, "a.dat", big), Scanned(1, "a.dat", big), Scanned(2, "a.dat", big), Scanned(3, "a.dat", big),
          Scanned(4, "b.dat", 1)},
         Result(ResultKind::SequenceLimit, ItemKind::Item4, "b.dat", ResultCode::None)},
        // The smallest key fails first, not the first in scan order.
        {"smallest key first",
         {Scanned(5, "zz.txt"), Scanned(1, "b/yy.txt"), Scanned(1, "a/xx.txt")},
         Result(ResultKind::UnknownName, std::nullopt, "xx.txt", ResultCode::None)},
        // Except a key scanned twice with other data: found in scan order.
        {"key twice",
         {Scanned(5, "zz.txt"), Scanned(1, "a.dat", 1), Scanned(1, "a.dat", 2)},
         Result(ResultKind::Duplicate, std::nullopt, "a.dat", ResultCode::None)},
        {"key twice alike", {Scanned(1, "a.dat", 1), Scanned(1, "a.dat", 1)}, std::nullopt},
    };
    for (const Case& c : cases) {
        FileEntryList::Outcome outcome = FileEntryList::FromScan(c.scan);
        ASSERT_EQ(outcome.Succeeded(), !c.failure) << c.name;
        if (c.failure) {
            EXPECT_EQ(outcome.Error(), *c.failure) << c.name << ": " << outcome.Error().ToString();
        }
    }

    std::string upperW1 = W1;
    for (char& ch : upperW1) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    FileEntryList::Outcome accepted =
        FileEntryList::FromScan(Scan{Scanned(0, "sub", std::nullopt, EntryKind::Directory), Scanned(0, upperW1, 3),
                                     Scanned(0, "m/a.MAP", std::nullopt), Scanned(0, upperW1, 3)});
    ASSERT_TRUE(accepted.Succeeded());
    const FileEntryList& list = *accepted.Value();
    ASSERT_EQ(list.EntryList().size(), 2u);
    EXPECT_EQ(list.EntryList()[0]->Name(), W1);
    EXPECT_EQ(list.EntryList()[1]->Category(), ItemKind::Item4);
    EXPECT_EQ(list.TotalSize(), 3);
    EXPECT_TRUE(list.HasUnsized());

    Scan full;
    for (int i = 0; i < 4097; ++i) full.push_back(Scanned(0, fmt::format("f{:04}.dat", i)));
    EXPECT_EQ(FileEntryList::FromScan(full).Error(),
              Result(ResultKind::SequenceLimit, ItemKind::Item4, "f4096.dat", ResultCode::None));
    full.pop_back();
    EXPECT_TRUE(FileEntryList::FromScan(full).Succeeded());

    EXPECT_THROW(FileEntryList::FromScan(std::nullopt), ArgumentError);
    EXPECT_THROW(FileEntryList::FromScan(Scan{nullptr}), ArgumentError);
}

} // namespace FileEntryListTests
