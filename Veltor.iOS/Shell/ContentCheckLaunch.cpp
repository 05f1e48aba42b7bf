/*
 * Compares a folder with the catalogued legacy content and answers through the exit status: 0 for
 * a match, 1 for a mismatch or a folder that changed meanwhile, 2 for words that do not serve.
 * IsRequested and Run each look the mode word up afresh, so no state passes between them.
 */
#include "Veltor.iOS/Shell/ContentCheckLaunch.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentFolderCheck.h"
#include "Veltor.iOS/Shell/ToolLaunch.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

namespace Veltor::iOS {

std::span<const LaunchWord> ContentCheckLaunch::LaunchWords() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array<LaunchWord, 2> words = {{
        {ModeKey, "<folder>", "checks that the folder holds exactly the catalogued legacy content"},
        {KindKey, "1|2", "the content kind it is checked against (1)"},
    }};
    return words;
}

bool ContentCheckLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    // An exception leaving a noexcept function would terminate the program, so a failed lookup
    // counts as not requested.
    try {
        return ToolLaunch::ValueOf(words, ModeKey).has_value();
    } catch (...) {
        return false;
    }
}

int32_t ContentCheckLaunch::Run(const std::vector<std::string>& words) {
    static constexpr std::string_view keys[] = {ModeKey, KindKey};
    if (!ToolLaunch::OnlyKeys(words, keys, "a content check")) return 2;
    const std::string kindText = ToolLaunch::ValueOf(words, KindKey).value_or("1");
    const std::string folderText = ToolLaunch::ValueOf(words, ModeKey).value_or("");
    // The kind is compared as text, so "01" is refused while a missing word has already become
    // "1". A missing folder and an empty one both arrive here as an empty string.
    if ((kindText != "1" && kindText != "2") || folderText.empty()) {
        fmt::print(stderr, "veltor: VerifyLegacyContent= names a folder, LegacyContentKind= is 1 or 2.\n");
        return 2;
    }
    const int32_t kind = kindText == "1" ? 1 : 2;
    // The folder is the user's own word for a place, so a relative one is
    // taken from where the program runs.
    const std::filesystem::path folder = std::filesystem::absolute(folderText).lexically_normal();
    try {
        // The check gets the absolute path, while the messages repeat the folder as the user typed
        // it.
        const Yarv2::StorageOutcome outcome = Yarv2::CheckContentFolder(folder.string(), kind, nullptr);
        if (outcome.Succeeded()) {
            fmt::print("{} holds the catalogued legacy content of kind {}.\n", folderText, kind);
            return 0;
        }
        fmt::print("{} does not hold the catalogued legacy content of kind {} (result {}, {}).\n", folderText, kind,
                   static_cast<int32_t>(outcome.Error().Kind()), static_cast<int32_t>(outcome.Error().Code()));
    } catch (const IoError& error) {
        fmt::print("{} changed while it was checked: {}\n", folderText, error.what());
    }
    return 1;
}

} // namespace Veltor::iOS
