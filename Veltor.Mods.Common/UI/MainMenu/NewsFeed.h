#pragma once

// The data side of the main menu's news list: the cache file in the support
// directory and the items read from it. FetchDocumentToFileTask refreshes the
// file (its answer capped, the file replaced whole).
//
// The file is data-tree text with one top-level entry per item, keyed by its
// date, and three children:
//
//     2026-12-24:
//         Title: Winter update
//         Author: The team
//         Content: New maps and a faster lobby.
//
// A key cannot hold ':', so the key is the date alone ("yyyy-MM-dd", midnight
// universal time); a tree built in code may also key an item by the full
// "yyyy-MM-dd HH:mm:ss".

#include "Veltor.Mods.Common/UI/MainMenu/NewsItem.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextEntry;
}

namespace Veltor::Common {

class NewsFeed {
public:
    // The items of the entries, in order. ContentError for a key that is not
    // a date, a child key given twice or an item without a Title, Author or
    // Content child; a child without a value gives an empty text.
    static std::vector<NewsItem> ReadItems(std::span<const TextEntry> entries);

    // The items of the cache file (comments dropped). Null when the file does
    // not exist, and then `failure` is empty; null with the error's message in
    // `failure` when the file cannot be read or is not a valid news list.
    static std::optional<std::vector<NewsItem>> ParseNews(const std::filesystem::path& path, std::string& failure);

    // The cache file's path: the name in the support directory. Null when the
    // name is not one plain path component (empty, ".", "..", or holding a
    // '/', '\' or NUL), so that a content's name never reaches another folder.
    static std::optional<std::filesystem::path> CachePath(const std::filesystem::path& supportDirectory,
                                                          std::string_view fileName);

    // Whether the refreshed list should open the news by itself: always when
    // nothing was cached before, else when an item's date is not among the
    // dates of the earlier items.
    static bool HasNewItems(const std::optional<std::vector<NewsItem>>& before, std::span<const NewsItem> after);
};

} // namespace Veltor::Common
