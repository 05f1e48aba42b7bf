/*
 * Finds a developer sub-command by name in the tables of the code modules and runs it on a content
 * package. Run splits off the leading Content= words, answers help and version requests itself,
 * and has the command check its arguments before a folder is chosen. RunCommand then reads the
 * settings, loads the content, checks that its manifest names the command's module, and runs the
 * command. Refusals and errors go to stderr through RefuseUtilityWords, and each stage settles
 * which exit status its failure gives.
 */
#include "Veltor.iOS/Shell/UtilityLaunch.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommandList.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/UtilityCommands/UtilityCommandList.h"
#include "Veltor.Mods.Yarv2/MapImport/UtilityCommandList.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>

namespace Veltor::iOS {

namespace {

namespace fs = std::filesystem;

// Pairs a module's name with the function that lists its sub-commands. The name is compared with
// the manifest's CodeModules entries, so it must match them letter for letter.
struct UtilityModule {
    std::string_view Name;
    std::span<const Common::UtilityCommandEntry> (*Commands)();
};

// Under the names the content's CodeModules give them, as RegisterAllTypes
// registers their classes.
constexpr std::array<UtilityModule, 3> UtilityModules = {{
    {"Veltor.Mods.Common", &Common::UtilityCommands},
    {"Veltor.Mods.Tesk", &Tesk::UtilityCommands},
    {"Veltor.Mods.Yarv2", &Yarv2::UtilityCommands},
}};

// Both pointers are borrowed: one into the constant module table, the other into the list a module
// returned. That list must outlive the call that returned it.
struct FoundCommand {
    const UtilityModule* Module;
    const Common::UtilityCommandEntry* Entry;
};

// The first match in table order wins, so a name listed by two modules would always pick the
// earlier module's command.
std::optional<FoundCommand> FindUtilityCommand(std::string_view name) {
    for (const UtilityModule& module : UtilityModules)
        for (const Common::UtilityCommandEntry& entry : module.Commands())
            if (entry.Name == name) return FoundCommand{&module, &entry};
    return std::nullopt;
}

std::string UsageLine() {
    return fmt::format("Usage: {} [{}=<package folder or id>] <sub-command> [arguments...]", UtilityLaunch::ProgramName,
                       UtilityLaunch::ContentKey);
}

std::string CommandLine(const Common::UtilityCommandEntry& entry) {
    // A command without arguments gets its bare name, with no trailing blank.
    return entry.Arguments.empty() ? std::string(entry.Name) : fmt::format("{} {}", entry.Name, entry.Arguments);
}

void RefuseUtilityWords(std::string_view message) {
    fmt::print(stderr, "{}: {}\n", UtilityLaunch::ProgramName, message);
    std::fflush(stderr);
}

// The folder Content= names: a folder, else the id of a package next to
// the sample content; without the word, the sample content.
std::optional<fs::path> ContentFolder(const std::optional<std::string>& given) {
    const std::optional<std::string> bundle = AppShell::DefaultBundle();
    if (!given) {
        if (bundle) return fs::path(*bundle) / "sample";
        RefuseUtilityWords(fmt::format("no sample content is next to the program: pass {}=<package folder>.",
                                       UtilityLaunch::ContentKey));
        return std::nullopt;
    }
    std::error_code error;
    // A path that holds a manifest comes before a package id of the same spelling. The error_code
    // overload makes a path that cannot be examined count as no package instead of throwing.
    if (fs::is_regular_file(fs::path(*given) / ContentManifest::StandardFileName, error)) return fs::path(*given);
    // An id is a single folder name directly under the bundle: "sample" is tried there, while
    // "maps/sample", "." and ".." are taken as paths only.
    const bool plainId = !given->empty() && given->find('/') == std::string::npos && *given != "." && *given != "..";
    if (bundle && plainId && fs::is_regular_file(fs::path(*bundle) / *given / ContentManifest::StandardFileName, error))
        return fs::path(*bundle) / *given;
    RefuseUtilityWords(fmt::format("no content package is at '{}' (a folder holding {}{}).", *given,
                                   ContentManifest::StandardFileName,
                                   bundle ? fmt::format(", or the id of a package in {}", *bundle) : std::string()));
    return std::nullopt;
}

// The module names a manifest's CodeModules entries give (the file name
// without its extension).
bool LoadsModule(const ContentContext& content, std::string_view module) {
    // Content without a manifest names no modules, so no sub-command can run on it.
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) return false;
    // stem() drops the directory and the last extension: "bin/Veltor.Mods.Common.dll" gives
    // "Veltor.Mods.Common". An entry without an extension would lose ".Common" instead and not
    // match.
    return std::any_of(manifest->CodeModules().begin(), manifest->CodeModules().end(),
                       [&](const std::string& file) { return fs::path(file).stem().string() == module; });
}

// The command that validated the arguments runs them: some keep what their
// validation read.
int32_t RunCommand(const FoundCommand& found, Common::UtilityCommand& command, const fs::path& folder,
                   const std::vector<std::string>& arguments) {
    // Declared outside the try blocks because loading and running are caught apart: a failed load
    // mostly gives 1, an exception from the run gives 2.
    std::unique_ptr<Common::HeadlessMatchContent> content;
    try {
        // The user's settings, as a match reads them (the settings reference
        // lists their values).
        if (!HasSettings()) InitializeSettings(LaunchArguments(std::vector<std::string>{}));
    } catch (const std::exception& error) {
        RefuseUtilityWords(fmt::format("the user settings do not read: {}", LocatedContentError::Describe(error)));
        return UtilityLaunch::UsageError;
    }
    try {
        content = std::make_unique<Common::HeadlessMatchContent>(folder, &RegisterAllTypes);
    } catch (const ArgumentError& error) {
        // The parameter name tells two failures apart. An ArgumentError about Content means that
        // no package is there, a usage error (2); one about another parameter means that the
        // package does not load (1). This handler must stay before the one for std::exception,
        // which would otherwise take both.
        if (error.ParamName() != UtilityLaunch::ContentKey) {
            RefuseUtilityWords(fmt::format("the content in '{}' does not load: {}", folder.string(), error.Text()));
            return UtilityLaunch::ProblemFound;
        }
        RefuseUtilityWords(fmt::format("no content package is at '{}': {}", folder.string(), error.Text()));
        return UtilityLaunch::UsageError;
    } catch (const std::exception& error) {
        RefuseUtilityWords(fmt::format("the content in '{}' does not load: {}", folder.string(),
                                       LocatedContentError::Describe(error)));
        return UtilityLaunch::ProblemFound;
    }
    // This can be asked only after loading, since the manifest is reached through the loaded
    // context. It comes before the run, so a command never starts on content that does not name
    // its module.
    if (!LoadsModule(content->Context(), found.Module->Name)) {
        RefuseUtilityWords(
            fmt::format("{} is a sub-command of {}, which the content in '{}' does not load (its manifest's "
                        "CodeModules); pass {}= a package that names it.",
                        found.Entry->Name, found.Module->Name, folder.string(), UtilityLaunch::ContentKey));
        return UtilityLaunch::UsageError;
    }
    try {
        Common::UtilityContext utility(content->Context());
        const int status = command.Run(utility, arguments);
        std::fflush(stdout);
        // The command's own number is not passed on: 0 stays 0, and a 2 or a 5 becomes 1, which
        // keeps 2 for usage errors and exceptions.
        return status == 0 ? UtilityLaunch::Done : UtilityLaunch::ProblemFound;
    } catch (const std::exception& error) {
        // Part of the report may still be buffered. Flushing it first keeps it ahead of the error
        // line when both streams go to the same place.
        std::fflush(stdout);
        RefuseUtilityWords(fmt::format("{} failed: {}", found.Entry->Name, LocatedContentError::Describe(error)));
        return UtilityLaunch::UsageError;
    }
}

} // namespace

std::string UtilityLaunch::HelpText() {
    std::string text = UsageLine() + "\n";
    text += "Runs a developer sub-command on a content package, loaded as for a match (the sample content next\n"
            "to the program by default). The report goes to standard output.\n"
            "Exit status: 0 done, 1 a check found a problem (or the sub-command said why it did not do its\n"
            "work, or the content does not load), 2 a usage error or an error that stopped the run.\n";
    text += fmt::format("  {}                 this list; {} <sub-command>: that sub-command\n", HelpWord, HelpWord);
    text += fmt::format("  {}              the version and commit\n", VersionWord);
    // The list is built from the same table that FindUtilityCommand searches, so a module added
    // there shows up here and can be run without further changes.
    for (const UtilityModule& module : UtilityModules) {
        text += fmt::format("\nSub-commands of {} (for packages whose CodeModules name it):\n", module.Name);
        for (const Common::UtilityCommandEntry& entry : module.Commands())
            text += fmt::format("  {}\n      {}\n", CommandLine(entry), entry.Summary);
    }
    return text;
}

int32_t UtilityLaunch::Run(const std::vector<std::string>& words) {
    std::size_t first = 0;
    std::optional<std::string> contentWord;
    const std::string contentPrefix = fmt::format("{}=", ContentKey);
    // Only words ahead of the sub-command are taken, and the last one wins. "Content=a Content=b
    // check Content=c" leaves contentWord as "b" and first as 2; "Content=c" stays an argument of
    // "check".
    while (first < words.size() && words[first].starts_with(contentPrefix)) {
        contentWord = words[first].substr(contentPrefix.size());
        ++first;
    }
    // Holds for an empty list and for one of Content= words alone. Past this point there is at
    // least one argument, which the uses of arguments[0] below rely on.
    if (first == words.size()) {
        RefuseUtilityWords(fmt::format("no sub-command was given. {}; {} {} lists the sub-commands.", UsageLine(),
                                       ProgramName, HelpWord));
        return UsageError;
    }
    // The sub-command's name stays at index 0, and the command gets the list in that form both for
    // validation and for the run.
    const std::vector<std::string> arguments(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
    // Help is answered before any folder is looked for, so it works without content. With a second
    // word only that sub-command is described, and words after it are ignored.
    if (arguments[0] == HelpWord || arguments[0] == "-h") {
        if (arguments.size() == 1) {
            fmt::print("{}", HelpText());
            return Done;
        }
        const std::optional<FoundCommand> found = FindUtilityCommand(arguments[1]);
        if (!found) {
            RefuseUtilityWords(
                fmt::format("there is no sub-command '{}'; {} {} lists them.", arguments[1], ProgramName, HelpWord));
            return UsageError;
        }
        fmt::print("{} {}\n    {} ({})\n", ProgramName, CommandLine(*found->Entry), found->Entry->Summary,
                   found->Module->Name);
        return Done;
    }
    if (arguments[0] == VersionWord) {
        fmt::print("{} {}\n", ProgramName, BuildVersion::Text());
        return Done;
    }
    const std::optional<FoundCommand> found = FindUtilityCommand(arguments[0]);
    if (!found) {
        RefuseUtilityWords(
            fmt::format("there is no sub-command '{}'; {} {} lists them.", arguments[0], ProgramName, HelpWord));
        return UsageError;
    }
    // Asked before the content loads: a refused list costs no loading.
    std::unique_ptr<Common::UtilityCommand> command = found->Entry->Make();
    if (!command->ValidateArguments(arguments)) {
        RefuseUtilityWords(fmt::format("wrong arguments for {}. Usage: {} {}", found->Entry->Name, ProgramName,
                                       CommandLine(*found->Entry)));
        return UsageError;
    }
    // The folder is resolved only now, so wrong arguments are reported ahead of a missing package.
    const std::optional<fs::path> folder = ContentFolder(contentWord);
    if (!folder) return UsageError;
    // The command is lent, not handed over: this function owns it until the run has returned.
    return RunCommand(*found, *command, *folder, arguments);
}

} // namespace Veltor::iOS
