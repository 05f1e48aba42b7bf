/*
 * Checks how the shell turns launch words, environment variables and SDL's quit event into its own
 * settings and actions. ShellOptions::Parse takes out the words the shell knows and hands the
 * others on in EngineArguments, and the switch words are held to the same spellings in the other
 * launch parsers. UserFolders is given its variables through a function, so those cases leave the
 * real environment alone. The last two tests do work on process-wide state, namely the
 * environment, SDL's event queue, the shared UiApplication and the exit status, so their set-up
 * and clean-up steps matter to whatever runs after them.
 */
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/DedicatedHostLaunch.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"
#include "Veltor.iOS/Shell/UserFolders.h"
#include "Veltor.iOS/UIKit/UiApplication.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Veltor::iOS {
namespace AppShellTests {

TEST(ShellOptionsTest, TheShellKeepsItsOwnWordsAndPassesTheRest) {
    ShellOptions options = ShellOptions::Parse({"RetailSetup=off", "RunSeconds=2", "Mod=sample", "Bundle=/b",
                                                "Documents=/d", "loose", "RetailFolder=/r", "Verbose=on", "Mobile=on"});
    EXPECT_FALSE(options.RetailSetup);
    EXPECT_EQ(options.RunSeconds, 2);
    EXPECT_EQ(options.Bundle, "/b");
    EXPECT_EQ(options.Documents, "/d");
    EXPECT_EQ(options.RetailFolder, "/r");
    EXPECT_TRUE(options.Verbose);
    EXPECT_TRUE(options.Mobile);
    // A word that is no pair goes on, so that the launch check names it.
    EXPECT_EQ(options.EngineArguments, (std::vector<std::string>{"Mod=sample", "loose"}));
    // No limit is told apart from a limit of 0 by an empty optional.
    EXPECT_FALSE(ShellOptions::Parse({}).RunSeconds.has_value());
    EXPECT_FALSE(ShellOptions::Parse({}).Verbose);
    // The Linux program is a desktop one unless asked.
    EXPECT_FALSE(ShellOptions::Parse({}).Mobile);
}

TEST(ShellOptionsTest, TheRetailSetUpRunsWhenAskedForOrGivenAFolder) {
    EXPECT_FALSE(ShellOptions::Parse({}).RetailSetup);
    EXPECT_TRUE(ShellOptions::Parse({"RetailFolder=/r"}).RetailSetup);
    EXPECT_TRUE(ShellOptions::Parse({"RetailSetup=on"}).RetailSetup);
    // An explicit switch wins over the folder, even though the folder alone would turn the set-up
    // on.
    EXPECT_FALSE(ShellOptions::Parse({"RetailFolder=/r", "RetailSetup=off"}).RetailSetup);
}

TEST(ShellOptionsTest, BadShellWordsAreRefused) {
    // Each word is parsed alone, so that no other can cause the refusal. The cases are a negative,
    // a non-numeric and an empty number, switch values outside the accepted ones, and a package
    // word with nothing after the equals sign.
    for (const char* word : {"RunSeconds=-1", "RunSeconds=ten", "RunSeconds=", "RetailSetup=maybe", "Screenshot=yes",
                             "Verbose=2", "Mobile=yes", "Content="})
        EXPECT_THROW(ShellOptions::Parse({word}), ArgumentError) << word;
}

// Every switch among the program's launch words takes on/off, true/false
// and 1/0 (in any letter case), and refuses anything else by name.
TEST(ShellOptionsTest, EveryBooleanLaunchWordTakesTheSameSwitchWords) {
    using Flag = std::function<bool(const std::string& value)>;
    // Wraps each word's parser in a function from value to flag, so that one table of values
    // serves them all. Some words are parsed along with companions: Watch and Overwrite with
    // BotMatch=local, WaitAtEnd with Watch=on as well.
    const std::map<std::string, Flag> words = {
        {"Verbose", [](const std::string& v) { return ShellOptions::Parse({"Verbose=" + v}).Verbose; }},
        {"Mobile", [](const std::string& v) { return ShellOptions::Parse({"Mobile=" + v}).Mobile; }},
        {"Screenshot", [](const std::string& v) { return ShellOptions::Parse({"Screenshot=" + v}).Screenshot; }},
        {"RetailSetup", [](const std::string& v) { return ShellOptions::Parse({"RetailSetup=" + v}).RetailSetup; }},
        {"Watch",
         [](const std::string& v) {
             const std::vector<std::string> words = {"BotMatch=local", "Watch=" + v};
             return WatchedMatchLaunch::Parse(words).Watched;
         }},
        {"WaitAtEnd",
         [](const std::string& v) {
             const std::vector<std::string> words = {"BotMatch=local", "Watch=on", "WaitAtEnd=" + v};
             return WatchedMatchLaunch::Parse(words).WaitAtEnd;
         }},
        {"Overwrite",
         [](const std::string& v) {
             const std::vector<std::string> words = {"BotMatch=local", "Overwrite=" + v};
             return Common::HeadlessMatchArguments::Parse(words).Settings.OverwriteReplay;
         }},
    };
    const std::pair<std::string, bool> values[] = {{"on", true},     {"ON", true},   {"true", true}, {"True", true},
                                                   {"1", true},      {"off", false}, {"Off", false}, {"false", false},
                                                   {"FALSE", false}, {"0", false}};
    // Seven words with ten spellings each make 70 comparisons, and the three refused values add 21
    // more. The empty value counts as refused, not as off.
    for (const auto& [key, flag] : words) {
        for (const auto& [value, expected] : values) EXPECT_EQ(flag(value), expected) << key << "=" << value;
        for (const char* refused : {"yes", "2", ""})
            EXPECT_THROW(flag(refused), ArgumentError) << key << "=" << refused;
    }
    // The dedicated host starts on a switch that is on, and only then.
    for (const auto& [value, expected] : values)
        EXPECT_EQ(DedicatedHostLaunch::IsRequested({"Hosting.Dedicated=" + value}), expected) << value;
    // Unlike the parsers above, this question answers false to a value it cannot read and does not
    // throw.
    EXPECT_FALSE(DedicatedHostLaunch::IsRequested({"Hosting.Dedicated=yes"}));
    EXPECT_FALSE(DedicatedHostLaunch::IsRequested({"Hosting.Port=1234"}));
}

TEST(ShellOptionsTest, ContentNamesThePackageTheEngineStartsOn) {
    using Words = std::vector<std::string>;
    // An id and a folder alike become the engine's package word, after the
    // others so that it is the one read.
    EXPECT_EQ(ShellOptions::Parse({"Content=outpost", "Verbose=on", "Graphics.WindowWidth=800"}).EngineArguments,
              (Words{"Graphics.WindowWidth=800", "Mod=outpost"}));
    EXPECT_EQ(ShellOptions::Parse({"Content=content/outpost"}).EngineArguments, (Words{"Mod=content/outpost"}));
    // Naming the same package twice is no conflict. Both words stay, the one made from Content
    // last.
    EXPECT_EQ(ShellOptions::Parse({"Mod=outpost", "Content=outpost"}).EngineArguments,
              (Words{"Mod=outpost", "Mod=outpost"}));
    // Two packages at once are refused, naming both.
    try {
        ShellOptions::Parse({"Mod=sample", "Content=outpost"});
        // Reached only when Parse did not throw, which the catch block alone would let pass
        // unnoticed.
        ADD_FAILURE() << "two packages were taken";
    } catch (const ArgumentError& error) {
        EXPECT_NE(error.Text().find("Content=outpost and Mod=sample"), std::string::npos) << error.Text();
    }
}

TEST(UserFoldersTest, EachKindOfFileGoesWhereTheBaseDirectoriesSay) {
    // The transparent comparison std::less<> lets find take a string_view without building a
    // string first. A name that is not in the map comes back as nullopt, which stands for an unset
    // variable, while a listed empty value comes back as an empty text.
    auto from = [](std::map<std::string, std::string, std::less<>> variables) {
        return UserFolders::FromVariables([variables](std::string_view name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) return std::nullopt;
            return found->second;
        });
    };
    const UserFolders home = from({{"HOME", "/h"}});
    EXPECT_EQ(home.SettingsFile(), "/h/.config/veltor/settings.yaml");
    EXPECT_EQ(home.Documents, "/h/.local/share/veltor/Documents");
    EXPECT_EQ(home.Logs(), "/h/.local/state/veltor/logs");
    // Absolute variables win; relative or empty ones count as unset.
    const UserFolders set =
        from({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "relative"}, {"XDG_STATE_HOME", ""}});
    EXPECT_EQ(set.Config, "/c/veltor");
    EXPECT_EQ(set.Documents, "/h/.local/share/veltor/Documents");
    EXPECT_EQ(set.State, "/h/.local/state/veltor");
    // XDG_CONFIG_HOME alone is not enough: without HOME the documents and the state have no folder
    // to fall back on.
    EXPECT_THROW(from({{"XDG_CONFIG_HOME", "/c"}}), InvalidOperationError);
}

TEST(AppShellTest, WithoutADisplayTheDriversAreOffscreenUnlessSet) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the text getenv points at may change once the environment is modified.
    // Afterwards the pointer itself is only compared with null.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // One driver is set and the other is not, so that a single call shows both rules: a driver
    // already chosen is kept, a missing one becomes offscreen.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(AppShell::PrepareDrivers());
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "disk");
    setenv("DISPLAY", ":9", 1);
    EXPECT_TRUE(AppShell::PrepareDrivers());
    if (display != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AppShellTest, TheWindowsQuitRequestSendsWillTerminateOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The event list is shared by the whole process and is compared in full below, so it has to
    // start out empty.
    UiApplication::Shared().ResetForTesting();
    {
        AppDelegate delegate;
        AppShell::InstallQuitWatch(delegate);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // No event loop runs here, so whatever a quit event sets off happens within the push
        // itself. The second push shows that a repeated request adds nothing.
        SDL_PushEvent(&quit);
        SDL_PushEvent(&quit);
        // Removed while the delegate still exists; it is destroyed at the end of this block.
        AppShell::RemoveQuitWatch(delegate);
    }
    // Nothing has polled the queue, so the pushed events are cleared before they can reach a later
    // test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(UiApplication::Shared().Events(), std::vector<std::string>{"willTerminate"});
    EXPECT_EQ(EngineExitStatus::Current(), 0) << "the run ends through the exit status";
    // The quit left the process-wide status at 0. It is put back to Running for the tests that
    // follow.
    EngineExitStatus::Set(EngineExitStatus::Running);
    UiApplication::Shared().ResetForTesting();
}

} // namespace AppShellTests
} // namespace Veltor::iOS
