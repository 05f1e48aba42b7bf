// A replay's information text through the replay browser's reading, its
// filter and its grouping of the players by team: nothing may crash or hang, and the only failures are the engine's
// own errors while the block is read. The same text as a new file name: the
// rename check accepts only one path component that does not exist. The
// process's translations are loaded first, as the game loads them before
// any browser opens: a bot's shown name is a translated text.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool translated = [] {
        static const Veltor::Testing::MemoryFileSystem files{
            {"replays.ftl", "bot-numbered-name = { $name } { $number }\n"}};
        const std::vector<std::string> manifest = {"replays.ftl"};
        Veltor::Localization::Shared().Initialize("en", manifest, files);
        return true;
    }();
    (void)translated;
    if (size < 4) return 0;
    // The first bytes choose the filter; the rest is the text.
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    {
        Veltor::ReplayInfoBlock block(std::vector<Veltor::TextEntry>{});
        block.SetFilePath(std::filesystem::path("/nonexistent-replay-folder/a.vreplay"));
        const Veltor::Common::ReplayBrowserEntry named{std::move(block), nullptr, {}, {}, {}, 0};
        if (named.AcceptsNewName(text)) {
            const bool blank = text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
            if (blank || text.find('/') != std::string::npos || text.find('\0') != std::string::npos || text == "." ||
                text == ".." || text == "a.vreplay")
                std::abort();
        }
    }
    std::optional<Veltor::Common::ReplayBrowserEntry> entry;
    try {
        entry = Veltor::Common::ReplayBrowserEntry::FromBlock(Veltor::ReplayInfoBlock(text));
    } catch (const Veltor::Error&) {
        return 0;
    }
    if (!entry) return 0;
    Veltor::Common::ReplayFilter filter;
    filter.GameKind = data[0] % 4 - 1;
    filter.DateRange = data[1] % 7 - 1;
    filter.Duration = data[2] % 7 - 1;
    filter.Outcome = data[3] % 4 - 1;
    if (!entry->Game->Players().empty()) {
        const Veltor::PlayerRecord& first = *entry->Game->Players().front();
        if (data[0] & 0x10) filter.PlayerName = first.Name;
        if (data[0] & 0x20) filter.Faction = first.FactionId;
    }
    if (data[1] & 0x10) filter.MapTitle = entry->Game->MapName;
    const std::chrono::sys_seconds now{std::chrono::seconds{int64_t{data[2]} << 24}};
    (void)filter.Matches(*entry, Veltor::StorageKey::Default(), now);
    (void)entry->OutcomeOf(data[3]);
    std::size_t grouped = 0;
    for (const auto& group : Veltor::Common::ReplayBrowserPanel::GroupPlayersByTeam(*entry->Game))
        grouped += group.second.size();
    // Every player is in exactly one group.
    if (grouped != entry->Game->Players().size()) std::abort();
    return 0;
}
