// The replay browser's list: loading 500 replay files on the loader's
// workers against reading them one by one, and the filter over 10 000
// entries against a plain loop of the same tests. Both sides of the load
// are timed by the wall clock: ours does its reading on the workers, where
// the calling thread's processor time would not see it.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayEntryLoader.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ReplayBrowserBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace std::chrono_literals;

// A fixed moment in place of the system clock, so the date test accepts the same entries on any
// day the benchmark runs.
const std::chrono::sys_seconds Now{std::chrono::sys_days{std::chrono::year{2026} / 12 / 20}};

// Builds a record from its index alone, so every run sees the same data. Record 7 is on Map 7,
// started 7 hours before Now, lasted 7 minutes and has Players 7, 8, 9 and 10.
std::shared_ptr<GameRecord> Record(int i) {
    auto record = std::make_shared<GameRecord>();
    record->ContentId = "tesk";
    record->ContentVersion = "1.0";
    record->MapName = fmt::format("Map {}", i % 40);
    record->StartTime = Now - std::chrono::hours(i % 1000);
    record->EndTime = record->StartTime + std::chrono::minutes(i % 90);
    for (int p = 0; p < 4; ++p) {
        auto player = std::make_shared<PlayerRecord>();
        // Names wrap at 60 and factions alternate by seat, so the same name turns up on both
        // sides: Player 7 is allies in record 7 (seat 0) and soviet in record 6 (seat 1).
        player->Name = fmt::format("Player {}", (i + p) % 60);
        player->FactionId = p % 2 == 0 ? "allies" : "soviet";
        player->IsHuman = true;
        record->AddPlayer(player);
    }
    return record;
}

// Writes the 500 files on the first call and returns the same folder afterwards. Both load
// benchmarks call it before their loops, so creating the files is never timed.
const std::filesystem::path& ReplayFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path& path = VeltorBench::TempFolderFor("replay-browser");
        for (int i = 0; i < 500; ++i) {
            FileStream file(path / fmt::format("replay-{:03}.vreplay", i), FileOpenMode::Create);
            // Filler standing where the game's frames would be, 4096 bytes of the index cut to a
            // byte (file 300 gets 44). The info block is written after it, so a reader has to find
            // the block behind other data.
            std::vector<uint8_t> frames(4096, static_cast<uint8_t>(i));
            file.Write(frames);
            ReplayInfoBlock(Record(i)->ToText()).Write(file);
            file.Close();
        }
        return path;
    }();
    return folder;
}

void BM_LoadEntries(benchmark::State& state) {
    const std::filesystem::path& folder = ReplayFolder();
    for (auto _ : state) {
        // Each iteration starts with a fresh queue, so no action from an earlier one can run in
        // this one.
        ReplaceSharedDelayedActionQueue();
        std::size_t count = 0;
        ReplayEntryLoader::LoadEntries(
            folder, StorageKey::Default(), std::make_shared<ReplayEntryLoader::Flags>(), {},
            [&count](std::vector<ReplayBrowserEntry> entries) { count = entries.size(); }, 4);
        // The loader hands its result over through the delayed actions, and the callback runs
        // here, on the calling thread. It writes to a local by reference, so it has to run before
        // the iteration ends.
        RunDueDelayedActions();
        // The count stays 0 if the callback never ran, so this catches a lost delivery as well as
        // skipped files.
        if (count != 500) throw InvalidOperationError("The loader missed replays.");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LoadEntries)->Name("ReplayBrowserLoad.Files500/Ours")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SequentialRead(benchmark::State& state) {
    const std::filesystem::path& folder = ReplayFolder();
    for (auto _ : state) {
        std::size_t count = 0;
        // Lists the files with the loader's own function, so both sides read the same set. A file
        // without a readable block is passed over, and parsing the text into a record is part of
        // the timed work.
        for (const std::filesystem::path& path : ReplayEntryLoader::ListReplayFiles(folder))
            if (std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(path)) {
                benchmark::DoNotOptimize(GameRecord::FromText(block->InfoText()));
                ++count;
            }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SequentialRead)
    ->Name("ReplayBrowserLoad.Files500/Reference")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Sends each record through its text form, as a real replay would be, but without files. The
// result of FromBlock is dereferenced unchecked, so every generated record must parse.
std::vector<ReplayBrowserEntry> Entries() {
    std::vector<ReplayBrowserEntry> entries;
    for (int i = 0; i < 10000; ++i)
        entries.push_back(*ReplayBrowserEntry::FromBlock(ReplayInfoBlock(Record(i)->ToText())));
    return entries;
}

// The two range values stand for the tests written out in the plain loop: the last 7 days, and 5
// to under 20 minutes. The name and faction differ in case from the records, so a match needs case
// folding.
ReplayFilter Filter() {
    ReplayFilter filter;
    filter.DateRange = 2;
    filter.Duration = 2;
    filter.PlayerName = "player 7";
    filter.Faction = "Allies";
    return filter;
}

void BM_FilterEntries(benchmark::State& state) {
    const std::vector<ReplayBrowserEntry> entries = Entries();
    const ReplayFilter filter = Filter();
    for (auto _ : state) {
        std::size_t visible = 0;
        // A match adds 1. Now is passed in, so the filter reads no clock of its own.
        for (const ReplayBrowserEntry& entry : entries) visible += filter.Matches(entry, StorageKey::Default(), Now);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_FilterEntries)->Name("ReplayBrowserFilter.Entries10000/Ours")->Unit(benchmark::kMicrosecond);

// The same tests written out for this one filter.
void BM_PlainFilterLoop(benchmark::State& state) {
    const std::vector<ReplayBrowserEntry> entries = Entries();
    // The two wanted texts are folded once, outside the timing; the names in the entries are
    // folded during the loop.
    const std::string player = FoldCaseInvariant("player 7");
    const std::string faction = FoldCaseInvariant("Allies");
    for (auto _ : state) {
        std::size_t visible = 0;
        for (const ReplayBrowserEntry& entry : entries) {
            const GameRecord& game = *entry.Game;
            // The cheapest test comes first. A start exactly 168 hours back still passes, so of
            // each thousand records those with remainders 0 to 168 go on to the next test.
            if (game.StartTime < Now - std::chrono::days(7)) continue;
            // Dividing by 60.0 keeps fractions of a minute. The lower limit is included and the
            // upper is not: 5 minutes passes, 20 does not.
            const auto minutes = game.Duration().count() / 60.0;
            if (minutes < 5 || minutes >= 20) continue;
            for (const auto& p : game.Players())
                if (FoldCaseInvariant(p->Name) == player) {
                    // The first player with the name decides, and the search ends whether or not
                    // the faction fits. Record 7 counts, with Player 7 on allies; record 6 finds
                    // the name on soviet and adds 0.
                    visible += FoldCaseInvariant(p->FactionId) == faction;
                    break;
                }
        }
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_PlainFilterLoop)->Name("ReplayBrowserFilter.Entries10000/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ReplayBrowserBench
