/*
 * Answers the words that need no engine and composes the help text; it returns strings and prints
 * nothing. The text joins fixed paragraphs with the word tables that the launch classes supply. A
 * word added to one of those tables therefore shows up without a change here, while a new mode
 * needs its own section in Text.
 */
#include "Veltor.iOS/Shell/LaunchHelp.h"

#include "Veltor.Game/Application/Launch/EngineLaunchWords.h"
#include "Veltor.Game/Settings/LaunchWord.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/UserFolders.h"
#include "Veltor.iOS/Shell/ContentImportLaunch.h"
#include "Veltor.iOS/Shell/ContentCheckLaunch.h"
#include "Veltor.iOS/Shell/DedicatedHostLaunch.h"
#include "Veltor.iOS/Shell/MapImportLaunch.h"
#include "Veltor.iOS/Shell/MigrationLaunch.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Veltor::iOS {

namespace {

// Compares whole words, at any position and with case: --help=1 or --Help is no match.
bool Has(const std::vector<std::string>& words, std::initializer_list<std::string_view> options) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::find(options.begin(), options.end(), word) != options.end();
    });
}

} // namespace

bool LaunchHelp::AsksForHelp(const std::vector<std::string>& words) { return Has(words, {"--help", "-h"}); }

bool LaunchHelp::AsksForVersion(const std::vector<std::string>& words) { return Has(words, {"--version"}); }

std::optional<std::string> LaunchHelp::UnknownOption(const std::vector<std::string>& words) {
    // An option accepted above has to be listed here too, or it would be reported as unknown. Only
    // the first character marks an option, so Content=-x passes, while --verbose and a lone - are
    // returned.
    for (const std::string& word : words)
        if (word.starts_with('-') && word != "--help" && word != "-h" && word != "--version") return word;
    return std::nullopt;
}

std::string LaunchHelp::VersionText() {
    // Empty when the build stamped no version; the placeholder then keeps the line readable.
    const std::string version = BuildVersion::Text();
    return fmt::format("veltor {}", version.empty() ? std::string("(no version stamped)") : version);
}

std::string LaunchHelp::Text() {
    // Three sources make up this one group, so they are copied into a single list and formatted
    // together. Each function is called once for the begin and once for the end, so it has to
    // return a view of the same array each time.
    std::vector<LaunchWord> application(ShellOptions::Words().begin(), ShellOptions::Words().end());
    application.insert(application.end(), EngineLaunchWords().begin(), EngineLaunchWords().end());
    application.push_back(SettingsLaunchWord());
    std::string text = fmt::format("{}\n\n", VersionText());
    text += "Usage: veltor [Key=Value ...]\n"
            "       veltor --help | --version\n\n"
            "With no words veltor starts the bundled sample content (the content folder next to the program) in a\n"
            "window, or headless for 10 s without a display, until the window is closed or Ctrl-C.\n";
    // Finding the user's folders can throw, and help has to appear even then: the error text takes
    // the table's place. The table is formatted in full before it is appended, so a failure leaves
    // no half of it behind.
    try {
        const UserFolders folders = UserFolders::FromEnvironment();
        text += fmt::format("Its files (with Documents=<folder> all of them go to that folder):\n"
                            "  settings                                {}\n"
                            "  saved games, replays, maps, screenshots {}\n"
                            "  logs, crash and watchdog reports        {}\n\n",
                            folders.SettingsFile().string(),
                            (folders.Documents / AppDelegate::SupportFolderName).string(), folders.State.string());
    } catch (const std::exception& error) {
        text += fmt::format("Its files: {}\n\n", error.what());
    }
    text += "Application:\n" + FormatLaunchWords(application);
    // The section headings take their key from the class that reads it, so a renamed key stays
    // right in the help.
    text += fmt::format("\nBot match (with a {}= word; two bots play headless and the outcome is printed):\n",
                        Common::HeadlessMatchArguments::ModeKey);
    text += FormatLaunchWords(Common::HeadlessMatchArguments::LaunchWords());
    text += "\nWatch mode (a bot match or a replay in the window):\n";
    text += FormatLaunchWords(WatchedMatchLaunch::LaunchWords());
    // Spelled with =on because this mode's word is a switch: Hosting.Dedicated=off does not start
    // a host. The content and map imports start on the mere presence of their word.
    text += fmt::format("\nDedicated host (with {}=on; no window, no local player, a console for the server's admin;\n"
                        "the first player to join administers the lobby):\n",
                        DedicatedHostLaunch::ModeKey);
    text += FormatLaunchWords(DedicatedHostLaunch::LaunchWords());
    text += fmt::format("\nMigration (with a {}= word; the content's rules and maps are upgraded in place):\n",
                        MigrationLaunch::ModeKey);
    text += FormatLaunchWords(MigrationLaunch::LaunchWords());
    text += fmt::format("\nLegacy map import (with an {}= word; a map package is written in the current folder):\n",
                        MapImportLaunch::ModeKey);
    text += FormatLaunchWords(MapImportLaunch::LaunchWords());
    text += fmt::format("\nLegacy content import (with an {}= word; the selected files go into that storage folder):\n",
                        ContentImportLaunch::ModeKey);
    text += FormatLaunchWords(ContentImportLaunch::LaunchWords());
    text += fmt::format("\nLegacy content check (with a {}= word; the folder is read against the catalogue):\n",
                        ContentCheckLaunch::ModeKey);
    text += FormatLaunchWords(ContentCheckLaunch::LaunchWords());
    return text;
}

} // namespace Veltor::iOS
