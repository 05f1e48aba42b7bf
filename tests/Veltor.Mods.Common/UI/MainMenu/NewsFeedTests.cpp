/*
 * Checks how a news file becomes a list of items, where it may be cached and when the news counts
 * as new. ParseNews answers in two parts, an optional list and a failure text: a list with no text
 * is a good read, no list with no text is a missing file, and no list with a text is a fault.
 * ReadItems does the step from parsed entries to items without a file. HasNewItems then compares
 * the list held before with the one read after.
 */
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsFeed.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsItem.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace NewsFeedTests {

using namespace std::chrono;

// Midnight UTC of the given day. Days convert to seconds without a cast because nothing is lost.
sys_seconds Day(int y, unsigned m, unsigned d) { return sys_days{year{y} / month{m} / day{d}}; }

// The author and content are fixed since the tests using this helper vary just the date and the
// title.
NewsItem Item(sys_seconds date, std::string title = "t") { return NewsItem{std::move(title), "a", "c", date}; }

// One file text with its expected outcome. The name becomes part of the test's name, so it must
// consist of letters, digits or underscores.
struct FileCase {
    const char* name;
    const char* text;
    std::vector<NewsItem> items; // when failure is empty
    const char* failure;         // a part of the message, or empty
};

class NewsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(NewsFileTest, ReadsItemsOrNamesTheFault) {
    const FileCase& c = GetParam();
    Veltor::Testing::TempDirectory dir;
    Veltor::Testing::WriteFileText(dir / "news.yaml", c.text);
    // Starts filled, so a successful read that leaves an old text in place is caught.
    std::string failure = "stale";
    std::optional<std::vector<NewsItem>> items = NewsFeed::ParseNews(dir / "news.yaml", failure);
    if (std::string(c.failure).empty()) {
        EXPECT_EQ(failure, "");
        ASSERT_TRUE(items);
        EXPECT_EQ(*items, c.items);
    } else {
        EXPECT_FALSE(items);
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

// The first case puts the children in a different order per item, and drops both the comment line
// and the "# soon" tail. 2026-02-30 has the form of a date but is no real day, so it fails like
// "yesterday" does, with the key in the message. The badly indented file is reported by its file
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewsFileTest,
    ::testing::Values(
        FileCase{"TwoItemsInOrder",
                 "# latest first\n2026-12-24:\n\tTitle: Winter\n\tAuthor: Team\n\tContent: New maps # soon\n"
                 "2026-11-02:\n\tContent: Fixes\n\tAuthor: Ann\n\tTitle: Patch\n",
                 {NewsItem{"Winter", "Team", "New maps", Day(2026, 12, 24)},
                  NewsItem{"Patch", "Ann", "Fixes", Day(2026, 11, 2)}},
                 ""},
        FileCase{"EmptyFileIsAnEmptyList", "", {}, ""},
        FileCase{"ValuelessChildIsEmptyText",
                 "2026-01-05:\n\tTitle: T\n\tAuthor:\n\tContent: C\n",
                 {NewsItem{"T", "", "C", Day(2026, 1, 5)}},
                 ""},
        FileCase{"KeyNotADate", "yesterday:\n\tTitle: T\n\tAuthor: A\n\tContent: C\n", {}, "'yesterday'"},
        FileCase{"ImpossibleDate", "2026-02-30:\n\tTitle: T\n\tAuthor: A\n\tContent: C\n", {}, "'2026-02-30'"},
        FileCase{"MissingChild", "2026-01-05:\n\tTitle: T\n\tContent: C\n", {}, "'Author'"},
        FileCase{"ChildTwice", "2026-01-05:\n\tTitle: T\n\tTitle: U\n\tAuthor: A\n\tContent: C\n", {}, "Title"},
        FileCase{"BadIndentation", "2026-01-05:\n\t\tTitle: T\n", {}, "news.yaml"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(NewsFeedTest, MissingFileIsNoNewsAndNoFailureButAnUnreadableOneFails) {
    Veltor::Testing::TempDirectory dir;
    std::string failure = "stale";
    EXPECT_FALSE(NewsFeed::ParseNews(dir / "absent.yaml", failure));
    // The stale text is cleared here too, which is what tells a missing file from a fault.
    EXPECT_EQ(failure, "");
    // Something there that cannot be read is a failure, not an empty list.
    std::filesystem::create_directory(dir / "folder.yaml");
    EXPECT_FALSE(NewsFeed::ParseNews(dir / "folder.yaml", failure));
    EXPECT_NE(failure, "");
}

TEST(NewsFeedTest, ItemKeyedByFullDateAndTime) {
    std::vector<TextEntry> children{TextEntry("Title", "T", ""), TextEntry("Author", "A", ""),
                                    TextEntry("Content", "C", "")};
    // The key carries a time as well as a day: 18:30:05 is 66605 seconds after midnight, and they
    // must survive into the item's date.
    std::vector<TextEntry> entries{TextEntry("2026-12-24 18:30:05", SharedText(), children)};
    std::vector<NewsItem> items = NewsFeed::ReadItems(entries);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Date, Day(2026, 12, 24) + hours(18) + minutes(30) + seconds(5));
}

TEST(NewsFeedTest, CachePathTakesOnlyOnePlainName) {
    const std::filesystem::path support = "/support";
    EXPECT_EQ(NewsFeed::CachePath(support, "news.yaml"), support / "news.yaml");
    // The last name needs its explicit length: without it the string would stop at the zero
    // character and be the plain name "a", which is not the case meant here.
    for (std::string bad :
         {std::string(""), std::string("."), std::string(".."), std::string("a/b"), std::string("../news"),
          std::string("/etc/passwd"), std::string("a\\b"), std::string("a\0b", 3)})
        EXPECT_FALSE(NewsFeed::CachePath(support, bad)) << bad;
}

TEST(NewsFeedTest, NewItemsAreThoseWithUnseenDates) {
    const sys_seconds a = Day(2026, 1, 1), b = Day(2026, 2, 1);
    struct Case {
        const char* name;
        std::optional<std::vector<NewsItem>> before;
        std::vector<NewsItem> after;
        bool opens;
    };
    // No list before counts as new even when the list after is empty, while an empty list before
    // needs at least one item after. An edited title, another order or a removed item brings no
    // unseen date, so these do not count.
    const Case cases[] = {
        {"FirstRunEvenWhenEmpty", std::nullopt, {}, true},
        {"FirstRun", std::nullopt, {Item(a)}, true},
        {"SameDatesOtherTexts", std::vector<NewsItem>{Item(a), Item(b)}, {Item(b, "edited"), Item(a)}, false},
        {"ItemRemoved", std::vector<NewsItem>{Item(a), Item(b)}, {Item(a)}, false},
        {"NewDate", std::vector<NewsItem>{Item(a)}, {Item(b), Item(a)}, true},
        {"EmptyCacheBefore", std::vector<NewsItem>{}, {Item(a)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NewsFeed::HasNewItems(c.before, c.after), c.opens) << c.name;
}

} // namespace NewsFeedTests
} // namespace Veltor::Common
