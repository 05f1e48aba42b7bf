// The headless match runner on the fixture package: its launch words, its
// refusals of bad input before anything is written, and one short match per
// seed (with its replay) that feeds the determinism checks.

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"

#include "BotMatchFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace HeadlessMatchRunnerTests {

namespace fs = std::filesystem;
using Testing::BotMatchFixture;

// A recording's bytes with the wall-clock times of its match record masked:
// two runs of one match may start in different seconds.
std::string WithoutWallClock(std::string bytes) {
    // Each value is overwritten in place up to its line end, so "\tEndTime: 12\n" becomes
    // "\tEndTime: ##\n". The length and all other bytes stay as they were, which keeps the rest of
    // the two recordings comparable byte by byte. Text without the keys comes back unchanged.
    for (std::string_view key : {"\tStartTime: ", "\tEndTime: "})
        for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1))
            for (std::size_t i = at + key.size(); i < bytes.size() && bytes[i] != '\n'; ++i) bytes[i] = '#';
    return bytes;
}

// The launch words --------------------------------------------------------------

TEST(HeadlessMatchArguments, ReadsEveryWordIntoTheSettings) {
    // The digit at the end of Faction2, BotType1 and Slot2 is a bot number counted from one, so
    // BotType1 lands in Bots[0] and the other two in Bots[1]. The words for one bot may come in
    // any order and may leave fields out.
    const std::vector<std::string> words = {"BotMatch=replay",      "Content=packs/demo", "Map=Fixture Field",
                                            "GameSeed=-7",          "AiSeed=42",          "Ticks=900",
                                            "Replay=out/a.vreplay", "Overwrite=on",       "Reports=r",
                                            "Faction2=south",       "BotType1=normal",    "Slot2=Multi0"};
    ASSERT_TRUE(HeadlessMatchArguments::IsRequested(words));
    const HeadlessMatchArguments a = HeadlessMatchArguments::Parse(words);
    const HeadlessMatchSettings& s = a.Settings;
    EXPECT_EQ(s.Mode, HeadlessMatchMode::Replay);
    EXPECT_EQ(s.ContentFolder, fs::path("packs/demo"));
    EXPECT_EQ(s.Map, "Fixture Field");
    EXPECT_EQ(s.GameSeed, -7);
    // A given AiSeed wins over the one that would be derived from the game seed -7.
    EXPECT_EQ(s.EffectiveAiSeed(), 42);
    EXPECT_EQ(s.TickLimit, 900);
    EXPECT_EQ(s.ReplayFile, fs::path("out/a.vreplay"));
    EXPECT_TRUE(s.OverwriteReplay);
    EXPECT_EQ(s.ReportFolder, fs::path("r"));
    ASSERT_EQ(s.Bots.size(), 2u);
    // The fields are slot, faction and bot type in that order; a field no word named stays an
    // empty string.
    EXPECT_EQ(s.Bots[0], (HeadlessBotSlot{"", "", "normal"}));
    EXPECT_EQ(s.Bots[1], (HeadlessBotSlot{"Multi0", "south", ""}));
    const std::string description = a.Describe();
    EXPECT_NE(description.find("mode: replay"), std::string::npos) << description;
    EXPECT_NE(description.find("AI seed: 42\n"), std::string::npos) << description;
}

TEST(HeadlessMatchArguments, DefaultsToTheSampleContentAndDerivesTheAiSeed) {
    const HeadlessMatchArguments a = HeadlessMatchArguments::Parse(std::vector<std::string>{"BotMatch=local"});
    EXPECT_EQ(a.Settings.ContentFolder, fs::path(HeadlessMatchArguments::DefaultContentFolder));
    EXPECT_EQ(a.Settings.TickLimit, HeadlessMatchSettings::DefaultTickLimit);
    // With no AiSeed word the AI seed is a function of the game seed. The next lines pin what that
    // function must keep: different results for 1 and 2, a result other than the seed itself, and
    // no negative result even for -1.
    EXPECT_EQ(a.Settings.EffectiveAiSeed(), HeadlessMatchSettings::AiSeedOf(a.Settings.GameSeed));
    EXPECT_NE(HeadlessMatchSettings::AiSeedOf(1), HeadlessMatchSettings::AiSeedOf(2));
    EXPECT_NE(HeadlessMatchSettings::AiSeedOf(1), 1);
    EXPECT_GE(HeadlessMatchSettings::AiSeedOf(-1), 0);
    // Only a word that starts with "BotMatch=" asks for a match. A longer key such as BotMatchy,
    // or the bare key without its equals sign, does not count.
    EXPECT_FALSE(HeadlessMatchArguments::IsRequested(std::vector<std::string>{"Map=x", "BotMatchy=1", "BotMatch"}));
}

TEST(HeadlessMatchArguments, RefusesBadWordsNamingThem) {
    struct Case {
        std::vector<std::string> words;
        // A piece of text the message must contain, usually the offending word as it was typed;
        // parameter is the name the error carries separately.
        std::string named; // in the message
        std::string parameter;
    };
    // Some rows show less obvious rules. 99999999999 lies beyond the 32-bit range and is refused
    // instead of wrapped; of two Map words the second is blamed; a word with no key or no equals
    // sign is reported under the parameter "word". The Setup rows show that a set-up file excludes
    // Map and bot words and any mode but local.
    const std::vector<Case> cases = {
        {{"BotMatch=local", "Ticks=0"}, "Ticks=0", "Ticks"},
        {{"BotMatch=local", "Ticks=12x"}, "Ticks=12x", "Ticks"},
        {{"BotMatch=local", "GameSeed=99999999999"}, "GameSeed=99999999999", "GameSeed"},
        {{"BotMatch=local", "AiSeed="}, "AiSeed=", "AiSeed"},
        {{"BotMatch=fast"}, "BotMatch=fast", "BotMatch"},
        {{"BotMatch=local", "Colour=red"}, "Colour=red", "Colour"},
        {{"BotMatch=local", "Faction3=north"}, "Faction3=north", "Faction3"},
        {{"BotMatch=local", "Faction1="}, "Faction1=", "Faction1"},
        {{"BotMatch=local", "Overwrite=maybe"}, "Overwrite=maybe", "Overwrite"},
        {{"BotMatch=local", "Map=a", "Map=b"}, "Map=b", "Map"},
        {{"BotMatch=local", "seeds"}, "seeds", "word"},
        {{"BotMatch=local", "=3"}, "=3", "word"},
        {{"BotMatch=local", "Content="}, "Content=", "Content"},
        {{"BotMatch=replay"}, "replay file", "Replay"},
        {{"Map=a"}, "BotMatch=", "BotMatch"},
        {{"BotMatch=local", "Setup="}, "Setup=", "Setup"},
        {{"BotMatch=local", "Setup=s.txt", "Map=a"}, "give no map or bot", "Setup"},
        {{"BotMatch=local", "Setup=s.txt", "Slot1=Multi0"}, "give no map or bot", "Setup"},
        {{"BotMatch=loopback", "Setup=s.txt"}, "only in a local match", "Setup"},
    };
    for (const Case& c : cases) {
        // The exception is caught by hand because both its text and its parameter name are
        // checked. The failure line is reached only if Parse returns, and an exception of another
        // type leaves the test and fails it.
        try {
            (void)HeadlessMatchArguments::Parse(c.words);
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_EQ(e.ParamName(), c.parameter) << e.what();
        }
    }
}

TEST(HeadlessMatchArguments, TheEnvironmentsTickLimitMustBeAWholeNumberOfAtLeastOne) {
    // An unset variable gives the fallback, but a variable that is set and empty is an error, as
    // the first entry of the loop below shows.
    EXPECT_EQ(HeadlessMatchArguments::TickLimitFrom(std::nullopt, 30000), 30000);
    EXPECT_EQ(HeadlessMatchArguments::TickLimitFrom("2500", 30000), 2500);
    for (std::string_view bad : {"", "0", "-4", "3k", " 5"})
        EXPECT_THROW((void)HeadlessMatchArguments::TickLimitFrom(bad, 30000), ArgumentError) << bad;
}

// Refusals of a run -------------------------------------------------------------

class HeadlessMatchRefusals : public ::testing::Test {
protected:
    // The package is loaded once and shared by the tests of this suite, so a test must not change
    // the package's files; each works on its own copy of the settings and its own paths under
    // temp.
    static void SetUpTestSuite() {
        fixture_ = new BotMatchFixture();
        content_ = fixture_->Load();
    }
    static void TearDownTestSuite() {
        // The content is released before the fixture that loaded it; both are static, so this
        // order has to be written out.
        content_.reset();
        delete fixture_;
        fixture_ = nullptr;
    }
    static HeadlessMatchSettings Settings() {
        HeadlessMatchSettings s;
        s.ContentFolder = fixture_->Package();
        // Only the overwriting test gets as far as playing, and twenty ticks keep that match
        // short.
        s.TickLimit = 20;
        return s;
    }

    static BotMatchFixture* fixture_;
    static std::shared_ptr<HeadlessMatchContent> content_;
};
BotMatchFixture* HeadlessMatchRefusals::fixture_ = nullptr;
std::shared_ptr<HeadlessMatchContent> HeadlessMatchRefusals::content_;

TEST_F(HeadlessMatchRefusals, UnknownMapsFactionsBotTypesAndSeatsAreNamedAndNothingIsWritten) {
    struct Case {
        std::string map;
        HeadlessBotSlot first;
        HeadlessBotSlot second;
        std::string named;
        std::string parameter;
    };
    // Each row has one fault, with empty fields left to the runner's defaults. The slot fields are
    // seat, faction and bot type. In the last row both bots ask for Multi1: the first gets it and
    // the second is the one reported, so the parameter is Bot2.
    const std::vector<Case> cases = {
        {"Nowhere", {}, {}, "'Nowhere'", "Map"},
        {"", {"", "west", ""}, {}, "'west'", "Bot1"},
        {"", {}, {"", "", "brutal"}, "'brutal'", "Bot2"},
        {"", {"Multi7", "", ""}, {}, "'Multi7'", "Bot1"},
        {"", {"Neutral", "", ""}, {}, "'Neutral'", "Bot1"},
        {"", {"Multi1", "", ""}, {"Multi1", "", ""}, "'Multi1'", "Bot2"},
    };
    for (const Case& c : cases) {
        HeadlessMatchSettings s = Settings();
        s.Map = c.map;
        s.Bots = {c.first, c.second};
        // The path is the same for all rows, so a recording left behind by one refused run would
        // also show up in the rows after it.
        s.ReplayFile = fixture_->temp / "refused.vreplay";
        try {
            (void)HeadlessMatchRunner(s, content_).Run();
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_EQ(e.ParamName(), c.parameter) << e.what();
        }
        EXPECT_FALSE(fs::exists(s.ReplayFile)) << c.named;
    }
}

TEST_F(HeadlessMatchRefusals, AContentFolderWithoutManifestIsNamed) {
    HeadlessMatchSettings s = Settings();
    s.ContentFolder = fixture_->temp / "empty";
    // The folder is created so that the refusal is about the manifest and not about a folder that
    // does not exist.
    fs::create_directories(s.ContentFolder);
    try {
        (void)HeadlessMatchRunner(s).Run();
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos) << e.what();
        EXPECT_EQ(e.ParamName(), "Content");
    }
}

TEST_F(HeadlessMatchRefusals, AnExistingReplayIsKeptUnlessOverwritingIsAsked) {
    HeadlessMatchSettings s = Settings();
    s.ReplayFile = fixture_->temp / "kept.vreplay";
    ::Veltor::Testing::WriteFileText(s.ReplayFile, "an older match");
    // The refusal must come before the file is opened for writing, since opening it could already
    // have emptied it; the next line compares the content to prove that.
    EXPECT_THROW((void)HeadlessMatchRunner(s, content_).Run(), ArgumentError);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(s.ReplayFile), "an older match");

    s.OverwriteReplay = true;
    const HeadlessMatchResult result = HeadlessMatchRunner(s, content_).Run();
    ASSERT_EQ(result.ReplayFile, s.ReplayFile);
    EXPECT_NE(::Veltor::Testing::ReadFileText(s.ReplayFile), "an older match");
    // The recorder's own folder is gone.
    const std::string scratch = "veltor-match-" + std::to_string(::getpid()) + "-";
    // The process id in the prefix limits the check to this process, so another test run on the
    // same machine does not disturb it. The closing dash matters too: with id 12, a folder of
    // process 123 does not match.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(scratch)) << entry.path();
}

// Matches -------------------------------------------------------------------------

// One match per seed, run once for the suite: the first twice, the second
// with another AI seed, and the replay of the first.
class HeadlessMatches : public ::testing::Test {
protected:
    // The runs depend on their order. Both replays read a recording that an earlier run has
    // written, and one settings object is changed step by step from run to run, so moving a block
    // changes what the later ones play.
    static void SetUpTestSuite() {
        fixture_ = new BotMatchFixture();
        auto content = fixture_->Load();
        HeadlessMatchSettings s;
        s.ContentFolder = fixture_->Package();
        s.GameSeed = 5;
        s.TickLimit = 2000;
        s.ReplayFile = fixture_->temp / "replays" / "first.vreplay";
        first_ = new HeadlessMatchResult(HeadlessMatchRunner(s, content).Run());
        s.ReplayFile = fixture_->temp / "replays" / "again.vreplay";
        again_ = new HeadlessMatchResult(HeadlessMatchRunner(s, content).Run());
        // Left in place, the path would name again.vreplay, which now exists, and the run would be
        // refused.
        s.ReplayFile.clear();
        // No AI seed is set yet, so this takes the one derived from game seed 5 and adds one. The
        // game seed stays the same, which leaves the bots' decisions as the only source of a
        // difference.
        s.AiSeed = s.EffectiveAiSeed() + 1;
        otherAi_ = new HeadlessMatchResult(HeadlessMatchRunner(s, content).Run());
        HeadlessMatchSettings r;
        r.ContentFolder = fixture_->Package();
        r.Mode = HeadlessMatchMode::Replay;
        r.TickLimit = s.TickLimit;
        r.ReplayFile = fixture_->temp / "replays" / "first.vreplay";
        // The runner is kept in a variable because the observer has to be installed before Run.
        HeadlessMatchRunner player(r, content);
        // No bot decides anything in the replay's world.
        player.SetTickObserver([](SimulationWorld& world, int32_t) {
            // Participants without an entity are skipped. The count adds up over all calls of the
            // observer, so a final 0 means that no bot was in control at any of them, not just at
            // the last.
            for (ParticipantObject* p : world.Participants())
                if (p->ParticipantEntity() != nullptr)
                    for (BotController& c : p->ParticipantEntity()->All<BotController>())
                        controlledInReplay_ += c.ControlsHere() ? 1 : 0;
        });
        replay_ = new HeadlessMatchResult(player.Run());
        HeadlessMatchSettings l = s;
        l.Mode = HeadlessMatchMode::Loopback;
        // The copied settings still carry the changed AI seed; the reset returns to the one
        // derived from game seed 5.
        l.AiSeed.reset();
        l.ReplayFile = fixture_->temp / "replays" / "loopback.vreplay";
        // Names a folder that must not come into being: a test checks its absence to show that no
        // report was written for a match without a desync.
        l.ReportFolder = fixture_->temp / "reports";
        loopback_ = new HeadlessMatchResult(HeadlessMatchRunner(l, content).Run());
        // The same replay settings serve again with only the file exchanged, and this must follow
        // the loopback run that records it.
        r.ReplayFile = l.ReplayFile;
        loopbackReplay_ = new HeadlessMatchResult(HeadlessMatchRunner(r, content).Run());
    }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so results that were never assigned need no check
        // here.
        for (HeadlessMatchResult* r : {first_, again_, otherAi_, replay_, loopback_, loopbackReplay_}) delete r;
        delete fixture_;
    }

    // The tests only read these results, so they can run in any order or alone.
    static BotMatchFixture* fixture_;
    static HeadlessMatchResult* first_;
    static HeadlessMatchResult* again_;
    static HeadlessMatchResult* otherAi_;
    static HeadlessMatchResult* replay_;
    static int32_t controlledInReplay_;
    static HeadlessMatchResult* loopback_;
    static HeadlessMatchResult* loopbackReplay_;
};
HeadlessMatchResult* HeadlessMatches::loopback_ = nullptr;
HeadlessMatchResult* HeadlessMatches::loopbackReplay_ = nullptr;
int32_t HeadlessMatches::controlledInReplay_ = 0;
BotMatchFixture* HeadlessMatches::fixture_ = nullptr;
HeadlessMatchResult* HeadlessMatches::first_ = nullptr;
HeadlessMatchResult* HeadlessMatches::again_ = nullptr;
HeadlessMatchResult* HeadlessMatches::otherAi_ = nullptr;
HeadlessMatchResult* HeadlessMatches::replay_ = nullptr;

TEST_F(HeadlessMatches, AMatchEndsWithAnOutcomeAndAHashPerTick) {
    const HeadlessMatchResult& m = *first_;
    ASSERT_TRUE(m.Succeeded());
    ASSERT_TRUE(m.OutcomeTick.has_value());
    EXPECT_TRUE(m.GameOver);
    EXPECT_FALSE(m.LimitReached);
    // The match stops on the tick that decides it, so the two numbers agree and stay below the
    // limit of 2000.
    EXPECT_EQ(*m.OutcomeTick, m.Ticks);
    EXPECT_LT(m.Ticks, 2000);
    ASSERT_EQ(m.TickHashes.size(), static_cast<std::size_t>(m.Ticks));
    EXPECT_EQ(m.FinalHash, m.TickHashes.back());
    // The bots' orders reach the hash: it does not stand still.
    EXPECT_NE(m.TickHashes.front(), m.TickHashes.back());
    ASSERT_EQ(m.Bots.size(), 2u);
    std::vector<int32_t> outcomes;
    int64_t commands = 0;
    for (const BotMatchCounters& bot : m.Bots) {
        // The settings name no bots, so the type, seats and faction checked here are the defaults
        // chosen from the package.
        EXPECT_EQ(bot.BotType, "normal");
        EXPECT_GT(bot.Commands, 0) << bot.Slot;
        outcomes.push_back(bot.Outcome);
        commands += bot.Commands;
    }
    EXPECT_EQ(m.Bots[0].Slot, "Multi0");
    EXPECT_EQ(m.Bots[1].Slot, "Multi1");
    EXPECT_EQ(m.Bots[0].Faction, "north");
    // Which bot wins is not fixed by the test; sorting leaves only the rule that there is one
    // winner (1) and one loser (2).
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<int32_t>{1, 2}));
    // The counters of the two bots must add up to the whole log: a command credited to no bot, or
    // to both, would break the equality.
    EXPECT_EQ(static_cast<std::size_t>(commands), m.CommandLog.size());
}

// The set-up a match was planned with, played from its file, is that match.
TEST_F(HeadlessMatches, ASetUpFilePlaysTheMatchItDescribes) {
    auto content = fixture_->Load();
    HeadlessMatchSettings planned;
    planned.ContentFolder = fixture_->Package();
    planned.GameSeed = 5;
    const fs::path file = fixture_->temp / "setup.txt";
    {
        // Binary mode keeps the line ends as serialized, and the inner block closes the stream so
        // that the text is on disk before the runner reads it.
        std::ofstream out(file, std::ios::binary);
        out << HeadlessMatchRunner::PlanLocalSession(content->Context(), planned, 1).Serialize();
    }
    // Game seed, map and bots are missing from the words because the set-up supplies them. The AI
    // seed is given, since the parsed settings would otherwise derive it from their own game seed,
    // which these words leave at its default.
    const std::vector<std::string> words = {"BotMatch=local", "Content=" + fixture_->Package().string(),
                                            "Setup=" + file.string(),
                                            "AiSeed=" + std::to_string(planned.EffectiveAiSeed()), "Ticks=2000"};
    const HeadlessMatchArguments arguments = HeadlessMatchArguments::Parse(words);
    EXPECT_NE(arguments.Describe().find("setup: " + file.string()), std::string::npos);
    const HeadlessMatchResult played = HeadlessMatchRunner(arguments.Settings, content).Run();
    ASSERT_TRUE(played.Succeeded());
    EXPECT_EQ(played.TickHashes, first_->TickHashes);
    EXPECT_EQ(played.CommandLog, first_->CommandLog);

    // Copied from the settings that have just played, so the absent file is the only possible
    // cause of the refusal.
    HeadlessMatchSettings missing = arguments.Settings;
    missing.SetupFile = fixture_->temp / "no-such-setup.txt";
    try {
        (void)HeadlessMatchRunner(missing, content).Run();
        ADD_FAILURE() << "no error for a missing set-up file";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "Setup") << e.what();
    }
}

// The world of a planned match is made of the map the plan opened: the map
// is loaded, and its rules built, once a match (the set-up file's match
// above, whose world opens the map itself, plays the same match).
TEST_F(HeadlessMatches, APlannedMatchLoadsItsMapOnce) {
    auto content = fixture_->Load();
    HeadlessMatchSettings s;
    s.ContentFolder = fixture_->Package();
    s.GameSeed = 5;
    s.TickLimit = 1;
    // Capturing starts after the content is loaded and before the run, so only lines logged from
    // the match on are counted. One tick is enough, as the map is loaded before it.
    const ::Veltor::Testing::CapturedLog log;
    ASSERT_TRUE(HeadlessMatchRunner(s, content).Run().Succeeded());
    const std::vector<std::string> lines = log.Lines();
    // Only the end of the line is compared, because other text may stand before the message.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.ends_with(" Loading the map"); }),
              1);
}

TEST_F(HeadlessMatches, EqualSeedsGiveEqualHashesAndAnotherAiSeedAnotherCommandStream) {
    EXPECT_EQ(again_->TickHashes, first_->TickHashes);
    EXPECT_EQ(again_->OutcomeTick, first_->OutcomeTick);
    EXPECT_EQ(again_->CommandStreamHash, first_->CommandStreamHash);
    EXPECT_EQ(again_->CommandLog, first_->CommandLog);
    // Two recordings of one match are the same bytes, but for when they were made.
    EXPECT_EQ(WithoutWallClock(::Veltor::Testing::ReadFileText(*first_->ReplayFile)),
              WithoutWallClock(::Veltor::Testing::ReadFileText(*again_->ReplayFile)));

    // A different command stream alone would not show that the commands matter; the tick hashes
    // must differ too.
    EXPECT_NE(otherAi_->CommandStreamHash, first_->CommandStreamHash);
    EXPECT_NE(otherAi_->TickHashes, first_->TickHashes);
}

TEST_F(HeadlessMatches, TheReplayPlaysBackBitExactWithoutTheBots) {
    const HeadlessMatchResult& r = *replay_;
    // The message is evaluated only when the assertion fails, so DesyncFrame is read only for a
    // run that did not succeed.
    ASSERT_TRUE(r.Succeeded()) << *r.DesyncFrame;
    // The replay settings carry no seed of their own, so the equal hashes and commands have to
    // come from the recording.
    EXPECT_EQ(r.TickHashes, first_->TickHashes);
    EXPECT_EQ(r.FinalHash, first_->FinalHash);
    EXPECT_EQ(r.OutcomeTick, first_->OutcomeTick);
    EXPECT_EQ(r.CommandLog, first_->CommandLog);
    EXPECT_EQ(controlledInReplay_, 0);
    // The file tells what it holds, as the application's replay browser reads it.
    const std::optional<ReplayInfoBlock> info = ReplayInfoBlock::TryReadFromFile(*first_->ReplayFile);
    ASSERT_TRUE(info.has_value());
    EXPECT_NE(info->InfoText().find("Fixture Field"), std::string::npos) << info->InfoText();
}

TEST_F(HeadlessMatches, AReplayWhoseWorldDivergesFailsAndWritesTheDesyncReport) {
    // The first recorded sync value of the match, changed: the replaying
    // world computes another value for that frame.
    std::string bytes = ::Veltor::Testing::ReadFileText(*first_->ReplayFile);
    std::optional<int32_t> tamperedFrame;
    // Walks the file record by record: four bytes, a four-byte length at offset 4, then that many
    // bytes of data. A record at 0 with length 17 has its data at 8, and the next one starts at
    // 25. The loop ends at the first match, so just one value is changed.
    for (std::size_t at = 0; at + 8 <= bytes.size() && !tamperedFrame;) {
        auto int32At = [&](std::size_t p) {
            uint32_t v = 0;
            // Puts a little-endian number together from its highest byte down: 01 02 00 00 gives
            // 0x0201, or 513. The cast to an unsigned byte stops a char above 0x7F from being
            // sign-extended over the other bytes.
            for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[p + static_cast<std::size_t>(i)]);
            return static_cast<int32_t>(v);
        };
        const int32_t length = int32At(at + 4);
        // A negative length would turn into a huge unsigned step and send the walk to a wrong
        // position.
        ASSERT_GE(length, 0);
        const std::size_t data = at + 8;
        // In the record looked for, the frame number fills data bytes 0 to 3, the byte 0x65
        // follows at 4, and the value starts at 5.
        if (length == 17 && static_cast<uint8_t>(bytes[data + 4]) == 0x65) {
            // XOR with a non-zero mask changes the byte whatever it held, whereas writing a fixed
            // value could hit the one already there. The file keeps its length, so the records
            // after it still line up.
            bytes[data + 5] = static_cast<char>(bytes[data + 5] ^ 0x5A);
            tamperedFrame = int32At(data);
        }
        at = data + static_cast<std::size_t>(length);
    }
    ASSERT_TRUE(tamperedFrame.has_value());
    const fs::path tampered = fixture_->temp / "replays" / "tampered.vreplay";
    ::Veltor::Testing::WriteFileText(tampered, bytes);

    HeadlessMatchSettings r;
    r.ContentFolder = fixture_->Package();
    r.Mode = HeadlessMatchMode::Replay;
    r.ReplayFile = tampered;
    r.ReportFolder = fixture_->temp / "desync-reports";
    const HeadlessMatchResult result = HeadlessMatchRunner(r, fixture_->Load()).Run();
    EXPECT_FALSE(result.Succeeded());
    // The run must blame the very frame whose value was changed, not merely report some desync.
    EXPECT_EQ(result.DesyncFrame, tamperedFrame);
    ASSERT_TRUE(result.DesyncReport.has_value());
    EXPECT_EQ(result.DesyncReport->parent_path(), r.ReportFolder);
    EXPECT_FALSE(::Veltor::Testing::ReadFileText(*result.DesyncReport).empty());
    EXPECT_LT(result.Ticks, first_->Ticks);
}

TEST_F(HeadlessMatches, TwoLoopbackClientsOfTheGameHostStayInStep) {
    const HeadlessMatchResult& l = *loopback_;
    ASSERT_TRUE(l.Succeeded()) << *l.DesyncFrame;
    EXPECT_FALSE(fs::exists(fixture_->temp / "reports"));
    ASSERT_TRUE(l.OutcomeTick.has_value());
    EXPECT_TRUE(l.GameOver);
    ASSERT_EQ(l.TickHashes.size(), static_cast<std::size_t>(l.Ticks));
    // Both lists are compared whole, so a missing tick fails as well as a differing hash.
    EXPECT_EQ(l.ObserverHashes, l.TickHashes);
    for (const BotMatchCounters& bot : l.Bots) EXPECT_GT(bot.Commands, 0) << bot.Slot;
    // The first client's recording plays back like the local one.
    ASSERT_TRUE(l.ReplayFile.has_value());
    ASSERT_TRUE(loopbackReplay_->Succeeded());
    EXPECT_EQ(loopbackReplay_->TickHashes, l.TickHashes);
}

} // namespace HeadlessMatchRunnerTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace HeadlessMatchRunnerTests {

// Simulation that wrongly follows whoever views this machine's world: a
// synced value that is 1 while its participant is the viewer.
class ViewerProbe final : public Object, public TickingComponent, public SyncedComponent {
public:
    // In a loopback match the clients have different viewers, so for the same entity one computes
    // 1 and the other 0.
    void Tick(SimEntity& entity) override { Viewed = entity.World().ViewingParticipant() == entity.Owner() ? 1 : 0; }
    static const TypeInfo& StaticType() {
        // Registering Viewed as a synced field is what lets the differing value reach the desync
        // check. The description is built on the first call and then shared.
        static const TypeInfo& info = TypeInfo::Describe<ViewerProbe>("FixtureViewerProbe")
                                          .Interface<TickingComponent>()
                                          .Interface<SyncedComponent>()
                                          .Field("Viewed", &ViewerProbe::Viewed)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Viewed = 0;
};

class ViewerProbeConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<ViewerProbe>(); }
    static const TypeInfo& StaticType() {
        // The rules text in the test below names this component FixtureViewerProbe, without the
        // Config ending, so a change of the name has to be made in both places.
        static const TypeInfo& info =
            TypeInfo::Describe<ViewerProbeConfig>("FixtureViewerProbeConfig").Base<ComponentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Only the config is added, since the rules name it and its Create makes the probe. The usual
// fixture types are registered first, so the package's own rules still load.
void RegisterFixtureAndProbe(TypeRegistry& registry) {
    Testing::RegisterEngineCommonAndFixture(registry);
    registry.AddModule("Veltor.Mods.Common", [](TypeRegistry& r) { r.Add<ViewerProbeConfig>(); });
}

// Each loopback client views the match as another bot, as two players'
// machines do, so simulation that depends on the viewer is caught as a
// desync, and the same match viewed alike is not.
TEST(HeadlessLoopbackViewers, EachClientViewsAsAnotherBotSoViewerDependentSimulationDesyncs) {
    // A fixture of its own, because the test alters the package's rules.
    BotMatchFixture fixture;
    const std::filesystem::path rules = fixture.Package() / "rules" / "units.yaml";
    // The participants' entry is the last of the rules.
    ::Veltor::Testing::WriteFileText(rules, ::Veltor::Testing::ReadFileText(rules) + "    FixtureViewerProbe:\n");
    // Created after the probe has been appended to the rules and with the extended registration,
    // as the plain fixture content would not know the probe's type.
    auto content = std::make_shared<HeadlessMatchContent>(fixture.Package(), &RegisterFixtureAndProbe);
    HeadlessMatchSettings s;
    s.ContentFolder = fixture.Package();
    s.GameSeed = 5;
    s.TickLimit = 300;
    s.ReportFolder = fixture.temp / "reports";
    // The control run: the same rules and seed in a local match succeed, so the desync below comes
    // from the differing viewers and not from the probe's mere presence.
    const HeadlessMatchResult local = HeadlessMatchRunner(s, content).Run();
    EXPECT_TRUE(local.Succeeded());
    s.Mode = HeadlessMatchMode::Loopback;
    const HeadlessMatchResult loopback = HeadlessMatchRunner(s, content).Run();
    ASSERT_TRUE(loopback.DesyncFrame.has_value());
    // The probe's value differs from its first tick on, so the desync has to show within the first
    // frames, long before the limit of 300.
    EXPECT_LE(*loopback.DesyncFrame, 2);
}

// A loaded content plays the rules files as they were when its rules were
// last reloaded: a change, then a mistake, then the files as they were.
TEST(HeadlessContentRules, AReloadPlaysTheRulesFilesAsTheyAreNow) {
    BotMatchFixture fixture;
    const std::filesystem::path rules = fixture.Package() / "rules" / "units.yaml";
    // Kept as the base of both edits and for putting the file back at the end.
    const std::string shipped = ::Veltor::Testing::ReadFileText(rules);
    auto content = fixture.Load();
    HeadlessMatchSettings s;
    s.ContentFolder = fixture.Package();
    s.GameSeed = 5;
    s.TickLimit = 60;
    const HeadlessMatchResult first = HeadlessMatchRunner(s, content).Run();
    ASSERT_TRUE(first.Succeeded());

    // The bot module decides more often: another command stream.
    std::string quicker = shipped;
    const std::size_t interval = quicker.find("Interval: 7");
    // Without this check, a changed rules file would make replace throw on the missing position
    // instead of failing with a clear cause.
    ASSERT_NE(interval, std::string::npos);
    // 11 is the length of "Interval: 7"; only its first occurrence is replaced.
    quicker.replace(interval, 11, "Interval: 2");
    ::Veltor::Testing::WriteFileText(rules, quicker);
    content->ReloadRules();
    const HeadlessMatchResult changed = HeadlessMatchRunner(s, content).Run();
    ASSERT_TRUE(changed.Succeeded());
    EXPECT_NE(changed.CommandLog, first.CommandLog);

    ::Veltor::Testing::WriteFileText(rules, shipped + "Stray:\n    NoSuchComponent:\n");
    // The reload itself stands outside the expectation: it accepts the broken rules without
    // raising, and the error appears when a match is run with them.
    content->ReloadRules();
    EXPECT_THROW((void)HeadlessMatchRunner(s, content).Run(), Error);

    ::Veltor::Testing::WriteFileText(rules, shipped);
    // The same content object is used again after the failed run, so the comparison below also
    // shows that the error leaves nothing behind that changes a later match.
    content->ReloadRules();
    const HeadlessMatchResult again = HeadlessMatchRunner(s, content).Run();
    ASSERT_TRUE(again.Succeeded());
    EXPECT_EQ(again.TickHashes, first.TickHashes);
    EXPECT_EQ(again.CommandLog, first.CommandLog);
}

} // namespace HeadlessMatchRunnerTests
} // namespace Veltor::Common
