/*
 * Turns the launch words into one import request, hands it to the importer and prints the outcome.
 * The words are checked before an importer is built, so a bad key, switch value or empty folder
 * changes nothing on disk. Run reads the mode word's value without testing for it, so a caller
 * must have had true from IsRequested for the same words.
 */
#include "Veltor.iOS/Shell/ContentImportLaunch.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/DiagnosticText.h"
#include "Veltor.iOS/Shell/ToolLaunch.h"
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>

namespace Veltor::iOS {

std::span<const LaunchWord> ContentImportLaunch::LaunchWords() {
    static constexpr std::array<LaunchWord, 3> words = {{
        {ModeKey, "<folder>", "imports the selected legacy content files into that storage folder"},
        {FileKey, "<file>", "a selected file, once for each (the two main archives among them)"},
        {FullCheckKey, "on|off", "accepts only content known file by file (on)"},
    }};
    return words;
}

// An exception leaving a noexcept function ends the program, so one thrown by the lookup counts as
// not requested.
bool ContentImportLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    try {
        return ToolLaunch::ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t ContentImportLaunch::Run(const std::vector<std::string>& words) {
    static constexpr std::string_view keys[] = {ModeKey, FileKey, FullCheckKey};
    if (!ToolLaunch::OnlyKeys(words, keys, "a content import")) return 2;
    const std::optional<bool> fullCheck = ParseSwitchWord(ToolLaunch::ValueOf(words, FullCheckKey).value_or("on"));
    // Tests for a missing value, not for off: FullCheck=off holds false and passes, while
    // FullCheck=maybe holds nothing and stops here.
    if (!fullCheck) {
        fmt::print(stderr, "veltor: FullCheck= takes on or off (true or false, 1 or 0).\n");
        return 2;
    }
    Yarv2::ContentImportRequest request;
    request.TargetDirectory = *ToolLaunch::ValueOf(words, ModeKey);
    // File= may repeat, so the words are walked here, in their order. With the "=" in the prefix,
    // File=a.dat gives a.dat and FullCheck=on is not taken for a file.
    const std::string prefix = std::string(FileKey) + "=";
    for (const std::string& word : words)
        if (word.starts_with(prefix)) request.SourcePaths.push_back(word.substr(prefix.size()));
    if (request.TargetDirectory.empty() || request.SourcePaths.empty()) {
        fmt::print(stderr, "veltor: a content import needs a folder and at least one File= word.\n");
        return 2;
    }
    try {
        Yarv2::ContentImporter importer(*fullCheck);
        const Yarv2::LibraryOptions result = importer.Import(request, {}).get();
        // Paths and messages name the user's files: shown without control
        // characters, so they cannot forge lines.
        if (result.First() == 1) {
            fmt::print("Installed into {}.\n", Yarv2::WithoutControlCharacters(request.TargetDirectory));
            // Installed all the same: a leftover of the old content is no failure.
            if (!result.Name().empty())
                fmt::print(stderr, "veltor: warning: {}\n", Yarv2::WithoutControlCharacters(result.Name()));
        } else
            fmt::print("Not installed (kind {}): {}\n", result.Second(),
                       Yarv2::WithoutControlCharacters(result.Name()));
        // Runs for both outcomes, so a refused import lists its digests too; a name without one is
        // followed by nothing.
        for (const auto& [name, digest] : result.PropertyMap())
            fmt::print("{} {}\n", Yarv2::WithoutControlCharacters(name),
                       Yarv2::ContentImporter::DigestOf(result, name).value_or(""));
        return result.First() == 1 ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: the import failed: {}\n", Yarv2::WithoutControlCharacters(error.what()));
        return 2;
    }
}

} // namespace Veltor::iOS
