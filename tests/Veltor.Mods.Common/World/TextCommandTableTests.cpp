#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace TextCommandTableTests {

class Recorder final : public TextCommandHandler {
public:
    void HandleCommand(std::string_view name, std::string_view arguments) override {
        calls.emplace_back(std::string(name), std::string(arguments));
    }
    std::vector<std::pair<std::string, std::string>> calls;
};

using Lines = std::vector<std::pair<std::string, std::string>>;

TEST(TextCommandTable, TypedCommandsReachTheirHandlerWithTheRestOfTheLine) {
    TextCommandTable table;
    Recorder first, second;
    table.Register("grid", first);
    table.Register("paths", second);
    table.Register("grid", second);
    EXPECT_TRUE(table.Execute("grid   on now"));
    EXPECT_TRUE(table.Execute("paths"));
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
    table.RegisterHelp("unregistered", "never listed");
    EXPECT_EQ(table.HelpListing(), (Lines{{"Zoom", std::string(TextCommandTable::DefaultHelpText)},
                                          {"alpha", std::string(TextCommandTable::DefaultHelpText)},
                                          {"grid", "toggles the grid"},
                                          {"paths", std::string(TextCommandTable::DefaultHelpText)}}));
}

} // namespace TextCommandTableTests
} // namespace Veltor::Common
