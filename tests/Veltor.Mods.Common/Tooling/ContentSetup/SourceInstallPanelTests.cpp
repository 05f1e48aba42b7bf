/*
 * Tests the panel that finds a content source, offers the missing packages and installs the chosen
 * ones. The panel tests describe packages and sources as data-tree text through Define, then call
 * Open, which starts the search on a worker. The worker posts its report to the shared
 * delayed-action queue, and Settle waits for it and runs it on the test's thread; installing goes
 * through the same cycle. Finders and a recording action defined here are picked by type name,
 * while the copy action is the real one and works between temporary directories.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSourceFinder.h"
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "../../UI/TextFieldTestFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Veltor::Common {
namespace SourceInstallPanelTests {

namespace fs = std::filesystem;
using Panel = SourceInstallPanel;

// Finds a source at the first of its search paths that exists.
class FolderSourceFinder final : public Object, public ContentSourceFinder {
public:
    std::optional<std::string> FindSourcePath(const ContentSource& source) override {
        for (const std::string& path : source.SearchPaths)
            if (fs::is_directory(path)) return path;
        return std::nullopt;
    }
    // Places sources of this type under the media heading when no usable source is found.
    int32_t SourceKind() const override { return MediaKind; }
    static const TypeInfo& StaticType() {
        // The static is described once, on first use. The name must equal what
        // ContentSourceFinder::TypeNameOf makes from a source's type, so a source with type Folder
        // ends up here.
        static const TypeInfo& info =
            TypeInfo::Describe<FolderSourceFinder>("FolderSourceFinder").Interface<ContentSourceFinder>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Never finds anything; its kind is its Note's number.
template <int32_t Kind>
class AbsentSourceFinder final : public Object, public ContentSourceFinder {
public:
    std::optional<std::string> FindSourcePath(const ContentSource&) override { return std::nullopt; }
    // Kind 2 is listed under the installation heading, while sources of kind 3 are left out of the
    // list.
    int32_t SourceKind() const override { return Kind; }
    static const TypeInfo& StaticType() {
        // The kind is part of the name: 2 gives Kind2SourceFinder, which a source selects with the
        // type Kind2. The template keyword below is needed because the builder's type depends on
        // Kind.
        static const TypeInfo& info = TypeInfo::Describe<AbsentSourceFinder>(fmt::format("Kind{}SourceFinder", Kind))
                                          .template Interface<ContentSourceFinder>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Guards the list below, which actions fill while they run on a worker and SetUp clears on the
// test's thread.
std::mutex recordedLock;
std::vector<std::string> recorded;

// Notes its value; "Fail" raises, "Escape" records a file outside the content folders.
class RecordAction final : public Object, public SourceInstallAction {
public:
    void Run(const TextNode& action, const std::string&, ContentContext*, std::vector<std::string>& files,
             const MessageCallback& messages) override {
        // An action without a value is recorded as an empty string instead of being skipped.
        const std::string value = action.Value() ? std::string(action.Value().View()) : std::string();
        {
            // The inner block releases the lock before the message callback runs, so the callback
            // is not called with the lock held.
            std::lock_guard guard(recordedLock);
            recorded.push_back(value);
        }
        messages("recording " + value);
        // Raised after the value has been recorded and the message sent, so a failing action still
        // leaves its trace.
        if (value == "Fail") throw InvalidDataError("The source is unreadable.");
        // The prefix with its blank is seven characters long, so the rest is the path. The action
        // does not create the file but only claims it as installed, which tests what clean-up does
        // with a path it must leave alone.
        if (value.starts_with("Escape ")) files.push_back(value.substr(7));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordAction>("RecordAction").Interface<SourceInstallAction>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Each kind of the absent finder is a type of its own and needs its own entry. A source whose type
// leads to a name not registered here makes detection fail, which one of the tests relies on.
void RegisterInstallTypes(TypeRegistry& registry) {
    registry.Add<SourceInstallPanel>();
    registry.Add<FolderSourceFinder>();
    registry.Add<AbsentSourceFinder<2>>();
    registry.Add<AbsentSourceFinder<3>>();
    registry.Add<RecordAction>();
    registry.Add<CopyFilesAction>();
}

// The installation window, built in code with its logic.
class InstallWindow final : public WidgetLoader {
public:
    explicit InstallWindow(LayoutContent& content) : content_(content) {}
    // The id only names the window; the parts are the same for every id. Their ids come from the
    // panel's constants, through which the logic finds them again.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<WidgetNode>();
        window->Id = std::string(id);
        window->Bounds = IntRect(0, 0, 400, 300);
        // The heights matter to the fitting test: the panel is 150 high, the progress part 100,
        // the message part 60 and the list part 200. The panel takes on the height of the part it
        // shows, so changing one of them changes the expected positions.
        auto panel =
            Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*window, Panel::PanelId, {50, 100, 300, 150});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*panel, Panel::TitleId, {0, 0, 300, 10});
        Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, Panel::PrimaryButtonId, {10, 120, 60, 20});
        Veltor::Testing::AddRegularWidgetPart<ClickableControl>(*panel, Panel::SecondaryButtonId, {80, 120, 60, 20});
        auto progress = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*panel, Panel::ProgressContainerId,
                                                                               {0, 10, 300, 100});
        Veltor::Testing::AddRegularWidgetPart<ProgressBarControl>(*progress, Panel::ProgressBarId, {0, 0, 300, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*progress, Panel::ProgressMessageId, {0, 20, 300, 10});
        auto message =
            Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*panel, Panel::MessageContainerId, {0, 10, 300, 60});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*message, Panel::MessageLabelId, {0, 0, 300, 10});
        auto list =
            Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*panel, Panel::ListContainerId, {0, 10, 300, 200});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*list, Panel::ListMessageId, {0, 0, 300, 10});
        // The children added to this area are templates for a heading, a plain label and a
        // checkbox row. They do not count as rows: with no sources at all the test expects the
        // area to be empty.
        auto area = Veltor::Testing::AddRegularWidgetPart<ScrollAreaControl>(*list, Panel::ListId, {0, 20, 300, 180});
        auto header =
            Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*area, Panel::ListHeaderTemplateId, {0, 0, 300, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*header, Panel::HeaderLabelId, {0, 0, 300, 10});
        Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*area, Panel::ListLabelTemplateId, {0, 0, 300, 10});
        auto row = Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*area, Panel::ListCheckboxRowTemplateId,
                                                                          {0, 0, 300, 10});
        Veltor::Testing::AddRegularWidgetPart<ToggleBoxControl>(*row, Panel::CheckboxId, {0, 0, 200, 10});
        Veltor::Testing::AddRegularWidgetPart<ContainerWidget>(*row, Panel::InfoIconId, {210, 0, 10, 10});
        window->LogicNames = {"SourceInstallPanel"};
        // The window is attached and its parts are complete before the logic starts, because the
        // logic works on them from its first call. The content argument is only set for the
        // duration of this function.
        if (parent != nullptr) parent->AddChild(window);
        WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        return window;
    }

private:
    LayoutContent& content_;
};

// Define has to run before Open, since the definition and source table start out as null pointers.
// Opening the window starts the search at once, so files a test depends on must be written before
// that.
class SourceInstallPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        // An empty queue of its own: an entry another test left in the
        // shared one would pass for the worker's report in Settle.
        ReplaceSharedDelayedActionQueue();
        supportDirectory.emplace();
        root.SetLoader(&windows);
        // The recorded values are global and survive from one test to the next, so they are
        // emptied for each one.
        std::lock_guard guard(recordedLock);
        recorded.clear();
    }
    // Windows are closed before the loader, the queue and the support directory go away. Replacing
    // the queue drops reports that were not run, so they cannot be taken for those of a later
    // test.
    void TearDown() override {
        root.Reset();
        root.SetLoader(nullptr);
        ReplaceSharedDelayedActionQueue();
        supportDirectory.reset();
        TextFieldTest::TearDown();
    }

    // Packages and sources from data-tree text; "%disc%" stands for a folder that exists.
    void Define(std::string packages, std::string sources) {
        // Replaces until no placeholder is left; 6 and 9 are the lengths of the two placeholders.
        // The second one stands for the temporary support directory. Neither path may contain its
        // own placeholder, as the loop would then not end.
        auto replace = [this](std::string& text) {
            for (std::size_t at; (at = text.find("%disc%")) != std::string::npos;)
                text.replace(at, 6, disc.Path().string());
            for (std::size_t at; (at = text.find("%support%")) != std::string::npos;)
                text.replace(at, 9, Support().Path().string());
        };
        replace(packages);
        replace(sources);
        // Filled by hand instead of being read from a node, so nothing but the packages is set.
        // The sources reach the panel as a separate argument and no file system is involved.
        auto definition = std::make_shared<ContentDefinition>();
        for (const TextEntry& entry : ParseTextString(packages, SharedText("packages.yaml"), true))
            definition->Packages.Set(std::string(entry.Key().View()),
                                     std::make_shared<const ContentPackageRecord>(entry.Node()));
        // Keys are the names that a package's Sources list refers to.
        auto table = std::make_shared<ContentSourceTable>();
        for (const TextEntry& entry : ParseTextString(sources, SharedText("sources.yaml"), true))
            table->Set(std::string(entry.Key().View()), std::make_shared<const ContentSource>(entry.Node()));
        // The finished objects are stored as const from here on. A test that loops calls this
        // again before each Open to give the new window its own data.
        this->definition = definition;
        this->sources = table;
    }

    Panel& Open() {
        WidgetArgs args;
        // Both pointers are passed as pointers to const, so that the arguments have exactly the
        // types named here.
        args.Set(std::string(Panel::ContentArgument), std::shared_ptr<const ContentDefinition>(definition));
        args.Set(std::string(Panel::SourcesArgument), std::shared_ptr<const ContentSourceTable>(sources));
        root.OpenWindow("INSTALL_FROM_SOURCE", args);
        // The panel is the window's single logic object, so the cast is valid. The reference must
        // not be used after the window has closed.
        return static_cast<Panel&>(*root.TopWindow()->LogicObjects().at(0));
    }

    // Runs the game thread's queue once a worker has posted to it.
    void Settle() {
        // Expects a queue that was empty before the worker started, because the first entry found
        // counts as its report. The limit of a minute is there to stop a hanging worker from
        // blocking the run; usually the wait ends within milliseconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (SharedDelayedActionQueue()->Count() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A failed assertion leaves only this function, not the calling test, so later
        // expectations may then fail as well.
        ASSERT_GT(SharedDelayedActionQueue()->Count(), 0u) << "no worker reported";
        RunDueDelayedActions();
    }

    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        // Needs an open window, and with several open it searches the top one.
        return root.TopWindow()->GetByIdOrFail<T>(id);
    }
    // Reduces the rows to strings that can be compared in order. Checkbox labels are put in
    // brackets, so a package row reads [base] while a heading or source name stays plain.
    std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        for (const auto& row : Part<ScrollAreaControl>(Panel::ListId).Children()) {
            // A row takes one of three shapes: a label itself, a container with a heading label,
            // or a container with a checkbox. They are tried in that order, and a row that fits
            // none is left out.
            auto* label = TypeCast<TextLabelControl>(row.get());
            if (label == nullptr) label = row->GetById<TextLabelControl>(Panel::HeaderLabelId);
            if (label != nullptr)
                texts.push_back(label->TextSource().value_or(""));
            else if (auto* box = row->GetById<ToggleBoxControl>(Panel::CheckboxId))
                texts.push_back("[" + box->LabelTextSource().value_or("") + "]");
        }
        return texts;
    }
    // Matches the ^SupportDir/Content targets used in the install texts.
    std::string Installed(std::string_view name) { return (Support().Path() / "Content" / name).string(); }

    Veltor::Testing::CapturedLog log;
    // Made after the base fixture, which resets the platform paths.
    std::optional<Veltor::Testing::TempSupportDirectory> supportDirectory;
    const Veltor::Testing::TempSupportDirectory& Support() const { return *supportDirectory; }
    // The folder that plays the source medium; it exists from the start, so a search path pointing
    // at it is found.
    Veltor::Testing::TempDirectory disc;
    Veltor::Testing::TestLayoutContent layout{{}, &RegisterInstallTypes};
    // Keeps a reference to the layout, which therefore has to be declared before it.
    InstallWindow windows{layout};
    std::shared_ptr<const ContentDefinition> definition;
    std::shared_ptr<const ContentSourceTable> sources;
};

// The entries are out of order on purpose. The result starts with the first before entry, goes on
// with the selected packages in file order and ends with the first after entry; second ones are
// ignored. The entry for extra is dropped because its selection is false, the one without an id
// because it names no package, and the unrelated one because its key does not begin with package.
TEST(SourceInstallEntriesTest, OnlySelectedPackagesRunBetweenTheFirstAndLastEntries) {
    const std::vector<TextEntry> entries = ParseTextString("package-early:\n"
                                                           "\tPackage: base\n"
                                                           "after: one\n"
                                                           "before: one\n"
                                                           "package-unselected:\n"
                                                           "\tPackage: extra\n"
                                                           "package-without-id:\n"
                                                           "package: plain\n"
                                                           "\tPackage: plain\n"
                                                           "unrelated:\n"
                                                           "\tPackage: base\n"
                                                           "before: two\n"
                                                           "after: two\n",
                                                           SharedText("install.yaml"), true);
    Panel::SelectionTable selected;
    selected.Set("base", true);
    selected.Set("extra", false);
    selected.Set("plain", true);
    std::vector<std::string> run;
    for (const TextEntry* entry : Panel::EntriesToRun(entries, selected))
        run.push_back(
            fmt::format("{} {}", entry->Key().View(), entry->Node().Value() ? entry->Node().Value().View() : ""));
    EXPECT_EQ(run, (std::vector<std::string>{"before one", "package-early ", "package plain", "after one"}));
    // Everything from the @ on is cut off before the suffix is added, and the case of the name is
    // kept. The number lets one list hold the same action more than once under different keys,
    // such as Record and Record@1.
    EXPECT_EQ(SourceInstallAction::TypeNameOf("copy@2"), "copyAction");
    EXPECT_EQ(ContentSourceFinder::TypeNameOf("Folder"), "FolderSourceFinder");
}

TEST_F(SourceInstallPanelTest, NoSourceAtAllListsNothingAtOnce) {
    // The package is missing and required, but neither it nor the table names a source, so there
    // is nothing to search.
    Define("base:\n\tTitle: base\n\tIdentifier: base\n\tTestFiles: %support%/missing\n\tRequired: true\n", "");
    Panel& panel = Open();
    // Still in progress because the worker's report waits in the queue until Settle runs it.
    EXPECT_EQ(panel.Mode(), Panel::Progress);
    EXPECT_FALSE(Part(Panel::PrimaryButtonId).IsDisabledNow());
    Settle();
    EXPECT_EQ(panel.Mode(), Panel::List);
    EXPECT_TRUE(ListTexts().empty());
    // With nothing found, the primary button offers another search instead of continuing.
    EXPECT_EQ(Part(Panel::PrimaryButtonId).LabelTextSource(), Panel::RetryKey);
}

TEST_F(SourceInstallPanelTest, NoUsableSourceGroupsTheSourcesByKind) {
    // The disc source is named twice but may be listed only once, and its search path does not
    // exist. The installed package has no test files and so counts as present, which keeps its
    // source, the third, out of the list. The odd source has kind 3, which has no heading.
    Define("base:\n\tTitle: base\n\tIdentifier: base\n\tTestFiles: %support%/missing\n"
           "\tSources: disc, other, odd, disc\n"
           "installed:\n\tIdentifier: installed\n\tSources: third\n",
           "disc: The disc\n\tType: Folder\n\tSearchPaths: %disc%/nowhere\n"
           "other: Another game\n\tType: Kind2\n"
           "odd: Something odd\n\tType: Kind3\n"
           "third: Never asked\n\tType: Kind2\n");
    Panel& panel = Open();
    Settle();
    EXPECT_EQ(panel.Mode(), Panel::List);
    // Each heading comes before its own sources, with media ahead of installations.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{std::string(Panel::MediaHeadingKey), "The disc",
                                                     std::string(Panel::InstallationHeadingKey), "Another game"}));
}

TEST_F(SourceInstallPanelTest, TheFirstSourceWithMissingPackagesOffersThem) {
    Veltor::Testing::WriteFileText(Support().Path() / "have.dat", "x");
    // The early source is found as well, but its only package is already present through have.dat.
    // The search therefore has to go on to the disc, which serves two missing packages.
    Define("done:\n\tTitle: done\n\tIdentifier: done\n\tTestFiles: %support%/have.dat\n\tSources: early\n"
           "base:\n\tTitle: base\n\tIdentifier: base\n\tTestFiles: %support%/missing\n\tSources: disc\n"
           "\tRequired: true\n"
           "extra:\n\tTitle: extra\n\tIdentifier: extra\n\tTestFiles: %support%/missing\n\tSources: disc\n",
           "early: Early\n\tType: Folder\n\tSearchPaths: %disc%\n"
           "disc: The disc\n\tType: Folder\n\tSearchPaths: %disc%\n"
           "\tInstall:\n\t\tpackage-base:\n\t\t\tPackage: base\n\t\t\tDescription: The main files\n");
    Panel& panel = Open();
    Settle();
    ASSERT_EQ(panel.Mode(), Panel::List);
    EXPECT_EQ(Part<TextLabelControl>(Panel::TitleId).TextSource(), "The disc");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"[base]", "[extra]"}));
    const auto& rows = Part<ScrollAreaControl>(Panel::ListId).Children();
    auto& required = rows[0]->GetByIdOrFail<ToggleBoxControl>(Panel::CheckboxId);
    auto& optional = rows[1]->GetByIdOrFail<ToggleBoxControl>(Panel::CheckboxId);
    // A required package is ticked and locked, so it cannot be left out. An optional one starts
    // unticked and can be switched by the user.
    EXPECT_TRUE(required.CheckedSource());
    EXPECT_TRUE(required.IsDisabledNow());
    EXPECT_FALSE(optional.CheckedSource());
    optional.Activated();
    EXPECT_TRUE(optional.CheckedSource());
    // The hint comes from the description of the install entry for that package. No entry exists
    // for the extra package, so its icon is hidden.
    EXPECT_EQ(rows[0]->GetById(Panel::InfoIconId)->HintValue, "The main files");
    EXPECT_FALSE(rows[1]->GetById(Panel::InfoIconId)->IsVisible());
    EXPECT_EQ(Part(Panel::PrimaryButtonId).LabelTextSource(), Panel::ContinueKey);
    std::size_t found = 0;
    // Each matching line adds one, since true counts as 1. Two are expected: the early source is
    // found and logged before it is passed over.
    for (const std::string& line : log.Lines()) found += line.find("Found source") != std::string::npos;
    EXPECT_EQ(found, 2u);
}

TEST_F(SourceInstallPanelTest, InstallingRunsTheChosenEntriesAndCloses) {
    Veltor::Testing::WriteFileText(disc / "files" / "a.dat", "alpha");
    // The install entries stand in the order after, extra, base, before, so the recorded order can
    // only come from the panel's sorting. In the copy action the value is the folder inside the
    // source, and each child maps a target path to a file in that folder.
    Define("base:\n\tTitle: base\n\tIdentifier: base\n\tTestFiles: %support%/Content/a.dat\n\tSources: disc\n"
           "\tRequired: true\n"
           "extra:\n\tTitle: extra\n\tIdentifier: extra\n\tTestFiles: %support%/missing\n\tSources: disc\n",
           "disc: The disc\n\tType: Folder\n\tSearchPaths: %disc%\n\tInstall:\n"
           "\t\tafter:\n\t\t\tActions:\n\t\t\t\tRecord@2: last\n"
           "\t\tpackage-extra:\n\t\t\tPackage: extra\n\t\t\tActions:\n\t\t\t\tRecord: extra\n"
           "\t\tpackage-base:\n\t\t\tPackage: base\n\t\t\tActions:\n"
           "\t\t\t\tCopyFiles: files\n\t\t\t\t\t^SupportDir/Content/a.dat: a.dat\n"
           "\t\t\t\tRecord@1: base\n"
           "\t\tbefore:\n\t\t\tActions:\n\t\t\t\tRecord: first\n");
    Open();
    Settle();
    // Counted first because the panel closes its own window at the end. The local name hides the
    // fixture's loader of the same name.
    const std::size_t windows = root.WindowCount();
    Part(Panel::PrimaryButtonId).Activated();
    // Once the installation has started there is no primary action, and the secondary button is
    // locked until the worker reports.
    EXPECT_FALSE(Part(Panel::PrimaryButtonId).IsVisible());
    EXPECT_TRUE(Part(Panel::SecondaryButtonId).IsDisabledNow());
    Settle();
    EXPECT_EQ(root.WindowCount(), windows - 1);
    // The optional package was not ticked, so its action leaves no record. The suffixes @1 and @2
    // do not change which action runs.
    EXPECT_EQ(recorded, (std::vector<std::string>{"first", "base", "last"}));
    EXPECT_EQ(Veltor::Testing::ReadFileText(Installed("a.dat")), "alpha");
}

TEST_F(SourceInstallPanelTest, AFailureDeletesTheRecordedFilesAndOffersRetry) {
    // Each file contains its own name; what matters here is only whether its copy exists
    // afterwards.
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) Veltor::Testing::WriteFileText(disc / "files" / name, name);
    Veltor::Testing::TempDirectory elsewhere;
    // Exists before the installation and lies outside the content folders, so clean-up must not
    // delete it even though an action reports it as installed.
    const std::string outside = (elsewhere / "outside.dat").string();
    Veltor::Testing::WriteFileText(outside, "not ours");
    // Two ways to fail after three files have been copied: the action raises, or it records a path
    // outside the content folders. Both must lead to the same clean-up and message.
    for (const std::string& last : std::vector<std::string>{"Fail", "Escape " + outside}) {
        SCOPED_TRACE(last);
        Define("base:\n\tTitle: base\n\tIdentifier: base\n\tTestFiles: %support%/missing\n\tSources: disc\n"
               "\tRequired: true\n",
               "disc: The disc\n\tType: Folder\n\tSearchPaths: %disc%\n\tInstall:\n"
               "\t\tpackage:\n\t\t\tPackage: base\n\t\t\tActions:\n"
               "\t\t\t\tCopyFiles: files\n\t\t\t\t\t^SupportDir/Content/a.dat: a.dat\n"
               "\t\t\t\t\t^SupportDir/Content/b.dat: b.dat\n\t\t\t\t\t^SupportDir/Content/c.dat: c.dat\n"
               "\t\t\t\tRecord: " +
                   last + "\n");
        Panel& panel = Open();
        Settle();
        // Drops the lines logged during detection, so that the later Take returns only what the
        // installation wrote.
        log.Take();
        Part(Panel::PrimaryButtonId).Activated();
        Settle();
        EXPECT_EQ(panel.Mode(), Panel::Message);
        EXPECT_EQ(Part(Panel::PrimaryButtonId).LabelTextSource(), Panel::RetryKey);
        EXPECT_EQ(Part(Panel::SecondaryButtonId).LabelTextSource(), Panel::BackKey);
        EXPECT_FALSE(Part(Panel::SecondaryButtonId).IsDisabledNow());
        std::vector<std::string> removed;
        for (const std::string& line : log.Take())
            if (line.find(Panel::RemovingPrefix) != std::string::npos) removed.push_back(line);
        // More lines than the three copies are allowed, but fewer would make the indexing below
        // read past the end.
        ASSERT_GE(removed.size(), 3u);
        // Removal is expected in the order of copying. For i = 1 the name is 'a' + 1, so the
        // second line must mention b.dat.
        for (int i = 0; i < 3; ++i) {
            const std::string name = Installed(std::string(1, static_cast<char>('a' + i)) + ".dat");
            EXPECT_NE(removed[static_cast<std::size_t>(i)].find(name), std::string::npos);
            EXPECT_FALSE(fs::exists(name));
        }
        EXPECT_TRUE(fs::exists(outside));
        // Retry runs the same installation again.
        Part(Panel::PrimaryButtonId).Activated();
        // The retry goes straight back to progress without showing the package list again, and
        // fails in the same way since the action has not changed.
        EXPECT_EQ(panel.Mode(), Panel::Progress);
        Settle();
        EXPECT_EQ(panel.Mode(), Panel::Message);
        // The next round opens its own window, and Part should find only that one.
        root.CloseWindow();
    }
}

TEST_F(SourceInstallPanelTest, DetectionErrorsShowWithRetry) {
    // In the first case a package names a source key that is not in the table. In the second the
    // type has no registered finder; the package there has no test files and needs nothing, so the
    // error comes from the source's type alone.
    const std::pair<const char*, const char*> cases[] = {
        {"base:\n\tIdentifier: base\n\tTestFiles: %support%/missing\n\tSources: absent\n", ""},
        {"base:\n\tIdentifier: base\n", "disc: The disc\n\tType: Unknown\n"},
    };
    for (const auto& [packages, sourceText] : cases) {
        Define(packages, sourceText);
        Panel& panel = Open();
        Settle();
        EXPECT_EQ(panel.Mode(), Panel::Message) << packages;
        EXPECT_EQ(Part(Panel::PrimaryButtonId).LabelTextSource(), Panel::RetryKey);
        // Retry repeats the detection on a worker, so a second report has to be waited for. The
        // data is unchanged and leads to the same message.
        Part(Panel::PrimaryButtonId).Activated();
        EXPECT_EQ(panel.Mode(), Panel::Progress);
        Settle();
        EXPECT_EQ(panel.Mode(), Panel::Message);
        root.CloseWindow();
    }
}

TEST_F(SourceInstallPanelTest, AReportAfterTheWindowClosedDoesNothing) {
    Define("base:\n\tIdentifier: base\n", "");
    Open();
    // Waits for the report as Settle does, but leaves it in the queue, so that it is still pending
    // when the window closes. The 5000 rounds of 2 ms allow at least ten seconds.
    for (int i = 0; i < 5000 && SharedDelayedActionQueue()->Count() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    root.CloseWindow();
    EXPECT_EQ(root.WindowCount(), 0u);
    // Runs the report of a panel whose window is gone. It must not open a window again.
    RunDueDelayedActions();
    EXPECT_EQ(root.WindowCount(), 0u);
}

TEST_F(SourceInstallPanelTest, FittingMovesTheButtonsByTheHeightDifference) {
    // Without test files the package counts as installed and there are no sources, so the list
    // will be empty. The fit uses the height of the list's container and not the number of rows.
    Define("base:\n\tIdentifier: base\n", "");
    Open();
    // Progress (100) from the panel's 150: buttons up by 50, the panel down by 25.
    EXPECT_EQ(Part<WidgetNode>(Panel::PanelId).Bounds.Y, 125);
    EXPECT_EQ(Part<WidgetNode>(Panel::PanelId).Bounds.Height, 100);
    // The button was placed at 120 and moves by 100 - 150 = -50.
    EXPECT_EQ(Part(Panel::PrimaryButtonId).Bounds.Y, 70);
    // The next fit starts from the current height of 100 and not from the original 150: the panel
    // moves by half of 200 - 100, from 125 to 75.
    Settle();
    // The list (200): up by 50, the buttons down by 100.
    EXPECT_EQ(Part<WidgetNode>(Panel::PanelId).Bounds.Y, 75);
    // Both buttons began at 120 and stood at 70 after the first fit, so 70 + 100 gives 170.
    EXPECT_EQ(Part(Panel::SecondaryButtonId).Bounds.Y, 170);
}

} // namespace SourceInstallPanelTests
} // namespace Veltor::Common
