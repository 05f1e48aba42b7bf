/*
 * Runs the saved-game browser window without a display and checks what its buttons and rows do. A
 * test writes save files to a temporary folder, calls Open to build the window from the Layouts
 * text and attach a panel, then presses controls through Activated. Results are read back from the
 * disk, the panel's file list, the recorded commands and started games, the notification log and
 * the window on top. Files go in before Open because the panel works from the list it made then,
 * and some tests change the disk afterwards to provoke failures.
 */
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/OneFrameSave.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SavedGameBrowserPanelTests {

namespace fs = std::filesystem;
using Panel = SavedGameBrowserPanel;

// The window's parts under layout names of their own.
const TypeInfo& BrowserLabelType() {
    // A function-local static builds the description on the first call, and later calls return the
    // same object. The functions below for buttons, fields and rows work the same way.
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("BrowserLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
// With the label's fields: the rows' names need a known font.
class BrowserHintLabel final : public HintLabelControl {
public:
    // The base is HintLabelControl and not WidgetNode as in the other descriptions, which is what
    // lets the layout set FontName on the row's TITLE.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BrowserHintLabel>("BrowserHintLabelWidget").Base<HintLabelControl>().Creatable();
        return info;
    }
    // Type and Clone both name the derived class, so a copy reports the same type as the label it
    // was copied from.
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
};
const TypeInfo& BrowserHintLabelType() { return BrowserHintLabel::StaticType(); }
const TypeInfo& BrowserButtonType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClickableControl>("BrowserButtonWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& BrowserFieldType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextInputControl>("BrowserFieldWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& BrowserRowType() {
    static const TypeInfo& info = TypeInfo::Describe<ListRowControl>("BrowserRowWidget").Base<WidgetNode>().Creatable();
    return info;
}
// Handed to the layouts member of the fixture as a function pointer. The layout text uses these
// type names without their Widget ending, so BrowserRow@GAME_TEMPLATE needs BrowserRowWidget in
// this list; Container is not added here.
void RegisterBrowserTypes(TypeRegistry& registry) {
    for (const TypeInfo* type :
         {&BrowserLabelType(), &BrowserHintLabelType(), &BrowserButtonType(), &BrowserFieldType(), &BrowserRowType()})
        registry.Add(*type);
}

// Holds the browser window and the two prompts that open above it. The identifiers after the @
// have to match the constants of the panel and of StandardDialogIds, or a lookup by id fails.
// Parts with Visible: false belong to one mode, so a test that finds one shown knows the panel
// switched it on. The heights 200 and 30 are the source of the 170 expected in the save mode test.
constexpr const char* Layouts = "Container@SAVED_GAMES:\n"
                                "    Children:\n"
                                "        BrowserButton@BACK_BUTTON:\n"
                                "        Container@SAVE_TITLE:\n"
                                "            Visible: false\n"
                                "        Container@LOAD_TITLE:\n"
                                "            Visible: false\n"
                                "        Container@GAME_LIST:\n"
                                "            Height: 200\n"
                                "            Children:\n"
                                "                BrowserRow@GAME_TEMPLATE:\n"
                                "                    Children:\n"
                                "                        BrowserHintLabel@TITLE:\n"
                                "                            Width: 200\n"
                                "                            FontName: Regular\n"
                                "                        BrowserLabel@DATE:\n"
                                "                BrowserRow@NEW_TEMPLATE:\n"
                                "        Container@GAME_NAME_CONTAINER:\n"
                                "            Height: 30\n"
                                "            Visible: false\n"
                                "            Children:\n"
                                "                BrowserField@GAME_NAME:\n"
                                "        BrowserButton@SAVE_BUTTON:\n"
                                "            Visible: false\n"
                                "        BrowserButton@LOAD_BUTTON:\n"
                                "            Visible: false\n"
                                "        BrowserButton@RENAME_BUTTON:\n"
                                "        BrowserButton@DELETE_BUTTON:\n"
                                "        BrowserButton@DELETE_ALL_BUTTON:\n"
                                "Container@TWOBUTTON_PROMPT:\n"
                                "    Children:\n"
                                "        BrowserLabel@PROMPT_TITLE:\n"
                                "        BrowserLabel@PROMPT_TEXT:\n"
                                "        BrowserButton@CONFIRM_BUTTON:\n"
                                "        BrowserButton@CANCEL_BUTTON:\n"
                                "Container@TEXT_INPUT_PROMPT:\n"
                                "    Children:\n"
                                "        BrowserLabel@PROMPT_TITLE:\n"
                                "        BrowserLabel@PROMPT_TEXT:\n"
                                "        BrowserField@INPUT_TEXT:\n"
                                "        BrowserButton@ACCEPT_BUTTON:\n"
                                "        BrowserButton@CANCEL_BUTTON:\n";

// Keeps issued commands in order and carries none of them out, so a test of saving sees the
// command but no save file appears on disk. The other overrides give fixed answers: not a replay,
// zero for the numbers and no lobby option.
class RecordedCommands final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }

    std::vector<CommandRecord> Issued;
};

// One call of the source's StartGame, with the commands in the order the panel passed them.
struct StartedGame {
    std::string MapId;
    std::vector<CommandRecord> Commands;
};

// Owns all that the panel is given by pointer or callback: the world, the folder and the counters.
// The panel must therefore be gone before the fixture's members are, which TearDown sees to.
class SavedGameBrowserTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        // Opening a window by name needs this loader. It points at a member of the fixture, so
        // TearDown has to take it back.
        root.SetLoader(&registry);
        // The log is reached through static calls and outlasts a single test; without the reset
        // LastNotice could return a message from an earlier one.
        NotificationLog::Reset();
        // The recorder goes in before Start, while the title below is set afterwards on the map of
        // the started world.
        rules.commands = &commands;
        rules.Start();
        // Save mode builds its proposed names from this title, hence "Dune" and "Dune (2)" in the
        // tests.
        rules.World().Map()->Title = "Dune";
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The fixture and the root both hold the window, and the window owns the panel whose
        // callbacks capture this fixture. Both references are dropped while the members those
        // callbacks use still exist.
        window.reset();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // A saved game of the map, of this content unless another key is
    // named, written a number of minutes after a fixed time.
    fs::path WriteSave(const std::string& name, int minutes, std::string mapId = "map-1",
                       std::optional<std::string> keyId = std::nullopt) {
        // The name comes without an extension: "old" becomes old.sav in the folder.
        const fs::path path = folder / (name + std::string(Panel::FileExtension));
        Veltor::Testing::WriteOneFrameSave(path, mapId, keyId);
        // The time is set last, because writing the file would move it to the present.
        Touch(path, minutes);
        return path;
    }
    fs::path WriteBytes(const std::string& fileName, const std::string& bytes, int minutes) {
        const fs::path path = folder / fileName;
        // The temporary stream closes at the end of this statement, so no later flush can change
        // the time that Touch sets.
        std::ofstream(path, std::ios::binary) << bytes;
        Touch(path, minutes);
        return path;
    }
    // Gives files a set order of age, which files written within moments of each other could not
    // be relied on to have. The epoch of the file clock depends on the platform, so only the
    // difference counts: minute 5 is newer than minute 1.
    static void Touch(const fs::path& path, int minutes) {
        fs::last_write_time(path,
                            fs::file_time_type(std::chrono::hours(24 * 365 * 50) + std::chrono::minutes(minutes)));
    }

    // Replaces the panel's ties to the application: where the saves are, whether a map can be
    // opened and how a game is started.
    Panel::Source MakeSource() {
        Panel::Source source;
        source.Folder = folder;
        // Zero lets a load go ahead. The save made for the map "gone" gets 3, and the loading test
        // expects it to start nothing.
        source.MapStatus = [](const std::string& mapId) { return mapId == "map-1" ? 0 : 3; };
        // Only records the call, so pressing Load never starts a real game here.
        source.StartGame = [this](const std::string& mapId, std::vector<CommandRecord> list) {
            started.push_back({mapId, std::move(list)});
        };
        return source;
    }
    // Opens the window and attaches a panel by hand, so that the test can supply the source and
    // the callbacks. Only save mode gets a world; load mode passes null. The returned reference is
    // good only while the window keeps its logic objects, so it must not be used to inspect a
    // panel whose window has closed.
    Panel& Open(bool saveMode) {
        window = root.OpenWindowWithoutArgs("SAVED_GAMES");
        auto made = std::make_unique<Panel>(
            *window, MakeSource(), [this] { ++exits; }, [this] { ++starts; }, saveMode,
            saveMode ? &rules.World() : nullptr);
        // Taken before the moves below. Moving a unique_ptr leaves the object where it is, so the
        // reference stays valid.
        Panel& browser = *made;
        std::vector<std::unique_ptr<WidgetLogic>> logic;
        logic.push_back(std::move(made));
        window->SetLogicObjects(std::move(logic));
        return browser;
    }
    template <class T = WidgetNode>
    T& Part(std::string_view id) {
        // Searches the window that Open stored and not the top one, so it does not find the
        // controls of a prompt; those are reached through root.TopWindow().
        return window->GetByIdOrFail<T>(id);
    }
    // The file rows and the new-file row, in list order.
    std::vector<ListRowControl*> Rows() {
        // The pointers belong to the list's children. Call Rows again after an action that may
        // rebuild the list, as the delete test does.
        std::vector<ListRowControl*> rows;
        for (const auto& child : Part(Panel::FileListId).Children())
            if (auto* row = TypeCast<ListRowControl>(child.get())) rows.push_back(row);
        return rows;
    }
    static std::string NameOf(ListRowControl& row) {
        return row.GetByIdOrFail<HintLabelControl>(Panel::RowNameId).TextSource().value_or("<none>");
    }
    // False while a prompt lies above the browser as well as after it has closed. The tests tell
    // the two apart by checking whether TopWindow is null.
    bool WindowOpen() const { return root.TopWindow() == window; }
    // Presses a button in whichever window is on top, so the prompt has to be open already.
    void Answer(std::string_view button) { root.TopWindow()->GetByIdOrFail<ClickableControl>(button).Activated(); }
    std::string LastNotice() const {
        return NotificationLog::Messages().empty() ? std::string() : NotificationLog::Messages().back().Text();
    }

    // Members are initialised in the order they are declared: registry takes layouts and folder
    // takes temp.Path(), so each must stay below the one it uses.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/saved-games.yaml", Layouts}}, &RegisterBrowserTypes};
    LayoutRegistry registry{layouts};
    // Declared before rules, which keeps a pointer to it, and so destroyed after it.
    RecordedCommands commands;
    Testing::RulesWorld rules;
    Veltor::Testing::TempDirectory temp;
    fs::path folder = temp.Path() / "saves";
    std::shared_ptr<WidgetNode> window;
    std::vector<StartedGame> started;
    // Counts calls of the panel's first callback; starts counts the second.
    int exits = 0;
    int starts = 0;
};

TEST_F(SavedGameBrowserTest, ListsTheContentsLoadableFilesNewestFirstAndLogsTheFirstOtherOne) {
    const fs::path old = WriteSave("old", 1);
    const fs::path recent = WriteSave("recent", 5);
    // foreign.sav and broken.sav are newer than both good files, so the list must pass over them
    // and not merely stop at them. One has another key, the other is no save at all, and notes.txt
    // lacks the extension.
    WriteSave("foreign", 9, "map-1", "other");
    WriteBytes("broken.sav", "not a saved game", 7);
    WriteBytes("notes.txt", "", 8);
    // Capturing starts before Open, because the files are read while the panel is being made.
    Veltor::Testing::CapturedLog log;
    Panel& browser = Open(false);

    EXPECT_EQ(browser.Files(), (std::vector<fs::path>{recent, old}));
    EXPECT_EQ(browser.SelectedPath(), recent) << "load mode selects the first file";
    const std::vector<ListRowControl*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(NameOf(*rows[0]), "recent");
    EXPECT_TRUE(rows[0]->SelectedCheck());
    EXPECT_FALSE(rows[1]->SelectedCheck());
    // The date itself depends on the platform's file clock, as Touch explains, so only its
    // presence can be checked.
    EXPECT_FALSE(rows[1]->GetByIdOrFail<TextLabelControl>(Panel::RowDateId).TextSource().value_or("").empty());
    rows[1]->Activated();
    EXPECT_EQ(browser.SelectedPath(), old);
    EXPECT_TRUE(Part(Panel::LoadModeId).Visible);
    EXPECT_FALSE(Part(Panel::SaveModeId).Visible);
    EXPECT_FALSE(Part<ClickableControl>(Panel::LoadButtonId).IsDisabled());

    int notLoadable = 0;
    // Adds one for each line that holds the text. Two files fail here, so a line for each of them
    // would give 2.
    for (const std::string& line : log.Lines()) notLoadable += line.find("cannot be loaded") != std::string::npos;
    EXPECT_EQ(notLoadable, 1) << "only the first file that fails is logged";

    EXPECT_TRUE(Panel::HasLoadableFile(folder, StorageKey::Default()));
    // With both good files gone, foreign.sav, broken.sav and notes.txt remain. A check that merely
    // looked for the extension would still say true.
    fs::remove(old);
    fs::remove(recent);
    EXPECT_FALSE(Panel::HasLoadableFile(folder, StorageKey::Default())) << "only files that fail are left";
    // A folder that does not exist counts as having no file and is no error.
    EXPECT_FALSE(Panel::HasLoadableFile(temp.Path() / "none", StorageKey::Default()));
}

TEST_F(SavedGameBrowserTest, AMissingFolderShowsNoRowsAndDisablesDeleteAll) {
    fs::remove_all(folder);
    // Save mode matters here because an existing but empty folder does get a new-file row, as the
    // test of deleting the last file shows. A missing folder must not.
    for (bool saveMode : {false, true}) {
        Panel& browser = Open(saveMode);
        // The list stays as laid out: its hidden templates, no new-file row.
        for (ListRowControl* row : Rows()) EXPECT_FALSE(row->IsShown()) << "save mode " << saveMode;
        EXPECT_TRUE(browser.Files().empty());
        EXPECT_TRUE(Part<ClickableControl>(Panel::DeleteAllButtonId).IsDisabled());
        EXPECT_TRUE(Part<ClickableControl>(Panel::RenameButtonId).IsDisabled());
        // The window stays up in both modes, so it is closed here before the next pass opens its
        // own.
        root.CloseWindow();
    }
}

TEST_F(SavedGameBrowserTest, SaveModeProposesTheTitleWithTheFirstFreeNumberAndRowsFillTheName) {
    // "Dune" and "Dune (1)" are both taken, so the first free name is "Dune (2)".
    WriteSave("Dune", 1);
    const fs::path first = WriteSave("Dune (1)", 2);
    Panel& browser = Open(true);

    EXPECT_EQ(browser.DefaultName(), "Dune (2)");
    auto& name = Part<TextInputControl>(Panel::NameFieldId);
    EXPECT_EQ(name.Text(), "Dune (2)");
    // The cursor stands at the end and the field has the focus, so typing adds to the proposed
    // name at once.
    EXPECT_EQ(name.CursorPosition, name.TextLength());
    EXPECT_TRUE(name.HasKeyboardFocus());
    // The list gives up the height of the name container: 200 - 30 = 170.
    EXPECT_EQ(Part(Panel::FileListId).Bounds.Height, 170) << "less the name row";
    EXPECT_TRUE(Part(Panel::NameContainerId).Visible);
    EXPECT_TRUE(Part<ClickableControl>(Panel::SaveButtonId).Visible);

    const std::vector<ListRowControl*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "the new-file row, then the files";
    EXPECT_TRUE(rows[0]->SelectedCheck());
    // Row 0 is the new-file row and files follow newest first, so row 1 is "Dune (1)" from minute
    // 2.
    rows[1]->Activated();
    EXPECT_EQ(browser.SelectedPath(), first);
    EXPECT_EQ(name.Text(), "Dune (1)");
    EXPECT_FALSE(rows[0]->SelectedCheck());
    // Going back to the new-file row clears the selected path and restores the proposed name over
    // the one the file row filled in.
    rows[0]->Activated();
    EXPECT_EQ(browser.SelectedPath(), std::nullopt);
    EXPECT_EQ(name.Text(), "Dune (2)");

    // An empty name could not become a file name, so the button is disabled and no press is needed
    // to find out.
    name.SetText("");
    EXPECT_TRUE(Part<ClickableControl>(Panel::SaveButtonId).IsDisabled());
}

TEST_F(SavedGameBrowserTest, SavingAsksBeforeReplacingAFileAndRefusesNamesTheHostWouldNotTake) {
    WriteSave("taken", 1);
    Open(true);
    auto& name = Part<TextInputControl>(Panel::NameFieldId);
    auto& save = Part<ClickableControl>(Panel::SaveButtonId);

    // One forbidden character in each name. WindowOpen being true afterwards shows both that no
    // confirmation came up and that the browser did not close.
    for (const char* refused : {"a*b", "a:b", "a/b"}) {
        name.SetText(refused);
        save.Activated();
        EXPECT_TRUE(WindowOpen()) << refused;
    }
    EXPECT_TRUE(commands.Issued.empty());

    name.SetText("taken");
    save.Activated();
    ASSERT_FALSE(WindowOpen()) << "the confirmation is on top";
    // Cancelling returns to the browser with nothing issued, and the name stays in the field, so
    // the next press asks again.
    Answer(StandardDialogIds::Cancel);
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(commands.Issued.empty());

    save.Activated();
    Answer(StandardDialogIds::Confirm);
    ASSERT_FALSE(commands.Issued.empty());
    EXPECT_EQ(commands.Issued.back().Name(), SimulationWorld::SaveCommandName);
    // The command carries the file name with its extension, not a path.
    EXPECT_EQ(commands.Issued.back().TargetText(), "taken.sav");
    // A null top window means the prompt and the browser have both closed.
    EXPECT_EQ(root.TopWindow(), nullptr);
    EXPECT_EQ(exits, 1);

    // Cleared so that the checks below cannot be met by the command for "taken". The exits counter
    // runs on, from 1 to 2.
    commands.Issued.clear();
    Open(true);
    Part<TextInputControl>(Panel::NameFieldId).SetText("fresh");
    Part<ClickableControl>(Panel::SaveButtonId).Activated();
    ASSERT_FALSE(commands.Issued.empty()) << "a new name saves at once";
    EXPECT_EQ(commands.Issued.back().TargetText(), "fresh.sav");
    EXPECT_EQ(root.TopWindow(), nullptr);
    EXPECT_EQ(exits, 2);
}

TEST_F(SavedGameBrowserTest, LoadingStartsALocalGameWithTheLoadAndStartCommands) {
    WriteSave("elsewhere", 1, "gone");
    // Newer than "elsewhere", so load mode selects it without a click.
    const fs::path good = WriteSave("good", 2);
    Panel& browser = Open(false);

    Part<ClickableControl>(Panel::LoadButtonId).Activated();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(root.TopWindow(), nullptr);
    EXPECT_EQ(started[0].MapId, "map-1");
    // The order matters: the first command names the save to load, the second is the lobby command
    // that reports ready.
    ASSERT_EQ(started[0].Commands.size(), 2u);
    const CommandRecord& load = started[0].Commands[0];
    EXPECT_EQ(load.Name(), Server::LoadGameName);
    EXPECT_TRUE(load.Immediate());
    // Just the file name is sent; the folder is left out.
    EXPECT_EQ(load.TargetText(), good.filename().string());
    const CommandRecord& ready = started[0].Commands[1];
    EXPECT_EQ(ready.Name(), CommandRecord::LobbyCommandName);
    EXPECT_TRUE(ready.Immediate());
    EXPECT_EQ(ready.TargetText(), ApplicationCore::ReadyCommandText);
    (void)browser;

    // A map the cache cannot open starts nothing and keeps the window.
    started.clear();
    Panel& again = Open(false);
    // Row 1 is "elsewhere", the older file, whose map gets status 3 from MakeSource.
    Rows()[1]->Activated();
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_NE(again.SelectedPath(), std::nullopt);
    EXPECT_EQ(again.SelectedPath()->stem(), "elsewhere");
    Part<ClickableControl>(Panel::LoadButtonId).Activated();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(WindowOpen());

    // A file spoilt since it was listed is reported and starts nothing.
    Rows()[0]->Activated();
    // Overwrites the file behind the panel's back. The row and the selection still stand, so the
    // damage can only come to light when Load reads the file again.
    WriteBytes("good.sav", "spoilt", 2);
    Part<ClickableControl>(Panel::LoadButtonId).Activated();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(LastNotice(), Panel::LoadFailedNoticeKey);
}

TEST_F(SavedGameBrowserTest, DeletingTheLastFileClosesInLoadModeAndKeepsTheWindowInSaveMode) {
    for (bool saveMode : {false, true}) {
        const fs::path only = WriteSave("only", 1);
        // Reset on each pass, so that the count belongs to one mode alone.
        exits = 0;
        Panel& browser = Open(saveMode);
        // Save mode starts on the new-file row with no path selected, so the file has to be picked
        // first. Load mode has already selected it.
        if (saveMode) Rows()[1]->Activated();
        ASSERT_EQ(browser.SelectedPath(), only);
        Part<ClickableControl>(Panel::DeleteButtonId).Activated();
        Answer(StandardDialogIds::Confirm);
        EXPECT_FALSE(fs::exists(only));
        if (!saveMode) {
            // Without files there is nothing left to load, so the window closes itself and runs
            // the exit callback.
            EXPECT_EQ(root.TopWindow(), nullptr);
            EXPECT_EQ(exits, 1);
            continue;
        }
        EXPECT_TRUE(WindowOpen());
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(browser.Files().empty());
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_TRUE(Rows()[0]->SelectedCheck()) << "the new-file row";
        // No file bears the title, so the proposed name has no number.
        EXPECT_EQ(Part<TextInputControl>(Panel::NameFieldId).Text(), "Dune");
        root.CloseWindow();
    }
}

TEST_F(SavedGameBrowserTest, DeleteAllClosesInBothModesAndAFailedDeleteChangesNothing) {
    for (bool saveMode : {false, true}) {
        WriteSave("one", 1);
        WriteSave("two", 2);
        exits = 0;
        Open(saveMode);
        Part<ClickableControl>(Panel::DeleteAllButtonId).Activated();
        Answer(StandardDialogIds::Confirm);
        // Unlike deleting a single last file, deleting all closes the window in save mode too.
        EXPECT_EQ(root.TopWindow(), nullptr) << "save mode " << saveMode;
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(Panel::HasLoadableFile(folder, StorageKey::Default()));
    }

    // A file that went away before the confirmation: told, and the row stays.
    const fs::path gone = WriteSave("gone", 1);
    const fs::path kept = WriteSave("kept", 2);
    Panel& browser = Open(false);
    // Row 1 is "gone", the older of the two.
    Rows()[1]->Activated();
    Part<ClickableControl>(Panel::DeleteButtonId).Activated();
    // Removed between the press and the answer, so the delete finds no file when the prompt is
    // confirmed. The panel treats that as a failure and not as a job already done.
    fs::remove(gone);
    Answer(StandardDialogIds::Confirm);
    EXPECT_TRUE(WindowOpen());
    // Both paths stay listed although only one is still on disk; a failed delete does not read the
    // folder again.
    EXPECT_EQ(browser.Files(), (std::vector<fs::path>{kept, gone}));
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(browser.SelectedPath(), gone);
    EXPECT_EQ(LastNotice(), Panel::DeleteFailedNoticeKey);
}

TEST_F(SavedGameBrowserTest, TheRenameTestRefusesNamesThatCannotTakeThePlaceOfTheOld) {
    WriteSave("old", 1);
    WriteSave("other", 2);
    const std::string extension(Panel::FileExtension);
    std::string accents;
    // With the four bytes of ".sav" this adds (254 - 4) / 2 = 125 characters of two bytes, 250
    // bytes in all. One "x" and the extension make 255, two make 256, which shows that the limit
    // counts bytes and not characters.
    for (std::size_t i = 0; i < (254 - extension.size()) / 2; ++i) accents += "\xC3\xA9";
    struct Case {
        std::string name;
        bool accepted;
    };
    // "old" is refused as the present name and "other" because that file exists. The name with a
    // zero byte is given its length of 3, since a plain literal would end at the zero and test the
    // acceptable name "a". For the long plain names, 251 + 4 = 255 bytes still fits and 252 + 4 =
    // 256 does not.
    const Case cases[] = {
        {"new", true},
        {"old", false},
        {"", false},
        {"a/b", false},
        {std::string("a\0b", 3), false},
        {"other", false},
        {"a:b", false},
        {"a|b", false},
        {std::string(255 - extension.size(), 'x'), true},
        {std::string(256 - extension.size(), 'x'), false},
        // 255 and 256 bytes with the extension, most of them two-byte characters.
        {"x" + accents, true},
        {"xx" + accents, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Panel::CanRenameTo(folder, "old", c.name), c.accepted) << c.name;
}

TEST_F(SavedGameBrowserTest, RenamingMovesTheFileAndTheRowAndKeepsTheSelection) {
    const fs::path older = WriteSave("older", 1);
    const fs::path newer = WriteSave("newer", 2);
    Panel& browser = Open(false);
    ASSERT_EQ(browser.SelectedPath(), newer);

    Part<ClickableControl>(Panel::RenameButtonId).Activated();
    // Lives in the prompt, so it is not used after Accept has closed that window.
    auto& input = root.TopWindow()->GetByIdOrFail<TextInputControl>(StandardDialogIds::Input);
    // The prompt starts from the old name without its extension.
    EXPECT_EQ(input.Text(), "newer");
    input.SetText("renamed");
    Answer(StandardDialogIds::Accept);

    const fs::path renamed = folder / "renamed.sav";
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(newer));
    // The renamed file keeps its place as the newest; the list is not put in a new order.
    EXPECT_EQ(browser.Files(), (std::vector<fs::path>{renamed, older}));
    EXPECT_EQ(browser.SelectedPath(), renamed);
    const std::vector<ListRowControl*> rows = Rows();
    EXPECT_EQ(NameOf(*rows[0]), "renamed");
    // The key is the full path as text, so it has to change along with the visible name.
    EXPECT_TRUE(rows[0]->Key == ListRowKey(renamed.string()));
    EXPECT_TRUE(rows[0]->SelectedCheck());
    // Selecting the other row first makes the second click do real work: a handler that still held
    // the old path would now select newer.sav.
    rows[1]->Activated();
    rows[0]->Activated();
    EXPECT_EQ(browser.SelectedPath(), renamed) << "the row's click follows the new path";

    // A move that fails is told and changes nothing.
    fs::remove(renamed);
    // The selection is a path in memory, so the prompt still opens although the file is gone. The
    // failure shows only when the move is tried.
    Part<ClickableControl>(Panel::RenameButtonId).Activated();
    root.TopWindow()->GetByIdOrFail<TextInputControl>(StandardDialogIds::Input).SetText("again");
    Answer(StandardDialogIds::Accept);
    EXPECT_EQ(browser.Files(), (std::vector<fs::path>{renamed, older}));
    EXPECT_EQ(NameOf(*Rows()[0]), "renamed");
    EXPECT_EQ(LastNotice(), Panel::RenameFailedNoticeKey);
}

TEST_F(SavedGameBrowserTest, AGameStartClosesTheWindowAndRunsTheStartActionWhileItIsOpen) {
    Open(false);
    // The event is reached through a static call and not through the panel, so it can be raised
    // here just as a real start would raise it.
    ApplicationCore::GameStarted().Raise();
    EXPECT_EQ(root.TopWindow(), nullptr);
    EXPECT_EQ(starts, 1);
    // The fixture still holds the window node at this point, so listening has to end with the
    // closing and not with the node's destruction. A panel left listening would run callbacks into
    // a fixture that may be gone.
    ApplicationCore::GameStarted().Raise();
    EXPECT_EQ(starts, 1) << "a closed window no longer listens";
}

} // namespace SavedGameBrowserPanelTests
} // namespace Veltor::Common
