/*
 * Checks how a typed line becomes a command. Execute takes a line without a slash and calls the
 * registered handler, HelpListing pairs the registered names with help lines, and Dispatch tells
 * slash commands from chat. Recorder serves as the handler and keeps each call as a name and an
 * argument string. The Dispatch cases use a fixture, since unknown commands are answered through
 * the shared localization and notification log, which have to be set up and cleared around each
 * test.
 */
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace TextCommandTableTests {

class Recorder final : public TextCommandHandler {
public:
    void HandleCommand(std::string_view name, std::string_view arguments) override {
        // Copied into strings because a string_view does not own its text, and the calls are
        // compared after the line has been handled.
        calls.emplace_back(std::string(name), std::string(arguments));
    }
    std::vector<std::pair<std::string, std::string>> calls;
};

using Lines = std::vector<std::pair<std::string, std::string>>;

TEST(TextCommandTable, TypedCommandsReachTheirHandlerWithTheRestOfTheLine) {
    TextCommandTable table;
    Recorder first, second;
    ::Veltor::Testing::CapturedLog log;
    table.Register("grid", first);
    table.Register("paths", second);
    EXPECT_TRUE(log.Take().empty());
    // Names are matched without regard to case: "GRID" replaces "grid", and the message shows the
    // lower-cased name.
    table.Register("GRID", second);
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{"debug: The text command 'grid' was registered twice; the later one is kept."});
    // The run of spaces after the name is dropped, while the space inside "on now" stays.
    EXPECT_TRUE(table.Execute("grid   on now"));
    EXPECT_TRUE(table.Execute("paths"));
    // The whole first word has to match, so "gridx" does not reach "grid". A line that finds no
    // handler returns false and calls nothing.
    EXPECT_FALSE(table.Execute("gridx on"));
    EXPECT_FALSE(table.Execute(""));
    EXPECT_TRUE(first.calls.empty()) << "the second registration replaces the first";
    EXPECT_EQ(second.calls, (Lines{{"grid", "on now"}, {"paths", ""}}));
}

TEST(TextCommandTable, TheHelpListsEveryCommandInNameOrderWithItsLine) {
    TextCommandTable table;
    Recorder handler;
    for (const char* name : {"paths", "Zoom", "grid", "alpha"}) table.Register(name, handler);
    table.RegisterHelp("grid", "toggles the grid");
    // The command is listed as "zoom", but this line is filed under "Zoom" and is not found for
    // it, so the listing shows the default text.
    table.RegisterHelp("Zoom", "kept under its own spelling");
    table.RegisterHelp("unregistered", "never listed");
    // Names are kept lower-cased; help lines under the name as given.
    EXPECT_EQ(table.HelpListing(), (Lines{{"alpha", std::string(TextCommandTable::DefaultHelpText)},
                                          {"grid", "toggles the grid"},
                                          {"paths", std::string(TextCommandTable::DefaultHelpText)},
                                          {"zoom", std::string(TextCommandTable::DefaultHelpText)}}));
    EXPECT_TRUE(table.HasHelp("grid"));
    EXPECT_FALSE(table.HasHelp("zoom"));
}

class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() {
        // Reset before initialising, so no setting from an earlier test in the same process
        // carries over.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"chat.ftl"};
        // The member files_ is already built when this body runs, although it is declared further
        // down.
        Localization::Shared().Initialize("en", manifest, files_);
        NotificationLog::Reset();
    }
    ~DispatchTest() override {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const NotificationMessage& m : NotificationLog::Messages()) texts.push_back(m.Text());
        return texts;
    }

    ::Veltor::Testing::MemoryFileSystem files_{{"chat.ftl", "chat-command-unknown = unknown [{ $name }]\n"}};
};

TEST_F(DispatchTest, SlashLinesAreCommandsAndEverythingElseIsChat) {
    struct Case {
        std::string_view line;
        bool chat;
        Lines calls;
        std::vector<std::string> log;
    };
    // The slash must be the first character, so " /grid" is chat. Only a space ends the name:
    // "/grid\t5\t" is looked up as one name, tabs included, and is unknown. A slash followed by
    // nothing or by a space gives an empty name. Unknown names are reported lower-cased and
    // without their arguments.
    const Case cases[] = {
        {"hello there", true, {}, {}},
        {"", true, {}, {}},
        {" /grid", true, {}, {}},
        {"grid on", true, {}, {}},
        {"/grid", false, {{"grid", ""}}, {}},
        {"/GrId on", false, {{"grid", "on"}}, {}},
        {"/grid   7  ", false, {{"grid", "7"}}, {}},
        {"/grid\t5\t", false, {}, {"unknown [grid\t5\t]"}},
        {"/zoom in", false, {{"zoom", "in"}}, {}},
        {"/ZOOM", false, {{"zoom", ""}}, {}},
        {"/unknown x y", false, {}, {"unknown [unknown]"}},
        {"/Unknown", false, {}, {"unknown [unknown]"}},
        {"/", false, {}, {"unknown []"}},
        {"/ grid", false, {}, {"unknown []"}},
    };
    for (const Case& c : cases) {
        TextCommandTable table;
        Recorder handler;
        table.Register("grid", handler);
        table.Register("Zoom", handler);
        // The log is shared between cases, unlike the table and the handler, which are new for
        // each one.
        NotificationLog::Reset();
        EXPECT_EQ(table.Dispatch(c.line), c.chat) << c.line;
        EXPECT_EQ(handler.calls, c.calls) << c.line;
        EXPECT_EQ(LogTexts(), c.log) << c.line;
    }
}

} // namespace TextCommandTableTests
} // namespace Veltor::Common
