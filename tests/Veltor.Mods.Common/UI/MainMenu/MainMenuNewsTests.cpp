/*
 * Opens the main menu news against a local web server and a temporary cache file, then checks the
 * rows, the status text and whether the panel opened. A cached list shows at once; the fetch runs
 * on a worker and posts its completion to the delayed action queue. Nothing of the refresh is
 * visible until Settle has waited for the worker and run that queue. A flag in UiProcessState
 * limits the refresh to one success per process, so tests that open several menus reset it when
 * they want another fetch.
 */
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuNews.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickCatcherControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/WidgetParts.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace MainMenuNewsTests {

// Builds the news panel in code: 200 high, a row template 30 high with the
// title and byline one line each and the content label (100 wide, one line
// of 10) at y 20, and the status label 100 wide.
class NewsPanelLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        EXPECT_EQ(id, MainMenuNews::NewsPanelId);
        ++loads;
        auto panel = std::make_shared<ScrollAreaControl>();
        panel->Id = std::string(id);
        panel->Bounds = IntRect(0, 0, 120, 200);
        // Both spacings are zero so that the expected heights are plain sums of the row heights.
        panel->ItemSpacing = 0;
        panel->TopBottomSpacing = 0;
        auto row = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*panel, MainMenuNews::RowTemplateId,
                                                                          {0, 0, 110, 30});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, MainMenuNews::TitleLabelId, {0, 0, 100, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, MainMenuNews::BylineLabelId, {0, 10, 100, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, MainMenuNews::ContentLabelId, {0, 20, 100, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*panel, MainMenuNews::StatusLabelId, {0, 0, 100, 10});
        // The loader may be called without a parent; the returned pointer then keeps the panel
        // alive.
        if (parent != nullptr) parent->AddChild(panel);
        return panel;
    }
    int loads = 0;
};

// Makes one entry of the news file: the date is the key and the three fields are indented below
// it. Entries can be joined with + to form a whole document.
std::string Item(const char* date, const char* title, const char* content = "Text") {
    return std::string(date) + ":\n\tTitle: " + title + "\n\tAuthor: Ada\n\tContent: " + content + "\n";
}

// Gives an empty string for a widget that is no label or has no text source, so a wrong widget
// fails the comparison instead of crashing.
std::string Text(const WidgetNode& node) {
    const auto* label = TypeCast<TextLabelControl>(&node);
    return label != nullptr && label->TextSource ? label->TextSource().value_or("") : "";
}

class MainMenuNewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new queue drops completions that an earlier test posted but never ran.
        ReplaceSharedDelayedActionQueue();
        UiProcessState::Reset();
        root.Reset();
        root.SetLayoutWindowSize({800, 600});
        root.SetLoader(&loader);
        // Every character is 10 wide, so the 100 wide labels hold ten characters a line. The
        // wrapping checks count on this.
        fonts.Add("Regular").Advance = 10;
        const std::vector<std::string> files = {"news.ftl"};
        Localization::Shared().Initialize("en", files, messages);
        // The handler reads status and document when a request arrives, so a test sets both before
        // it opens the menu.
        server.Server().Get("/news", [this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(document, "text/plain");
        });
        server.Start();
        background = std::make_shared<ContainerWidget>();
        root.Root().AddChild(background);
        button = Veltor::Testing::AddRegularWidgetPart<ChoiceButtonControl>(*background, MainMenuNews::NewsButtonId,
                                                                            {10, 10, 80, 20});
    }
    void TearDown() override {
        // The test's own locals, its menus among them, are already gone here. The runner is
        // released before the widget tree and the process state are reset.
        runner.reset();
        root.Reset();
        UiProcessState::Reset();
    }

    // The panel has to be loaded before SetupNews, which fills it and ties it to the button. The
    // runner is shared with the fixture so that Settle can queue behind the fetch.
    std::unique_ptr<MainMenuNews> Open(const std::string& cacheName = "news.yaml") {
        MainMenuNews::Source source;
        source.Address = server.Address("/news");
        source.CacheFileName = cacheName;
        source.ContentId = "sample";
        source.ContentVersion = "1";
        source.SupportDirectory = folder.Path();
        source.Clients = CurlHttpClient::Factory();
        source.Runner = runner;
        auto news = std::make_unique<MainMenuNews>(std::move(source));
        news->LoadNewsPanel();
        news->SetupNews(background.get(), true);
        return news;
    }
    // Lets the worker finish the fetch, then runs what it posted, as the
    // game thread's next tick does.
    void Settle() {
        // Relies on the runner working through one task at a time: an empty task started now
        // finishes after the fetch queued before it. If the wait runs out after 20 seconds, ASSERT
        // leaves this function and the posted actions are not run.
        ASSERT_TRUE(runner->Start([] {})->Wait(std::chrono::seconds(20)));
        RunDueDelayedActions();
    }
    // Children without a title, such as the status label, are skipped, so the result lists news
    // rows alone.
    std::vector<std::string> Titles(const MainMenuNews& news) {
        std::vector<std::string> titles;
        for (const auto& row : news.NewsPanel()->Children())
            if (WidgetNode* title = row->GetById(MainMenuNews::TitleLabelId)) titles.push_back(Text(*title));
        return titles;
    }
    std::string Status(const MainMenuNews& news) { return Text(*news.StatusLabel()); }
    // The status as one line: wrapping breaks lines at blanks.
    std::string StatusLine(const MainMenuNews& news) {
        std::string text = Status(news);
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    void WriteCache(const std::string& text) { Veltor::Testing::WriteFileText(folder.Path() / "news.yaml", text); }

    // A reference to the one root of the process, which is why both SetUp and TearDown reset it.
    WidgetRoot& root = WidgetRoot::Instance();
    NewsPanelLoader loader;
    UiTesting::FakeFonts fonts;
    Veltor::Testing::MemoryFileSystem messages{{"news.ftl", "main-menu-news-loading = Loading\n"
                                                            "main-menu-news-parse-failed = Bad news: { $message }\n"
                                                            "main-menu-news-refresh-failed = No news: { $message }\n"
                                                            "main-menu-news-byline = By { $author } on { $date }\n"}};
    Veltor::Testing::LoopbackHttpServer server;
    int status = 200;
    std::string document;
    Veltor::Testing::TempDirectory folder;
    std::shared_ptr<WebTaskRunner> runner = std::make_shared<WebTaskRunner>(1);
    std::shared_ptr<ContainerWidget> background;
    std::shared_ptr<ChoiceButtonControl> button;
};

TEST_F(MainMenuNewsTest, LoadingTakesTheTemplateOutAndShowsTheLoadingText) {
    // An empty source is enough here, since loading the panel needs neither an address nor a
    // cache.
    MainMenuNews news({});
    news.LoadNewsPanel();
    EXPECT_EQ(news.MaxHeight(), 200);
    EXPECT_EQ(news.NewsPanel()->GetById(MainMenuNews::RowTemplateId), nullptr);
    // Stops the test before the next line indexes the first child.
    ASSERT_EQ(news.NewsPanel()->Children().size(), 1u);
    EXPECT_EQ(news.NewsPanel()->Children()[0].get(), news.StatusLabel());
    EXPECT_EQ(Status(news), "Loading");
    // "one two three" would need 13 characters, so the line breaks after "two"; "three four" has
    // exactly ten and still fits.
    news.SetNewsStatus("one two three four");
    EXPECT_EQ(Status(news), "one two\nthree four") << "wrapped to the label's 100 pixels";
}

TEST_F(MainMenuNewsTest, TheSameDatesShowTheRefreshedItemsWithoutOpening) {
    WriteCache(Item("2026-03-01", "Old one") + Item("2026-03-02", "Old two"));
    document = Item("2026-03-01", "New one") + Item("2026-03-02", "New two", "first\\nsecond line here");
    auto news = Open();
    // Before Settle the rows come from the cache, even if the worker has already finished, because
    // the completion has not run yet.
    EXPECT_EQ(Titles(*news), (std::vector<std::string>{"Old one", "Old two"}));
    Settle();
    EXPECT_EQ(Titles(*news), (std::vector<std::string>{"New one", "New two"}));
    EXPECT_FALSE(news->NewsOpen());
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_TRUE(UiProcessState::Current().NewsFetched);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/news?content=sample&engine=2&version=1"}));
    // The cache now holds the served document unchanged, ready for the next menu.
    EXPECT_EQ(Veltor::Testing::ReadFileText(folder.Path() / "news.yaml"), document);

    WidgetNode& second = *news->NewsPanel()->Children()[1];
    EXPECT_EQ(Text(*second.GetById(MainMenuNews::BylineLabelId)), "By Ada on 2026-03-02");
    WidgetNode& content = *second.GetById(MainMenuNews::ContentLabelId);
    // "second line" has 11 characters and breaks again, which makes three lines of 10. The label
    // starts at y 20, so the row becomes 20 + 30 = 50 high, and with the first row of 30 the panel
    // is 80.
    EXPECT_EQ(Text(content), "first\nsecond\nline here") << "the marker breaks the line, then the text wraps";
    EXPECT_EQ(content.Bounds.Height, 30);
    EXPECT_EQ(second.Bounds.Height, 50) << "the row grows with its content";
    EXPECT_EQ(second.Bounds.Y, 30);
    EXPECT_EQ(news->NewsPanel()->Bounds.Height, 80);
    EXPECT_EQ(Status(*news), "");

    // Opened by its button; the close clears the flag.
    button->Activated();
    EXPECT_TRUE(news->NewsOpen());
    EXPECT_EQ(button->AttachedPanel(), news->NewsPanel());
    // A click on the catcher behind the open panel is the player's way to close it.
    button->Catcher()->Clicked.Raise(PointerInput{});
    EXPECT_FALSE(news->NewsOpen());
    EXPECT_EQ(button->AttachedPanel(), nullptr);

    // A button that takes its panel away (it hid with the menu) closes the
    // news without the callback.
    button->Activated();
    EXPECT_TRUE(news->NewsOpen());
    // Removing the button from the tree makes it drop its panel. NewsOpen has to notice this by
    // itself, since no close callback runs.
    background->RemoveChild(button.get());
    EXPECT_EQ(button->AttachedPanel(), nullptr);
    EXPECT_FALSE(news->NewsOpen());
}

TEST_F(MainMenuNewsTest, NewDatesOrAFirstRunOpenTheNewsEvenWhenTheListIsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        std::string served;
        bool opens;
    };
    // What opens the news is a date the cache does not have, or having no cache at all. In the
    // last case the dates differ as well, but none of the served ones is new, so the panel stays
    // closed.
    const std::vector<Case> cases = {
        {"first run, empty list", std::nullopt, "", true},
        {"first run with items", std::nullopt, Item("2026-03-01", "One"), true},
        {"a new date", Item("2026-03-01", "One"), Item("2026-03-01", "One") + Item("2026-03-05", "Two"), true},
        {"an item taken away", Item("2026-03-01", "One") + Item("2026-03-05", "Two"), Item("2026-03-05", "Two"), false},
    };
    for (const Case& c : cases) {
        // Without this the first case's success would stop the later cases from fetching. The file
        // is removed below because that refresh has also written a cache.
        UiProcessState::Reset();
        std::filesystem::remove(folder.Path() / "news.yaml");
        if (c.cache) WriteCache(*c.cache);
        document = c.served;
        auto news = Open();
        Settle();
        EXPECT_EQ(news->NewsOpen(), c.opens) << c.name;
        EXPECT_EQ(button->AttachedPanel() == news->NewsPanel(), c.opens) << c.name;
        // The button is shared by the cases, so its panel is taken off before the next menu
        // attaches one.
        button->RemovePanel();
    }
}

TEST_F(MainMenuNewsTest, ALongListIsCappedAtTheLoadedHeight) {
    std::string many;
    // Days are padded to two digits, giving 20 distinct and well-formed dates.
    for (int day = 1; day <= 20; ++day) many += Item(fmt::format("2026-04-{:02}", day).c_str(), "Item");
    WriteCache(many);
    document = many;
    auto news = Open();
    EXPECT_EQ(news->NewsPanel()->Children().size(), 20u);
    // 20 rows of 30 make 600 of content, while the panel keeps the 200 it was loaded with and
    // scrolls the rest. There is no Settle, so this measures the cached list.
    EXPECT_EQ(news->NewsPanel()->ContentHeight, 600);
    EXPECT_EQ(news->NewsPanel()->Bounds.Height, 200);
}

TEST_F(MainMenuNewsTest, AMalformedFileShowsTheParseFailureAndKeepsTheList) {
    // The entry lacks an author, and the message has to name the missing field.
    WriteCache("2026-03-01:\n\tTitle: Only a title\n");
    document = Item("2026-03-01", "One");
    {
        auto news = Open();
        EXPECT_EQ(Titles(*news), std::vector<std::string>{});
        EXPECT_EQ(StatusLine(*news).rfind("Bad news: ", 0), 0u) << Status(*news);
        EXPECT_NE(StatusLine(*news).find("has no 'Author' entry"), std::string::npos) << Status(*news);
        // Waits for the worker but does not run the queue, so the completion is still pending when
        // the menu is destroyed at the end of this block.
        ASSERT_TRUE(runner->Start([] {})->Wait(std::chrono::seconds(20)));
    }
    RunDueDelayedActions(); // the menu is gone: the completion changes nothing
    EXPECT_EQ(button->AttachedPanel(), nullptr);

    // A refreshed file that does not read leaves the cached list.
    UiProcessState::Reset();
    WriteCache(Item("2026-03-01", "Cached"));
    // The bracket is never closed, so the document does not parse at all, unlike the entry with a
    // missing field above.
    document = "not: [a news list";
    auto news = Open();
    Settle();
    EXPECT_EQ(Titles(*news), std::vector<std::string>{"Cached"});
    EXPECT_FALSE(news->NewsOpen());
    EXPECT_EQ(StatusLine(*news).rfind("Bad news: ", 0), 0u) << Status(*news);
}

TEST_F(MainMenuNewsTest, AFailedRefreshShowsItsErrorAndKeepsTheCache) {
    struct Case {
        const char* name;
        int status;
        std::string served;
        const char* error;
        bool cached;
    };
    // The 404 carries a well-formed news list, which shows that the status is judged before the
    // body. The last document is one byte above 1 MiB and fails although its status is 200.
    const std::vector<Case> cases = {
        {"an error answer", 404, Item("2026-03-01", "Never shown"), "answered 404.", false},
        {"an error answer over a cache", 404, Item("2026-03-01", "Never shown"), "answered 404.", true},
        {"a document above the cap", 200, std::string(1024 * 1024 + 1, 'x'), "", true},
    };
    for (const Case& c : cases) {
        UiProcessState::Reset();
        std::filesystem::remove(folder.Path() / "news.yaml");
        const std::string cache = Item("2026-02-01", "Cached");
        if (c.cached) WriteCache(cache);
        status = c.status;
        document = c.served;
        auto news = Open();
        Settle();
        EXPECT_EQ(StatusLine(*news).rfind("No news: ", 0), 0u) << c.name << ": " << Status(*news);
        EXPECT_NE(StatusLine(*news).find(c.error), std::string::npos) << c.name << ": " << Status(*news);
        EXPECT_FALSE(news->NewsOpen()) << c.name;
        // The flag is set by a successful refresh alone.
        EXPECT_FALSE(UiProcessState::Current().NewsFetched) << c.name << ": a later menu tries again";
        if (c.cached) {
            // A failed refresh must not touch the cache: the old file keeps its text, and where
            // there was none, none is created.
            EXPECT_EQ(Veltor::Testing::ReadFileText(folder.Path() / "news.yaml"), cache) << c.name;
            EXPECT_EQ(Titles(*news), std::vector<std::string>{"Cached"}) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder.Path() / "news.yaml")) << c.name;
        }
    }
}

TEST_F(MainMenuNewsTest, OnlyTheFirstMenuOfTheProcessRefreshes) {
    document = Item("2026-03-01", "One");
    auto first = Open();
    Settle();
    first.reset();
    button->RemovePanel();
    // The new date would open the news if it were fetched, so a second refresh could not go
    // unnoticed.
    document = Item("2026-03-01", "One") + Item("2026-03-09", "Two");
    auto second = Open();
    Settle();
    // The count covers both menus: the request is the first menu's.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Titles(*second), std::vector<std::string>{"One"}) << "the cache of the first refresh";
    EXPECT_FALSE(second->NewsOpen());
}

TEST_F(MainMenuNewsTest, ACacheNameOutsideTheSupportFolderOrNewsSwitchedOffMeansNoNews) {
    // These names are not plain file names inside the support folder. Such a menu gets no cache
    // file and starts no fetch, so the status keeps the text it was loaded with.
    for (const char* name : {"../news.yaml", "a/b.yaml", "", ".."}) {
        auto news = Open(name);
        EXPECT_FALSE(news->CacheFile().has_value()) << name;
        Settle();
        EXPECT_EQ(Status(*news), "Loading") << name;
    }
    MainMenuNews off({});
    off.LoadNewsPanel();
    // News that is switched off and a missing background widget are each enough to prevent the
    // fetch.
    off.SetupNews(background.get(), false);
    off.SetupNews(nullptr, true);
    Settle();
    // Covers the loop above as well, since the server keeps its list of requests for the whole
    // test.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace MainMenuNewsTests
} // namespace Veltor::Common
