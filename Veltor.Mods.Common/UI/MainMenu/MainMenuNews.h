#pragma once

// The main menu's news list: a scrolling panel that drops down from the news
// button, filled from the news cache file (NewsFeed) with one row per item.
// Once per process the cache is refreshed in the background; when the new
// list holds an item of a date the cache did not have (or there was no
// cache), the panel opens by itself. Everything that touches widgets runs
// on the game thread; the download runs on a web worker.

#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsItem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WebTaskRunner;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ScrollAreaControl;
class TextLabelControl;

class MainMenuNews {
public:
    // The panel's widget, loaded on its own (it is attached to the button
    // only while it is open).
    static constexpr std::string_view NewsPanelId = "NEWS_PANEL";
    // Children of the panel.
    static constexpr std::string_view RowTemplateId = "NEWS_ITEM_TEMPLATE";
    static constexpr std::string_view StatusLabelId = "NEWS_STATUS";
    // Children of a row.
    static constexpr std::string_view TitleLabelId = "TITLE";
    static constexpr std::string_view BylineLabelId = "AUTHOR_DATETIME";
    static constexpr std::string_view ContentLabelId = "CONTENT";
    // The button inside the menu's news background.
    static constexpr std::string_view NewsButtonId = "NEWS_BUTTON";

    static constexpr std::string_view LoadingKey = "main-menu-news-loading";
    // Argument "message": the error's text.
    static constexpr std::string_view ParseFailedKey = "main-menu-news-parse-failed";
    static constexpr std::string_view RefreshFailedKey = "main-menu-news-refresh-failed";
    // Arguments "author" and "date" (local time, DateFormat).
    static constexpr std::string_view BylineKey = "main-menu-news-byline";
    static constexpr const char* DateFormat = "%Y-%m-%d";
    // A line break written into an item's content as the two characters.
    static constexpr std::string_view ContentBreakMarker = "\\n";
    static constexpr std::string_view ContentBreak = "\n";
    // The refresh's time-outs; the document itself is capped by the fetch.
    static constexpr int32_t ConnectTimeoutMilliseconds = 5000;
    static constexpr int32_t TimeoutMilliseconds = 15000;

    // Where the news comes from.
    struct Source {
        // The news document's address; the fetch adds the engine and the
        // content to its query.
        std::string Address;
        // One file name in the support directory (NewsFeed::CachePath).
        std::string CacheFileName;
        std::string ContentId;
        std::string ContentVersion;
        // Empty: PlatformPaths::DefaultSupportDirectory().
        std::filesystem::path SupportDirectory;
        // Null: shared clients with the time-outs above.
        HttpClientFactory Clients;
        // Null: a runner kept for the process, so that closing the menu
        // never waits for a download.
        std::shared_ptr<WebTaskRunner> Runner;
    };

    explicit MainMenuNews(Source source);
    ~MainMenuNews();
    MainMenuNews(const MainMenuNews&) = delete;
    MainMenuNews& operator=(const MainMenuNews&) = delete;

    // Loads the panel (no arguments), takes its row template out of it,
    // keeps its height as the maximum, finds the status label and shows the
    // loading text. The loader's errors; InvalidOperationError for a
    // missing template or label; the font lookup's error for an unknown
    // font of the label.
    void LoadNewsPanel();
    // The text wrapped to the status label's width in its font.
    void SetNewsStatus(std::string_view text);
    // The cache file's items; none for a missing file, and none with the
    // parse-failure status for a file that does not read.
    std::optional<std::vector<NewsItem>> ParseNews(const std::filesystem::path& path);
    // One row per item, in order, in place of what the panel held; the
    // panel grows up to the maximum height and scrolls beyond it.
    void DisplayNews(std::span<const NewsItem> items);
    // Nothing without a background, when the news is off, or for a cache
    // name that is not one file name. Otherwise shows the cached items and,
    // when the background has a news button, starts the refresh (once per
    // process) and makes the button open the panel.
    void SetupNews(WidgetNode* newsBackground, bool enabled);
    // Shows the panel below the button until it closes; nothing while the
    // button shows a panel already.
    void OpenNewsDropDown(ChoiceButtonControl& button);

    // From opening the panel until it closes: by a press outside it, or
    // when the button takes it away (the button left the tree or hid).
    bool NewsOpen() const;
    const std::shared_ptr<ScrollAreaControl>& NewsPanel() const noexcept { return panel_; }
    const std::shared_ptr<WidgetNode>& RowTemplate() const noexcept { return rowTemplate_; }
    TextLabelControl* StatusLabel() const noexcept { return status_.get(); }
    int32_t MaxHeight() const noexcept { return maxHeight_; }
    // The cache file SetupNews chose; none before, or for a refused name.
    const std::optional<std::filesystem::path>& CacheFile() const noexcept { return cacheFile_; }

private:
    void StartRefresh(ChoiceButtonControl& button, std::optional<std::vector<NewsItem>> before);
    void CompleteRefresh(ChoiceButtonControl& button, const std::optional<std::vector<NewsItem>>& before);

    Source source_;
    std::shared_ptr<ScrollAreaControl> panel_;
    std::shared_ptr<WidgetNode> rowTemplate_;
    std::shared_ptr<TextLabelControl> status_;
    int32_t maxHeight_ = 0;
    bool newsOpen_ = false;
    std::weak_ptr<WidgetNode> openedOn_;
    std::optional<std::filesystem::path> cacheFile_;
    // What the refresh's game-thread steps test first: the menu may be gone.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
