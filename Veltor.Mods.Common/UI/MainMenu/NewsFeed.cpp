/*
 * Reads the cached news list and decides whether a refreshed one holds anything new. ParseNews
 * turns the file into entries and passes them to ReadItems, which builds one item per entry and
 * throws at the first bad one. ParseNews converts such errors into a message, so its callers see a
 * null list instead of an exception. Nothing is kept between calls; HasNewItems compares two lists
 * that the caller holds.
 */
#include "Veltor.Mods.Common/UI/MainMenu/NewsFeed.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <chrono>
#include <exception>
#include <system_error>

namespace Veltor::Common {
namespace NewsFeedDetail {

// Tries the key as a full date and time first, then as a bare date. With "2026-12-24" the first
// attempt fails, the length is 10, and "2026-12-24 00:00:00" is parsed instead.
std::chrono::sys_seconds ItemDate(const TextEntry& entry) {
    std::string_view key = entry.Key().View();
    std::chrono::sys_seconds date;
    if (InvariantText::TryParseDateTime(key, date)) return date;
    // The date alone: the same text with a midnight time.
    if (key.size() == 10 && InvariantText::TryParseDateTime(std::string(key) + " 00:00:00", date)) return date;
    throw ContentError("News item " + entry.ToString() + " is not keyed by a date (yyyy-MM-dd).");
}

// Returns a text of its own, because the dictionary that holds the child lives only for one pass
// of the loop in ReadItems.
std::string ChildText(const OrderedMap<std::string, TextNode>& children, const TextEntry& entry,
                      const std::string& key) {
    const TextNode* child = children.Find(key);
    if (!child) throw ContentError("News item " + entry.ToString() + " has no '" + key + "' entry.");
    return std::string(child->Value().View());
}

} // namespace NewsFeedDetail

std::vector<NewsItem> NewsFeed::ReadItems(std::span<const TextEntry> entries) {
    std::vector<NewsItem> items;
    items.reserve(entries.size());
    for (const TextEntry& entry : entries) {
        NewsItem item;
        item.Date = NewsFeedDetail::ItemDate(entry);
        OrderedMap<std::string, TextNode> children = entry.Node().ToDictionary();
        item.Title = NewsFeedDetail::ChildText(children, entry, "Title");
        item.Author = NewsFeedDetail::ChildText(children, entry, "Author");
        item.Content = NewsFeedDetail::ChildText(children, entry, "Content");
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<NewsItem>> NewsFeed::ParseNews(const std::filesystem::path& path, std::string& failure) {
    failure.clear();
    std::error_code ec;
    // With an error code the check does not throw. A check that itself fails also returns false,
    // so it counts as a missing file and leaves the failure text empty.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        return ReadItems(ParseTextFile(path, true));
    } catch (const FileNotFoundError&) {
        // Gone between the check and the read: as if it had never been there.
        return std::nullopt;
    } catch (const std::exception& e) {
        // Reached for everything except a vanished file, whose handler must stay ahead of this
        // one. One bad item loses the whole list, since ReadItems returns nothing when it throws.
        failure = e.what();
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> NewsFeed::CachePath(const std::filesystem::path& supportDirectory,
                                                         std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return std::nullopt;
    // The length of 3 is needed: without it the text would end at the NUL and that character would
    // not be searched for. "news.yaml" passes, "a/news.yaml" does not.
    if (fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    return supportDirectory / std::filesystem::path(std::string(fileName));
}

// Only dates count, so an item with a changed title but its old date is not new, and neither is a
// removed item. With dates 1 and 2 before, a list of 2 and 3 gives true because of 3; an empty new
// list gives false unless nothing was cached.
bool NewsFeed::HasNewItems(const std::optional<std::vector<NewsItem>>& before, std::span<const NewsItem> after) {
    if (!before) return true;
    for (const NewsItem& item : after) {
        bool known = false;
        for (const NewsItem& old : *before)
            if (old.Date == item.Date) {
                known = true;
                break;
            }
        if (!known) return true;
    }
    return false;
}

} // namespace Veltor::Common
