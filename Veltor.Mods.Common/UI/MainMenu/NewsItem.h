#pragma once

// One entry of the main menu's news list, as the news cache file holds it.

#include <chrono>
#include <string>

namespace Veltor::Common {

struct NewsItem {
    std::string Title;
    std::string Author;
    std::string Content;
    // Universal time; what tells one item from another when a refreshed list
    // is compared with the cached one.
    std::chrono::sys_seconds Date{};

    friend bool operator==(const NewsItem&, const NewsItem&) = default;
};

} // namespace Veltor::Common
