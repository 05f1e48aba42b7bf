#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/FileMove.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace ReplayBrowserEntryDetail {

std::vector<int32_t> ParseOutcomes(std::string_view text) {
    std::vector<int32_t> codes;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int32_t value = 0;
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        codes.push_back(error == std::errc() && rest == part.data() + part.size() ? value : 0);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return codes;
}

} // namespace ReplayBrowserEntryDetail

std::optional<ReplayBrowserEntry> ReplayBrowserEntry::FromBlock(ReplayInfoBlock block) {
    std::unique_ptr<GameRecord> game;
    try {
        game = GameRecord::FromText(block.InfoText());
    } catch (const Error&) {
        return std::nullopt;
    }
    if (game == nullptr) return std::nullopt;
    ReplayBrowserEntry entry{std::move(block), std::move(game), {}};
    for (const TextEntry& info : entry.Block.Info())
        if (info.Key().View() == ReplayBrowserEntry::OutcomesKey && info.Node().Value())
            entry.Outcomes = ReplayBrowserEntryDetail::ParseOutcomes(info.Node().Value().View());
    entry.Outcomes.resize(entry.Game->Players().size(), 0);
    return entry;
}

std::optional<ReplayBrowserEntry> ReplayBrowserEntry::Read(const std::filesystem::path& path) {
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(path);
    if (!block) return std::nullopt;
    return FromBlock(std::move(*block));
}

namespace ReplayBrowserEntryDetail {

// One path component: not empty or blank, no NUL or '/', not "." or "..".
bool IsOneFileName(std::string_view name) {
    if (std::all_of(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
        return false;
    return name.find('\0') == std::string_view::npos && name.find('/') == std::string_view::npos && name != "." &&
           name != "..";
}

} // namespace ReplayBrowserEntryDetail

bool ReplayBrowserEntry::AcceptsNewName(std::string_view newName) const {
    if (newName == DisplayName() || !ReplayBrowserEntryDetail::IsOneFileName(newName)) return false;
    std::error_code error;
    const bool exists = std::filesystem::exists(Path().parent_path() / std::filesystem::path(newName), error);
    return !exists && !error;
}

void ReplayBrowserEntry::Rename(std::string_view newName) {
    if (!ReplayBrowserEntryDetail::IsOneFileName(newName))
        throw ArgumentError(fmt::format("'{}' cannot name a replay file.", newName), "newName");
    const std::filesystem::path from = Path();
    const std::filesystem::path to = from.parent_path() / std::filesystem::path(newName);
    MoveFileNoReplace(from, to);
    Block.SetFilePath(to);
}

} // namespace Veltor::Common
