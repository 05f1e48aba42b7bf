/*
 * Fills a drop-down news panel from a cache file, then brings that file up to date in the
 * background. LoadNewsPanel must run before SetupNews, because parsing and displaying write to the
 * panel, row template and status label it stores. SetupNews shows the cached items and starts the
 * refresh, whose completion reads the same file again and passes through the same ParseNews and
 * DisplayNews steps. Callbacks that may outlive the menu hold a copy of the shared live_ flag and
 * test it before they use the object.
 */
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuNews.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/FetchDocumentToFileTask.h"
#include "Veltor.Game/Web/SharedWebHandler.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/MainMenu/NewsFeed.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

namespace Veltor::Common {
namespace MainMenuNewsDetail {

WebTaskRunner& ProcessNewsRunner() {
    // Built at first use and shared by each menu whose source names no runner.
    static WebTaskRunner runner(1);
    return runner;
}

void ShowText(TextLabelControl& label, std::string text) {
    // The callback owns its copy of the text, so the caller's string may go away while the label
    // keeps asking for it.
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

// Gives an empty text when the time cannot be converted to local time. The buffer is ample: a date
// with a four-digit year takes 10 characters.
std::string LocalDateText(std::chrono::sys_seconds date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::string();
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, MainMenuNews::DateFormat, &local);
    return std::string(text, length);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the marker is
    // not replaced again. The marker must not be empty, or the search would match at each position
    // without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Rethrowing is the only way to reach the message inside an exception_ptr. A null pointer, or an
// exception not derived from std::exception, gives an empty text.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return std::string();
}

} // namespace MainMenuNewsDetail

MainMenuNews::MainMenuNews(Source source) : source_(std::move(source)) {}

// Callbacks still pending share this flag, not the object, so they can read it after the object is
// gone.
MainMenuNews::~MainMenuNews() { *live_ = false; }

void MainMenuNews::LoadNewsPanel() {
    WidgetArgs arguments;
    panel_ = WidgetRoot::Instance().LoadWidget<ScrollAreaControl>(NewsPanelId, nullptr, arguments);
    WidgetNode& rowTemplate = panel_->GetByIdOrFail(RowTemplateId);
    // Ownership is taken before the template leaves its parent, which may hold the only other
    // reference.
    rowTemplate_ = rowTemplate.shared_from_this();
    if (const std::shared_ptr<WidgetNode> parent = rowTemplate.Parent()) parent->RemoveChild(&rowTemplate);
    // Read before DisplayNews first changes the panel's height, as this is the limit for later
    // lists.
    maxHeight_ = panel_->Bounds.Height;
    TextLabelControl& status = panel_->GetByIdOrFail<TextLabelControl>(StatusLabelId);
    // Shares ownership with the widget node while pointing at the label type. The label thus stays
    // valid after DisplayNews removes the panel's children.
    status_ = std::shared_ptr<TextLabelControl>(status.shared_from_this(), &status);
    SetNewsStatus(LocalizeText(LoadingKey));
}

void MainMenuNews::SetNewsStatus(std::string_view text) {
    const LabelFace& font = LabelFonts::Get(status_->FontName);
    MainMenuNewsDetail::ShowText(*status_, WrapTextToWidth(text, status_->Bounds.Width, font));
}

std::optional<std::vector<NewsItem>> MainMenuNews::ParseNews(const std::filesystem::path& path) {
    std::string failure;
    std::optional<std::vector<NewsItem>> items = NewsFeed::ParseNews(path, failure);
    // Without a failure text the status stays as it was, so a missing cache file leaves the
    // loading text in place.
    if (!items && !failure.empty()) SetNewsStatus(LocalizeText(ParseFailedKey, {"message", failure}));
    return items;
}

void MainMenuNews::DisplayNews(std::span<const NewsItem> items) {
    panel_->RemoveChildren();
    SetNewsStatus("");
    // An empty list leaves the panel without rows and at its previous height, since the height is
    // set inside the loop.
    for (const NewsItem& item : items) {
        std::shared_ptr<WidgetNode> row = rowTemplate_->Clone();
        if (auto* title = row->GetById<TextLabelControl>(TitleLabelId))
            MainMenuNewsDetail::ShowText(*title, item.Title);
        if (auto* byline = row->GetById<TextLabelControl>(BylineLabelId)) {
            const std::string date = MainMenuNewsDetail::LocalDateText(item.Date);
            MainMenuNewsDetail::ShowText(*byline, LocalizeText(BylineKey, {"author", item.Author, "date", date}));
        }
        if (auto* content = row->GetById<TextLabelControl>(ContentLabelId)) {
            const LabelFace& font = LabelFonts::Get(content->FontName);
            // The markers become real line breaks before wrapping, so that both the wrapping and
            // the measured height take them into account.
            std::string text =
                WrapTextToWidth(MainMenuNewsDetail::ReplaceAll(item.Content, ContentBreakMarker, ContentBreak),
                                content->Bounds.Width, font);
            const int32_t height = font.Measure(text).Y;
            // The row grows by the difference, so the content's old height must still be in place
            // here. With a row of 60, a content of 20 and a text of 50, the row becomes 90 and the
            // content 50.
            row->Bounds.Height += height - content->Bounds.Height;
            content->Bounds.Height = height;
            MainMenuNewsDetail::ShowText(*content, std::move(text));
        }
        panel_->AddChild(row);
        if (panel_->Layout != nullptr) panel_->Layout->Reflow();
        // With a maximum of 400, a content height of 250 gives a panel of 250, and one of 520
        // gives 400.
        panel_->Bounds.Height = std::min(panel_->ContentHeight, maxHeight_);
    }
}

void MainMenuNews::SetupNews(WidgetNode* newsBackground, bool enabled) {
    if (newsBackground == nullptr || !enabled) return;
    const std::filesystem::path support = source_.SupportDirectory.empty()
                                              ? std::filesystem::path(PlatformPaths::DefaultSupportDirectory())
                                              : source_.SupportDirectory;
    cacheFile_ = NewsFeed::CachePath(support, source_.CacheFileName);
    if (!cacheFile_) return;
    std::optional<std::vector<NewsItem>> cached = ParseNews(*cacheFile_);
    // An empty cached list is not displayed, which keeps the loading text, but it is still passed
    // to the refresh as an existing cache.
    if (cached && !cached->empty()) DisplayNews(*cached);

    auto* button = newsBackground->GetById<ChoiceButtonControl>(NewsButtonId);
    if (button == nullptr) return;
    if (!UiProcessState::Current().NewsFetched) StartRefresh(*button, std::move(cached));
    button->SetClickAction([this, button] { OpenNewsDropDown(*button); });
}

void MainMenuNews::OpenNewsDropDown(ChoiceButtonControl& button) {
    // A second attach would fail; the panel shown stays.
    if (button.AttachedPanel() != nullptr) return;
    newsOpen_ = true;
    openedOn_ = button.shared_from_this();
    button.AttachPanel(panel_, [this, live = live_] {
        if (*live) newsOpen_ = false;
    });
}

bool MainMenuNews::NewsOpen() const {
    if (!newsOpen_) return false;
    // The button takes its panel away without a close callback when it is
    // removed or hidden.
    const std::shared_ptr<WidgetNode> button = openedOn_.lock();
    const auto* choice = TypeCast<ChoiceButtonControl>(button.get());
    return choice != nullptr && choice->AttachedPanel() == panel_;
}

void MainMenuNews::StartRefresh(ChoiceButtonControl& button, std::optional<std::vector<NewsItem>> before) {
    HttpClientFactory clients = source_.Clients;
    if (!clients) clients = SharedWebHandler::Factory(CurlHttpOptions{ConnectTimeoutMilliseconds, TimeoutMilliseconds});
    WebTaskRunner& runner = source_.Runner ? *source_.Runner : MainMenuNewsDetail::ProcessNewsRunner();

    // The earlier items are kept in memory because the cache file already holds the new document
    // when they are compared. The callback's copies share this one list.
    auto earlier = std::make_shared<const std::optional<std::vector<NewsItem>>>(std::move(before));
    const std::weak_ptr<WidgetNode> weakButton = button.shared_from_this();
    CachedDocumentRequest request;
    request.BaseAddress = source_.Address;
    request.ContentId = source_.ContentId;
    request.ContentVersion = source_.ContentVersion;
    request.CacheFile = *cacheFile_;
    request.Refreshed = [this, live = live_, weakButton, earlier] {
        // Set ahead of the tests below, so a finished download counts even if its menu has closed.
        // A failed one leaves it unset, and the next menu tries again.
        UiProcessState::Current().NewsFetched = true;
        const std::shared_ptr<WidgetNode> held = weakButton.lock();
        auto* shown = TypeCast<ChoiceButtonControl>(held.get());
        // The flag comes first, as nothing of this object may be touched once it is false. The
        // locked pointer keeps the button alive through CompleteRefresh.
        if (!*live || shown == nullptr) return;
        CompleteRefresh(*shown, *earlier);
    };
    request.Failed = [this, live = live_](std::exception_ptr error) {
        if (!*live) return;
        SetNewsStatus(LocalizeText(RefreshFailedKey, {"message", MainMenuNewsDetail::ErrorText(error)}));
    };
    FetchDocumentToFileTask::Start(runner, std::move(clients), std::move(request));
}

void MainMenuNews::CompleteRefresh(ChoiceButtonControl& button, const std::optional<std::vector<NewsItem>>& before) {
    const std::optional<std::vector<NewsItem>> items = ParseNews(*cacheFile_);
    // A file that does not parse leaves the rows already displayed untouched.
    if (!items) return;
    // The rows are rebuilt before the panel may open, so it is attached with its new content and
    // height.
    DisplayNews(*items);
    if (NewsFeed::HasNewItems(before, *items)) OpenNewsDropDown(button);
}

} // namespace Veltor::Common
