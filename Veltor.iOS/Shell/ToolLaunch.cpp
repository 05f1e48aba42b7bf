/*
 * Reads Key=Value launch words and runs one utility command on a content package without a window.
 * A tool mode first has OnlyKeys refuse stray words, takes its values through ValueOf, gets a
 * folder from ContentFolder and hands its command to RunOnContent. No state is kept between the
 * calls.
 */
#include "Veltor.iOS/Shell/ToolLaunch.h"

#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Veltor::iOS {

std::optional<std::string> ToolLaunch::ValueOf(const std::vector<std::string>& words, std::string_view key) noexcept {
    try {
        std::optional<std::string> value;
        // The loop goes on after a match so that the last word wins: "Content=a Content=b" gives
        // "b". "Content=" gives an empty string, which differs from none.
        for (const std::string& word : words)
            if (word.size() > key.size() && word.starts_with(key) && word[key.size()] == '=')
                value = word.substr(key.size() + 1);
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

bool ToolLaunch::OnlyKeys(const std::vector<std::string>& words, std::span<const std::string_view> keys,
                          std::string_view mode) {
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        // Without '=' the key is the whole word, so a bare "Content" would match a key; the test
        // for npos below refuses it.
        const std::string_view key = std::string_view(word).substr(0, equals);
        if (equals != std::string::npos && std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        std::string list;
        for (std::string_view k : keys) list += fmt::format("{}{}=", list.empty() ? "" : ", ", k);
        fmt::print(stderr, "veltor: '{}' is no word of {} ({}).\n", word, mode, list);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> ToolLaunch::ContentFolder(const std::vector<std::string>& words,
                                                               std::string_view purpose) {
    // The named folder is not looked at here; a wrong one shows only when the content loads.
    if (std::optional<std::string> given = ValueOf(words, "Content")) return std::filesystem::path(*given);
    if (std::optional<std::string> bundle = AppShell::DefaultBundle()) return std::filesystem::path(*bundle) / "sample";
    fmt::print(stderr, "veltor: no content {}: pass Content=<folder>.\n", purpose);
    return std::nullopt;
}

int32_t ToolLaunch::RunOnContent(const std::filesystem::path& folder, Common::UtilityCommand& command,
                                 const std::vector<std::string>& arguments) {
    try {
        // The utility context is built on this object's context, so the content is declared first
        // and destroyed last.
        Common::HeadlessMatchContent content(folder, &RegisterAllTypes);
        Common::UtilityContext utility(content.Context());
        const int status = command.Run(utility, arguments);
        std::fflush(stdout);
        return status;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", LocatedContentError::Describe(error));
        return 2;
    }
}

} // namespace Veltor::iOS
