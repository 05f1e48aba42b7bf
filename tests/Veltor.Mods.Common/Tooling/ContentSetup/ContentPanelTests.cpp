/*
 * Exercises the content setup windows: which one opens, what each row shows, and where the back,
 * continue, download and source buttons lead. A test loader builds the two panels from bare
 * widgets, runs their logic, leaves other windows empty and records the id and arguments of each
 * load. The tests read these records, press buttons through Activated and run the delayed actions
 * to let a mod start. Whether a package with test files counts as installed depends on files in a
 * temporary folder, so writing missing.dat in the middle of a test installs it.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPromptPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSetupEntry.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/DownloadPanel.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../../UI/TextFieldTestFixture.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <gtest/gtest.h>

#include <any>

namespace Veltor::Common {
namespace ContentPanelTests {

using Entry = ContentSetupEntry;

// The windows built below name their logic as text, so both classes have to be in the registry
// before such a window is initialized.
void RegisterContentPanels(TypeRegistry& registry) {
    registry.Add<ContentPanel>();
    registry.Add<ContentPromptPanel>();
}

// The content the panels read: the test's files in place of the content's.
class FileContent final : public LayoutContent {
public:
    // Keeps references only, so both arguments must outlive this object.
    FileContent(Veltor::Testing::TestLayoutContent& base, Veltor::Testing::MemoryFileSystem& files)
        : base_(base), files_(files) {}
    const ContentManifest& Manifest() const override { return base_.Manifest(); }
    // The one answer that differs from the base content: sources.yaml and downloads.yaml are read
    // from memory.
    const ReadOnlyFileSystem& FileSystem() const override { return files_; }
    ObjectCreator& Creator() override { return base_.Creator(); }

private:
    Veltor::Testing::TestLayoutContent& base_;
    Veltor::Testing::MemoryFileSystem& files_;
};

// The content panel and the prompt with their logic; any other window is
// an empty one, kept with its arguments.
class ContentWindows final : public WidgetLoader {
public:
    explicit ContentWindows(LayoutContent& content) : content_(content) {}
    // The order matters: the widgets are built first because the logic looks them up by id, then
    // the load is recorded, the window is attached to its parent, and the logic runs last.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<WidgetNode>();
        window->Id = std::string(id);
        window->Bounds = IntRect(0, 0, 400, 300);
        if (id == Entry::ContentPanelWindow) {
            // The layout test relies on these figures: panel at y 100 and 150 high, list at y 10,
            // buttons at y 120. The header starts with height 0, so its later height is exactly
            // what the layout has to make room for.
            auto panel = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*window, ContentPanel::PanelId,
                                                                                {50, 100, 300, 150});
            auto header =
                Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*panel, ContentPanel::HeaderId, {0, 0, 300, 0});
            header->TextSource = []() -> std::optional<std::string> { return "Some content is missing"; };
            auto list = Veltor::Testing::AddRegularWidgetPart<ScrollAreaControl>(*panel, ContentPanel::ListId,
                                                                                 {0, 10, 300, 100});
            // The template row is a child of the list at first. The row test finds exactly three
            // children for three packages, so the panel must not leave the template among them.
            auto row = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*list, ContentPanel::RowTemplateId,
                                                                              {0, 0, 300, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, ContentPanel::TitleId, {0, 0, 100, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, ContentPanel::RequiredId, {100, 0, 20, 10});
            Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*row, ContentPanel::SourcesId, {120, 0, 10, 10});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*row, ContentPanel::DownloadId, {130, 0, 40, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, ContentPanel::InstalledId, {170, 0, 40, 10});
            auto missing = Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*row, ContentPanel::MissingId,
                                                                                   {210, 0, 40, 10});
            // A text of its own, so that a check for the manual install text can only pass if the
            // panel has replaced it.
            missing->TextSource = []() -> std::optional<std::string> { return "template text"; };
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, ContentPanel::SourceButtonId,
                                                                    {0, 120, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, ContentPanel::BackButtonId,
                                                                    {70, 120, 60, 20});
            window->LogicNames = {"ContentPanel"};
        } else if (id == Entry::ContentPromptWindow) {
            auto panel = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*window, ContentPromptPanel::PanelId,
                                                                                {50, 100, 300, 60});
            auto header = Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*panel, ContentPromptPanel::HeaderId,
                                                                                  {0, 0, 300, 0});
            header->TextSource = []() -> std::optional<std::string> { return "Required content is missing"; };
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, ContentPromptPanel::ContentPanelButtonId,
                                                                    {0, 30, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, ContentPromptPanel::QuickDownloadButtonId,
                                                                    {70, 30, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, ContentPromptPanel::ContinueButtonId,
                                                                    {140, 30, 60, 20});
            window->LogicNames = {"ContentPromptPanel"};
        }
        // Recorded before the logic runs, so a window whose logic throws is listed too, and one
        // opened by that logic would come after it.
        opened.emplace_back(id);
        // A copy taken before the content is added below, so the records hold only what the opener
        // passed.
        openedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(window);
        // Lives until the function returns and so covers InitializeLogic. The pointer is stored as
        // a LayoutContent pointer because arguments are read back by their exact type.
        WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        return window;
    }

    // Two parallel lists: the same index in both means the same load. Clear them together, or an
    // index would pair an id with the arguments of another window.
    std::vector<std::string> opened;
    std::vector<WidgetArgs> openedWith;

private:
    LayoutContent& content_;
};

class ContentPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    // The start and quit actions are shared beyond this fixture, so they are saved before being
    // replaced. The replacements capture this fixture and must not outlast it.
    void SetUp() override {
        TextFieldTest::SetUp();
        root.SetLoader(&windows);
        savedStart = Entry::StartMod();
        savedQuit = ContentPromptPanel::QuitAction();
        Entry::StartMod() = [this](const std::string& id) { events.push_back("start " + id); };
        ContentPromptPanel::QuitAction() = [this] { events.push_back("quit"); };
    }
    // The windows go first, while the loader and the content they use still exist. Replacing the
    // queue then drops a start that is still waiting, which could otherwise run in a later test
    // against a fixture that is gone.
    void TearDown() override {
        root.Reset();
        root.SetLoader(nullptr);
        ReplaceSharedDelayedActionQueue();
        Entry::StartMod() = savedStart;
        ContentPromptPanel::QuitAction() = savedQuit;
        TextFieldTest::TearDown();
    }

    // The packages from text; "%missing%" a file that does not exist, "%have%" one that does.
    std::shared_ptr<const ContentDefinition> Define(std::string packages, std::string quick = "") {
        // Only have.dat is created here. A package that tests %missing% stays missing until a test
        // writes missing.dat itself.
        Veltor::Testing::WriteFileText(temp / "have.dat", "x");
        // Each search starts again from the front and ends because the inserted path holds no
        // token. Several packages may use the same token and then share one file.
        for (auto [token, file] : {std::pair{"%missing%", "missing.dat"}, std::pair{"%have%", "have.dat"}})
            for (std::size_t at; (at = packages.find(token)) != std::string::npos;)
                packages.replace(at, std::string_view(token).size(), (temp / file).string());
        auto definition = std::make_shared<ContentDefinition>();
        definition->TargetMod = "example";
        definition->QuickDownload = quick;
        definition->SourceFiles = {"sources.yaml"};
        definition->DownloadFiles = {"downloads.yaml"};
        // The text's order carries through to the panel: the row test declares base, music, done
        // and finds its rows in that order, which is not alphabetical.
        for (const TextEntry& entry : ParseTextString(packages, SharedText("packages.yaml"), true))
            definition->Packages.Set(std::string(entry.Key().View()),
                                     std::make_shared<const ContentPackageRecord>(entry.Node()));
        return definition;
    }
    // Looks in the top window only, so a window opened above the panel must be closed before the
    // panel's parts can be reached again.
    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        return root.TopWindow()->GetByIdOrFail<T>(id);
    }
    // The index counts loads since the records were last cleared, and at throws if there was no
    // such load. The type must be exactly the stored one, shared_ptr to const included, or the
    // cast throws.
    template <class T>
    T Argument(std::size_t window, std::string_view key) {
        return std::any_cast<T>(windows.openedWith.at(window).Get(std::string(key)));
    }

    // Declared in order of need: layout refers to base and files, and windows refers to layout.
    // Members are destroyed in reverse, so nothing is left referring to a destroyed member.
    Veltor::Testing::TempDirectory temp;
    // The keys that a package's Sources and Download entries, and the quick download, have to
    // match. The texts after them are the titles the tests expect to see.
    Veltor::Testing::MemoryFileSystem files{
        {"sources.yaml", "disc: The disc\n\tType: Folder\nother: Another game\n"},
        {"downloads.yaml", "basefiles: Base files\n\tURL: https://127.0.0.1:9/base.zip\n"}};
    Veltor::Testing::TestLayoutContent base{{}, &RegisterContentPanels};
    FileContent layout{base, files};
    ContentWindows windows{layout};
    Entry::ModStarter savedStart;
    ContentPromptPanel::Action savedQuit;
    std::vector<std::string> events;
};

TEST_F(ContentPanelTest, TheEntryOpensThePanelOnlyWhenTheRequiredPackagesAreInstalled) {
    struct Case {
        const char* packages;
        std::string_view window;
    };
    // A missing package that is not required leads to the content panel, whether or not a required
    // one is installed beside it. Only a missing required package leads to the prompt.
    const Case cases[] = {
        {"music:\n\tTestFiles: %missing%\n", Entry::ContentPanelWindow},
        {"base:\n\tTestFiles: %have%\n\tRequired: true\nmusic:\n\tTestFiles: %missing%\n", Entry::ContentPanelWindow},
        {"base:\n\tTestFiles: %missing%\n\tRequired: true\n", Entry::ContentPromptWindow},
    };
    for (const Case& c : cases) {
        // Starts the records afresh so that index 0 is this case's window.
        windows.opened.clear();
        windows.openedWith.clear();
        Entry::Open(Define(c.packages));
        ASSERT_EQ(windows.opened, (std::vector<std::string>{std::string(c.window)})) << c.packages;
        const std::string_view actionKey =
            c.window == Entry::ContentPanelWindow ? Entry::OnBackArgument : Entry::OnContinueArgument;
        // Back and continue are tried alike: both start the target mod, but through the delayed
        // queue, so no event may appear until the queue is run.
        Argument<Entry::Action>(0, actionKey)();
        EXPECT_TRUE(events.empty());
        RunDueDelayedActions();
        EXPECT_EQ(events, (std::vector<std::string>{"start example"}));
        events.clear();
        root.CloseAllWindows();
    }
}

TEST_F(ContentPanelTest, RowsShowEachPackagesState) {
    Entry::Open(Define("base:\n\tTitle: base-title\n\tTestFiles: %missing%\n\tSources: disc, other, disc\n"
                       "\tDownload: basefiles\n"
                       "music:\n\tTitle: music-title\n\tTestFiles: %missing%\n"
                       "done:\n\tTitle: done-title\n\tDownload: basefiles\n"));
    ASSERT_EQ(windows.opened.back(), Entry::ContentPanelWindow);
    // The window names a single logic, so the first logic object is the panel and the cast holds.
    auto& panel = static_cast<ContentPanel&>(*root.TopWindow()->LogicObjects().at(0));
    const auto& rows = Part<ScrollAreaControl>(ContentPanel::ListId).Children();
    ASSERT_EQ(rows.size(), 3u);
    auto shown = [](WidgetNode& row, std::string_view id) { return row.GetById(id)->IsVisible(); };
    WidgetNode& base = *rows[0];
    EXPECT_EQ(base.GetByIdOrFail<TextLabelControl>(ContentPanel::TitleId).TextSource(), "base-title");
    // The package lists "disc, other, disc"; the hint names a repeated source once and keeps the
    // order of first mention.
    EXPECT_EQ(base.GetById(ContentPanel::SourcesId)->HintValue, "The disc\nAnother game");
    EXPECT_TRUE(shown(base, ContentPanel::SourcesId));
    EXPECT_TRUE(shown(base, ContentPanel::DownloadId));
    EXPECT_FALSE(shown(base, ContentPanel::InstalledId));
    EXPECT_FALSE(shown(base, ContentPanel::MissingId));
    EXPECT_FALSE(shown(base, ContentPanel::RequiredId));
    // The missing label is for a package the panel cannot fetch: music has neither sources nor a
    // download. The base row is just as missing but offers both, so its label stays hidden.
    WidgetNode& music = *rows[1];
    EXPECT_FALSE(shown(music, ContentPanel::SourcesId));
    EXPECT_FALSE(shown(music, ContentPanel::DownloadId));
    EXPECT_TRUE(shown(music, ContentPanel::MissingId));
    EXPECT_EQ(music.GetByIdOrFail<TextLabelControl>(ContentPanel::MissingId).TextSource(),
              ContentPanel::ManualInstallKey);
    // Without test files a package counts as installed, and its download button is hidden although
    // it names a download.
    WidgetNode& done = *rows[2];
    EXPECT_TRUE(shown(done, ContentPanel::InstalledId));
    EXPECT_FALSE(shown(done, ContentPanel::DownloadId));
    EXPECT_FALSE(shown(done, ContentPanel::MissingId));

    EXPECT_TRUE(Part(ContentPanel::SourceButtonId).IsVisible());
    // The panel itself was load 0, so the download window is load 1 and the source window further
    // down is load 2.
    base.GetByIdOrFail<ClickableControl>(ContentPanel::DownloadId).Activated();
    EXPECT_EQ(windows.opened.back(), Entry::DownloadWindow);
    EXPECT_EQ(Argument<std::shared_ptr<const ContentDownload>>(1, DownloadPanel::DownloadArgument)->Title,
              "Base files");
    // Brings the panel back to the top, since Part would otherwise search the empty download
    // window.
    root.CloseWindow();
    Part(ContentPanel::SourceButtonId).Activated();
    EXPECT_EQ(windows.opened.back(), Entry::InstallWindow);
    EXPECT_EQ(Argument<std::shared_ptr<const ContentSourceTable>>(2, SourceInstallPanel::SourcesArgument)->Count(), 2u);
    root.CloseWindow();

    // Once the one package with sources is installed the source button goes,
    // though a package without sources is still missing.
    Veltor::Testing::WriteFileText(temp / "missing.dat", "x");
    // base and music both test missing.dat, so the single write installs both, and the row checked
    // last is music. It is fetched from the list again, so the check holds even if Refresh builds
    // new rows.
    panel.Refresh();
    EXPECT_FALSE(Part(ContentPanel::SourceButtonId).IsVisible());
    EXPECT_TRUE(
        Part<ScrollAreaControl>(ContentPanel::ListId).Children()[1]->GetById(ContentPanel::InstalledId)->IsVisible());
}

TEST_F(ContentPanelTest, TheHeaderPushesTheListAndButtonsDown) {
    Entry::Open(Define(""));
    // The header was built with height 0, so h comes from the panel's own layout. If it stayed 0,
    // the checks below would pass without anything having moved, hence the assertion.
    const int32_t h = Part<TextLabelControl>(ContentPanel::HeaderId).Bounds.Height;
    ASSERT_GT(h, 0);
    // The panel grows by the header's height and moves up by half of it, which keeps its middle in
    // place: for h = 20 it is 170 high at y 90, and the middle stays at 175. The division drops
    // the remainder, so h = 15 gives y 93.
    EXPECT_EQ(Part<WidgetNode>(ContentPanel::PanelId).Bounds.Height, 150 + h);
    EXPECT_EQ(Part<WidgetNode>(ContentPanel::PanelId).Bounds.Y, 100 - h / 2);
    // Positions are relative to the panel, so the list and the buttons move down by the full
    // height, not by half.
    EXPECT_EQ(Part<ScrollAreaControl>(ContentPanel::ListId).Bounds.Y, 10 + h);
    EXPECT_EQ(Part(ContentPanel::BackButtonId).Bounds.Y, 120 + h);
    // With no packages there is nothing to install from a source, so the button is hidden.
    EXPECT_FALSE(Part(ContentPanel::SourceButtonId).IsVisible());
    Part(ContentPanel::BackButtonId).Activated();
    // The window is closed at once, while the start still waits in the queue.
    EXPECT_EQ(root.WindowCount(), 0u);
    RunDueDelayedActions();
    EXPECT_EQ(events, (std::vector<std::string>{"start example"}));
}

TEST_F(ContentPanelTest, AMissingDownloadOrSourceKeyFailsTheRow) {
    for (const char* packages : {"base:\n\tTestFiles: %missing%\n\tDownload: nothing\n",
                                 "base:\n\tTestFiles: %missing%\n\tSources: nowhere\n"}) {
        // Opens the window directly, so the arguments that the entry would pass are set by hand.
        // The back action can stay empty because the load throws before it could be pressed.
        WidgetArgs args;
        args.Set(std::string(Entry::ContentArgument), Define(packages));
        args.Set(std::string(Entry::OnBackArgument), Entry::Action());
        EXPECT_THROW(root.OpenWindow(Entry::ContentPanelWindow, args), KeyNotFoundError) << packages;
    }
}

TEST_F(ContentPanelTest, ThePromptContinuesOnceTheRequiredPackagesAreInstalled) {
    Entry::Open(Define("base:\n\tTestFiles: %missing%\n\tRequired: true\n\tSources: disc\n", "basefiles"));
    ASSERT_EQ(windows.opened.back(), Entry::ContentPromptWindow);
    // This reference is used again after the content panel has been opened and closed, which works
    // because the prompt stays open beneath it.
    ClickableControl& proceed = Part(ContentPromptPanel::ContinueButtonId);
    EXPECT_EQ(proceed.LabelTextSource(), ContentPromptPanel::QuitKey);
    EXPECT_TRUE(Part(ContentPromptPanel::QuickDownloadButtonId).IsVisible());
    // Quitting takes effect at once, without the delayed queue that a mod start goes through.
    proceed.Activated();
    EXPECT_EQ(events, (std::vector<std::string>{"quit"}));
    events.clear();

    Part(ContentPromptPanel::ContentPanelButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), Entry::ContentPanelWindow);
    // Installs the required package while the prompt is covered by the content panel.
    Veltor::Testing::WriteFileText(temp / "missing.dat", "x");
    // Opened from the prompt, the panel's back button returns there and does not start the mod;
    // otherwise the events checked below would hold two starts.
    Part(ContentPanel::BackButtonId).Activated();
    ASSERT_EQ(root.TopWindow()->Id, std::string(Entry::ContentPromptWindow));
    // The same button now reads continue: its label follows the state of the packages and is not
    // fixed when the prompt opens.
    EXPECT_EQ(proceed.LabelTextSource(), ContentPromptPanel::ContinueKey);
    // Continuing leaves the prompt open, and the quick download button is pressed on it next.
    proceed.Activated();
    RunDueDelayedActions();
    EXPECT_EQ(events, (std::vector<std::string>{"start example"}));
    events.clear();

    // The quick download's success is the continue action.
    Part(ContentPromptPanel::QuickDownloadButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), Entry::DownloadWindow);
    // Loads so far are the prompt, the content panel and the download window, so last is 2.
    const std::size_t last = windows.openedWith.size() - 1;
    EXPECT_EQ(Argument<std::shared_ptr<const ContentDownload>>(last, DownloadPanel::DownloadArgument)->Address,
              "https://127.0.0.1:9/base.zip");
    // Calls the completion action directly, as a finished download would. The download window here
    // is an empty one, so nothing is fetched.
    Argument<DownloadPanel::CompletionAction>(last, DownloadPanel::OnCompleteArgument)();
    RunDueDelayedActions();
    EXPECT_EQ(events, (std::vector<std::string>{"start example"}));
}

TEST_F(ContentPanelTest, TheQuickDownloadButtonNeedsAKnownIdentifier) {
    Entry::Open(Define("base:\n\tTestFiles: %missing%\n\tRequired: true\n"));
    EXPECT_FALSE(Part(ContentPromptPanel::QuickDownloadButtonId).IsVisible());
    // Without this the first prompt would stay open below the second.
    root.CloseAllWindows();
    Entry::Open(Define("base:\n\tTestFiles: %missing%\n\tRequired: true\n", "unknown"));
    auto& prompt = static_cast<ContentPromptPanel&>(*root.TopWindow()->LogicObjects().at(0));
    // An identifier that downloads.yaml lacks does not stop the prompt from opening; the error
    // comes only when the quick download is asked for.
    EXPECT_THROW(prompt.QuickDownload(), InvalidOperationError);
}

} // namespace ContentPanelTests
} // namespace Veltor::Common
