// Sequences given explicit file names in place of the flags that built them,
// per tile set where they differ, with the shared names moved into the
// definitions' defaults; over a mod with three tile sets (sample, snow and
// urban, in that order).

#include "Veltor.Mods.Common/Migration/ResolvedSequencesHook.h"
#include "Veltor.Mods.Common/Migration/Rules/Derived/ExplicitVariantNamesRule.h"

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ExplicitVariantNamesRuleTests {

using Rule = ExplicitVariantNamesRule;

// Expected once per run when the manifest's settings section holds tables of its own. No section,
// an empty one and NoSuffix all leave it out.
const std::string SettingsMessage(Rule::SettingsMessage);
// The names arrive already joined, as in "TilesetCodes and TilesetExtensions", in the order in
// which the rule met the need for them.
std::string MissingMessage(std::string_view names) {
    return std::string(Rule::MissingHead) + std::string(names) + std::string(Rule::MissingTail);
}

// The tables the conversion and election cases share: snow and urban have
// one suffix, every tile set its own code.
constexpr const char* SharedSettings = "SequenceNameSettings:\n"
                                       "    Suffix: .img\n"
                                       "    TilesetExtensions:\n"
                                       "        sample: .sam\n"
                                       "        snow: .sno\n"
                                       "        urban: .sno\n"
                                       "    TilesetCodes:\n"
                                       "        sample: M\n"
                                       "        snow: S\n"
                                       "        urban: U\n";

// Works in two stages: the constructor extends the generated package once, and OpenMod then copies
// that package for each mod a test needs. Whatever a test changes in Package() has to be written
// before OpenMod, or the copy will not have it. MigrateSequences and ExpectCases act on the mod
// opened last.
class ExplicitVariantNamesRuleTest : public Testing::RuleMigrationFixture {
protected:
    ExplicitVariantNamesRuleTest() {
        // Two more tile sets after the sample's own.
        const std::string tileSet = ::Veltor::Testing::ReadFileText(Package() / "tilesets" / "sample.yaml");
        std::string manifest = ::Veltor::Testing::ReadFileText(Package() / "manifest.yaml");
        std::string lines;
        for (const char* id : {"snow", "urban"}) {
            std::string text = tileSet;
            // 17 is the length of "TileSetId: sample", so the id alone changes and the new tile
            // set is otherwise the same as the sample's.
            text.replace(text.find("TileSetId: sample"), 17, std::string("TileSetId: ") + id);
            ::Veltor::Testing::WriteFileText(Package() / "tilesets" / (std::string(id) + ".yaml"), text);
            lines += std::string("    tilesets/") + id + ".yaml\n";
        }
        const std::string list = "    tilesets/sample.yaml\n";
        // Goes straight after the sample's own line, which fixes the order sample, snow, urban.
        // The expected TilesetFilenames lists follow that order.
        manifest.insert(manifest.find(list) + list.size(), lines);
        ::Veltor::Testing::WriteFileText(Package() / "manifest.yaml", manifest);
    }

    // A copy of the generated mod under another package id, with the
    // settings section (none when empty) at the end of its manifest.
    Testing::SampleContentCopy& OpenMod(const std::string& id, std::string_view settings) {
        // Numbered by the mods opened so far, so two copies with the same id can exist side by
        // side: opening "sample" twice gives mods-0 and mods-1.
        const std::filesystem::path packages = temp_ / ("mods-" + std::to_string(mods_.size()));
        const std::filesystem::path package = packages / id;
        // The recursive copy creates the package directory itself but not its parent, so the
        // parent has to exist first.
        std::filesystem::create_directories(packages);
        std::filesystem::copy(Package(), package, std::filesystem::copy_options::recursive);
        std::string manifest = ::Veltor::Testing::ReadFileText(package / "manifest.yaml");
        const std::string maps = "sample|maps";
        // The map folder is addressed through the package id, so it has to follow the new one. For
        // the id "sample" this puts back the same text.
        manifest.replace(manifest.find(maps), maps.size(), id + "|maps");
        ::Veltor::Testing::WriteFileText(package / "manifest.yaml", manifest + std::string(settings));
        auto& mod = *mods_.emplace_back(std::make_unique<Testing::SampleContentCopy>());
        mod.Open(packages, id, nullptr);
        mod.utility->SetLineSink([](std::string_view) {});
        // Pushed together with mods_, so the last element of each belongs to the same mod;
        // MigrateSequences relies on that.
        sequencesOf_.push_back(package / SequencesFile);
        return mod;
    }

    struct Run {
        std::string sequences;
        std::vector<std::string> messages;
    };
    // The rule over the sequences of the mod opened last.
    Run MigrateSequences(MigrationRule& rule, std::string_view sequences) {
        // The file is overwritten at every call, so many cases can share one opened mod without
        // seeing each other's sequences.
        const std::filesystem::path file = sequencesOf_.back();
        ::Veltor::Testing::WriteFileText(file, std::string(sequences));
        MigrationFileSet files;
        Run run;
        run.messages = runner.MigrateModContent(*mods_.back()->content, rule, files, external);
        // Has to come before the file is read back, or the result would be compared without the
        // changes held in the file set. When the rule raises, this step is skipped.
        runner.SaveChangedFiles(files);
        run.sequences = ::Veltor::Testing::ReadFileText(file);
        return run;
    }

    struct Case {
        const char* label;
        const char* before;
        const char* after;
    };
    // Each case by a fresh rule over the mod opened last, with the shared
    // tables, which it names afterwards.
    void ExpectCases(std::span<const Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            const std::shared_ptr<MigrationRule> rule = MakeRule("ExplicitVariantNamesRule");
            ASSERT_NE(rule, nullptr);
            const Run run = MigrateSequences(*rule, c.before);
            EXPECT_EQ(run.sequences, c.after);
            // Exactly one message is expected for each case, even where the sequences stay as they
            // were, because the mod has tables in its manifest whether or not a case uses them.
            EXPECT_EQ(run.messages, std::vector<std::string>{std::string(Rule::SettingsMessage)});
        }
    }

    // Held through pointers so that the reference returned by OpenMod stays valid when the vector
    // grows.
    std::vector<std::unique_ptr<Testing::SampleContentCopy>> mods_;
    std::vector<std::filesystem::path> sequencesOf_;
};

// The base name is the entry's value, or the definition's key without one. UseTilesetCode replaces
// its second character, so NAME with code M gives NMME; UseTilesetExtension takes the tile set's
// suffix in place of .img; AddExtension: false leaves the suffix off, even beside
// UseTilesetExtension.
TEST_F(ExplicitVariantNamesRuleTest, EntriesTakeTheNamesTheirFlagsGave) {
    // With three tile sets, a name shared by two becomes the Filename and the odd one out is
    // listed. Suffixes .sam, .sno, .sno give Filename tank.sno and sample: tank.sam; when snow is
    // overridden to sample they become .sam, .sam, .sno, so tank.sam wins and urban is listed.
    const Case cases[] = {
        {"no flags: the key and the suffix", "tank:\n\tidle:\n", "tank:\n\tidle:\n\t\tFilename: tank.img\n"},
        {"the second character replaced by each tile set's code; all differ, so no Filename",
         "tank:\n\tidle: NAME\n\t\tUseTilesetCode: true\n",
         "tank:\n\tidle:\n\t\tTilesetFilenames:\n\t\t\tsample: NMME.img\n\t\t\tsnow: NSME.img\n\t\t\turban: NUME.img\n"},
        {"the code replaces a whole character, not a byte",
         "tank:\n\tidle: Ωμέγα\n\t\tUseTilesetCode: true\n\t\tAddExtension: false\n",
         "tank:\n\tidle:\n\t\tTilesetFilenames:\n\t\t\tsample: ΩMέγα\n\t\t\tsnow: ΩSέγα\n\t\t\turban: ΩUέγα\n"},
        {"p, q, q: q is the Filename and only p's tile set stays listed",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n",
         "tank:\n\tidle:\n\t\tFilename: tank.sno\n\t\tTilesetFilenames:\n\t\t\tsample: tank.sam\n"},
        {"a tile set takes another's suffix",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n\t\tTilesetOverrides:\n\t\t\tsnow: sample\n",
         "tank:\n\tidle:\n\t\tFilename: tank.sam\n\t\tTilesetFilenames:\n\t\t\turban: tank.sno\n"},
        {"one name everywhere leaves only the Filename",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n\t\tAddExtension: false\n",
         "tank:\n\tidle:\n\t\tFilename: tank\n"},
        {"a combined list: each part on its own, renamed 0, 1 and 2",
         "tank:\n\tidle:\n\t\tCombine:\n\t\t\ta:\n\t\t\tb: other\n\t\t\tc:\n\t\t\t\tAddExtension: false\n",
         "tank:\n\tidle:\n\t\tCombine:\n\t\t\t0:\n\t\t\t\tFilename: a.img\n\t\t\t1:\n\t\t\t\tFilename: other.img\n\t\t\t2:\n"
         "\t\t\t\tFilename: c\n"},
        {"an entry with a Filename keeps it and its flags",
         "tank:\n\tidle:\n\t\tFilename: x.png\n\t\tAddExtension: false\n",
         "tank:\n\tidle:\n\t\tFilename: x.png\n\t\tAddExtension: false\n"},
        {"a template's entries are left alone", "^base:\n\tidle:\n\t\tLength: 2\n", "^base:\n\tidle:\n\t\tLength: 2\n"},
    };
    OpenMod("sample", SharedSettings);
    ExpectCases(cases);
}

TEST_F(ExplicitVariantNamesRuleTest, TheTileSetsOfAnOldModWhoseOtherRulesDoNotLoadAreReadAlone) {
    // A component class of the older form, which no code module knows.
    ::Veltor::Testing::WriteFileText(Package() / RulesFile, "Truck:\n\tGatherer@ore:\n");
    // The extension flag makes this case depend on the tile sets: the split between tank.sno and
    // tank.sam can come out right only if all three were read.
    const Case cases[] = {
        {"a suffix per tile set", "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n",
         "tank:\n\tidle:\n\t\tFilename: tank.sno\n\t\tTilesetFilenames:\n\t\t\tsample: tank.sam\n"},
    };
    // Opened after the rules file was written, because OpenMod copies the package as it stands at
    // that moment.
    OpenMod("sample", SharedSettings);
    ExpectCases(cases);
}

TEST_F(ExplicitVariantNamesRuleTest, SharedNamesMoveIntoTheDefaults) {
    // In the case with both names in Defaults, an empty key in an entry cancels what it would
    // inherit. idle drops its repeated a.img but gets an empty TilesetFilenames, or it would take
    // b.img for snow. move drops the repeated list and keeps c.img. build is combined from parts
    // that name their own files, so it cancels both.
    const Case cases[] = {
        {"three share a name, one differs: the Defaults take it and the three drop it",
         "tank:\n\tidle:\n\tmove:\n\tdie:\n\t\tAddExtension: false\n\ticon:\n",
         "tank:\n\tDefaults:\n\t\tFilename: tank.img\n\tidle:\n\tmove:\n\tdie:\n\t\tFilename: tank\n\ticon:\n"},
        {"two and two: the first counted wins",
         "tank:\n\tidle:\n\tdie:\n\t\tAddExtension: false\n\tmove:\n\ticon:\n\t\tAddExtension: false\n",
         "tank:\n\tDefaults:\n\t\tFilename: tank.img\n\tidle:\n\tdie:\n\t\tFilename: tank\n\tmove:\n\ticon:\n\t\tFilename: "
         "tank\n"},
        {"an inherited entry takes a name; the new Defaults follow the parent and the empty place goes again",
         "^base:\n\tmake:\n\t\tLength: 3\ntank:\n\tExtends: ^base\n\tidle:\n",
         "^base:\n\tmake:\n\t\tLength: 3\ntank:\n\tExtends: ^base\n\tDefaults:\n\t\tFilename: tank.img\n\tidle:\n"},
        {"every name once: no Defaults; an inherited entry keeps the name it took; the template loses its flags",
         "^base:\n\tmake:\n\t\tAddExtension: false\ntank:\n\tExtends: ^base\n\tidle:\n",
         "^base:\n\tmake:\ntank:\n\tExtends: ^base\n\tidle:\n\t\tFilename: tank.img\n\tmake:\n"
         "\t\tFilename: tank\n"},
        {"own values count for themselves only", "tank:\n\tidle: a\n\tmove: a\n",
         "tank:\n\tidle:\n\t\tFilename: a.img\n\tmove:\n\t\tFilename: a.img\n"},
        {"Defaults with both names: no election, but repeats go and a combined entry overrides both",
         "tank:\n\tDefaults:\n\t\tFilename: a.img\n\t\tTilesetFilenames:\n\t\t\tsnow: b.img\n\tidle:\n\t\tFilename: a.img\n\t"
         "move:\n\t\tFilename: c.img\n\t\tTilesetFilenames:\n\t\t\tsnow: b.img\n\tbuild:\n\t\tCombine:\n\t\t\tpart:\n\t\t\t\t"
         "Filename: p.img\n",
         "tank:\n\tDefaults:\n\t\tFilename: a.img\n\t\tTilesetFilenames:\n\t\t\tsnow: b.img\n\tidle:\n\t\tTilesetFilenames:\n\t"
         "move:\n\t\tFilename: c.img\n\tbuild:\n\t\tFilename:\n\t\tTilesetFilenames:\n\t\tCombine:\n\t\t\tpart:\n\t\t\t\t"
         "Filename: p.img\n"},
        {"shared variants are elected as a whole",
         "tank:\n\tidle:\n\t\tUseTilesetCode: true\n\tmove:\n\t\tUseTilesetCode: true\n",
         "tank:\n\tDefaults:\n\t\tTilesetFilenames:\n\t\t\tsample: tMnk.img\n\t\t\tsnow: tSnk.img\n\t\t\turban: tUnk.img\n\t"
         "idle:\n\tmove:\n"},
        {"every entry names its own file: the Defaults' name and then the Defaults go",
         "tank:\n\tDefaults:\n\t\tFilename: a.img\n\tidle:\n\t\tFilename: b.img\n\tmove:\n\t\tFilename: c.img\n",
         "tank:\n\tidle:\n\t\tFilename: b.img\n\tmove:\n\t\tFilename: c.img\n"},
        {"current entries that take their file from the Defaults stay as they are",
         "^building:\n\tidle:\n\tmake:\n\t\tLength: 3\nhq:\n\tExtends: ^building\n\tDefaults:\n\t\tFilename: images/hq.png\n"
         "\tmarker:\n\t\tStart: 1\n",
         "^building:\n\tidle:\n\tmake:\n\t\tLength: 3\nhq:\n\tExtends: ^building\n\tDefaults:\n\t\tFilename: images/hq.png\n"
         "\tmarker:\n\t\tStart: 1\n"},
    };
    OpenMod("sample", SharedSettings);
    ExpectCases(cases);
}

// A needed table that cannot be found stops the conversion of the whole run, not just of the entry
// that asked: in the case without codes, icon has no flags and still gets no Filename. A flag set
// to false counts as a need too, as the last case shows with UseTilesetCode: false.
TEST_F(ExplicitVariantNamesRuleTest, TheSettingsComeFromTheManifestOrTheModsTables) {
    // In the second classic case the override sample: urban applies to code and suffix alike, so
    // sample and urban both give tunk.tem and share the Filename. The code for snow is the letter
    // a, which leaves tank as it is and gives tank.sno.
    const struct {
        const char* label;
        // The package id decides which built-in tables apply when the manifest's section is empty.
        std::string id;
        // Appended to the manifest as it is. An empty string adds no section, which is not the
        // same as a section with nothing in it: the first gives the built-in suffix .spr, the
        // second turns to the mod's own tables.
        const char* settings;
        const char* before;
        const char* after;
        std::vector<std::string> messages;
    } cases[] = {
        {"no settings: the built-in suffix",
         "sample",
         "",
         "tank:\n\tidle:\n",
         "tank:\n\tidle:\n\t\tFilename: tank.spr\n",
         {}},
        {"no suffix",
         "sample",
         "SequenceNameSettings: NoSuffix\n",
         "tank:\n\tidle:\n",
         "tank:\n\tidle:\n\t\tFilename: tank\n",
         {}},
        {"an empty section: the second classic mod's tables, and nothing to say afterwards",
         "second-classic",
         "SequenceNameSettings:\n",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n\t\tUseTilesetCode: true\n\t\tTilesetOverrides:\n\t\t\tsample: urban\n",
         "tank:\n\tidle:\n\t\tFilename: tunk.tem\n\t\tTilesetFilenames:\n\t\t\tsnow: tank.sno\n",
         {}},
        {"the manifest's extensions for the classic mod",
         "classic-rules",
         "SequenceNameSettings:\n    TilesetExtensions:\n        sample: .a\n        snow: .b\n        urban: .c\n",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n",
         "tank:\n\tidle:\n\t\tTilesetFilenames:\n\t\t\tsample: tank.a\n\t\t\tsnow: tank.b\n\t\t\turban: tank.c\n",
         {SettingsMessage}},
        {"the classic mod has no codes: said once, and no sequence changes",
         "classic-rules",
         "SequenceNameSettings:\n    TilesetExtensions:\n        sample: .a\n",
         "tank:\n\tidle:\n\t\tUseTilesetCode: true\n\tmove:\n\t\tUseTilesetCode: true\n\ticon:\n",
         "tank:\n\tidle:\n\t\tUseTilesetCode: true\n\tmove:\n\t\tUseTilesetCode: true\n\ticon:\n",
         {MissingMessage("TilesetCodes"), SettingsMessage}},
        {"both tables missing, named in the order they were met",
         "sample",
         "",
         "tank:\n\tidle:\n\t\tUseTilesetCode: false\n\tmove:\n\t\tUseTilesetExtension: true\n",
         "tank:\n\tidle:\n\t\tUseTilesetCode: false\n\tmove:\n\t\tUseTilesetExtension: true\n",
         {MissingMessage("TilesetCodes and TilesetExtensions")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs its own copy, since both the id and the settings belong to the package
        // and not to the rule.
        OpenMod(c.id, c.settings);
        const std::shared_ptr<MigrationRule> rule = MakeRule("ExplicitVariantNamesRule");
        ASSERT_NE(rule, nullptr);
        const Run run = MigrateSequences(*rule, c.before);
        EXPECT_EQ(run.sequences, c.after);
        EXPECT_EQ(run.messages, c.messages);
    }
}

TEST_F(ExplicitVariantNamesRuleTest, OneRuleObjectReadsEachContentsOwnSettings) {
    // Shared by both runs on purpose. If the tables or the note about an absent one stayed in the
    // rule, the second run would leave the sequences alone and repeat the first message.
    const std::shared_ptr<MigrationRule> rule = MakeRule("ExplicitVariantNamesRule");
    OpenMod("sample", "");
    EXPECT_EQ(MigrateSequences(*rule, "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n").messages,
              std::vector<std::string>{MissingMessage("TilesetExtensions")});
    // The same id as before but a different content, so settings remembered by package id would be
    // wrong here.
    OpenMod("sample", SharedSettings);
    const Run run = MigrateSequences(*rule, "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n");
    EXPECT_EQ(run.sequences, "tank:\n\tidle:\n\t\tFilename: tank.sno\n\t\tTilesetFilenames:\n\t\t\tsample: tank.sam\n");
    EXPECT_EQ(run.messages, std::vector<std::string>{SettingsMessage});
}

TEST_F(ExplicitVariantNamesRuleTest, WhatCannotBeConvertedRaisesBeforeAnythingChanges) {
    const struct {
        const char* label;
        const char* settings;
        const char* before;
        // Selects the expected error: KeyNotFoundError when a table lacks a tile set, otherwise
        // ArgumentOutOfRangeError for a base with no second character. Ω takes two bytes in UTF-8,
        // so the length has to be counted in characters for that case to raise.
        bool keyMissing;
    } cases[] = {
        {"a tile set without a code", "SequenceNameSettings:\n    TilesetCodes:\n        sample: M\n",
         "tank:\n\tidle:\n\t\tUseTilesetCode: true\n", true},
        {"a tile set without a suffix", "SequenceNameSettings:\n    TilesetExtensions:\n        snow: .s\n",
         "tank:\n\tidle:\n\t\tUseTilesetExtension: true\n", true},
        {"a base of one character with a code", SharedSettings, "tank:\n\tidle: Ω\n\t\tUseTilesetCode: true\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Testing::SampleContentCopy& mod = OpenMod("sample", c.settings);
        const std::shared_ptr<MigrationRule> made = MakeRule("ExplicitVariantNamesRule");
        // ConvertEntry is called on the concrete rule rather than through MigrationRule, so the
        // object is cast first; a null result ends the test.
        auto* rule = dynamic_cast<Rule*>(made.get());
        ASSERT_NE(rule, nullptr);
        // The runner is not used here, so the step that comes before the first entry is called by
        // hand, with the content whose settings the case is about.
        Drain(rule->BeforeMigration(*mod.content));
        // Takes the sequence entry out of its definition by value, so it outlives the parsed
        // temporary. The definition's key is no longer attached, which is why "tank" is passed
        // separately below.
        MutableTextEntry entry = ParseEntry(c.before).Node.Children.front();
        const std::string before = WriteEntry(entry);
        if (c.keyMissing)
            EXPECT_THROW(rule->ConvertEntry(*mod.content, entry, entry, "tank"), KeyNotFoundError);
        else
            EXPECT_THROW(rule->ConvertEntry(*mod.content, entry, entry, "tank"), ArgumentOutOfRangeError);
        // In the first case sample has its code and snow does not, so one name can be worked out
        // before the error. The entry must still be as it was, so the names for all tile sets have
        // to be known before it is edited.
        EXPECT_EQ(WriteEntry(entry), before);
    }
    const std::shared_ptr<MigrationRule> rule = MakeRule("ExplicitVariantNamesRule");
    const std::string bad = "tank:\n\tidle:\n\t\tAddExtension: maybe\n";
    // A whole run this time, with a flag value that is neither true nor false. The error leaves
    // MigrateSequences before the save, and the file still holds the text written at its start.
    EXPECT_THROW(MigrateSequences(*rule, bad), ContentError);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(sequencesOf_.back()), bad);
}

// Drives the rule by hand in stages: BeforeMigration, then a sequence node too early, then
// BeforeResolvedSequences with the merged list, then nodes again. A definition is converted only
// when the merged list held one with the same key.
TEST_F(ExplicitVariantNamesRuleTest, ADefinitionWithoutItsMergedCopyIsLeftAlone) {
    OpenMod("sample", SharedSettings);
    const std::shared_ptr<MigrationRule> rule = MakeRule("ExplicitVariantNamesRule");
    // BeforeResolvedSequences is called through the separate hook interface, so the rule is asked
    // for it by a cast.
    auto* hook = dynamic_cast<ResolvedSequencesHook*>(rule.get());
    ASSERT_NE(hook, nullptr);
    ContentContext& content = *mods_.back()->content;
    MutableTextEntry tank = ParseEntry("tank:\n\tidle:\n");
    Drain(rule->BeforeMigration(content));
    EXPECT_EQ(Drain(rule->MigrateSequenceNode(content, tank)), std::vector<std::string>{});
    EXPECT_EQ(WriteEntry(tank), "tank:\n\tidle:\n") << "the merged sequences were not read yet";

    // Holds truck but not tank, so one list serves both the definition without a merged copy and
    // the one that has it.
    std::vector<MutableTextEntry> merged{ParseEntry("truck:\n\tidle:\n")};
    EXPECT_EQ(Drain(hook->BeforeResolvedSequences(content, merged)), std::vector<std::string>{});
    // Empties the caller's list after the hook has run. A rule that had kept a reference to it
    // would now find truck without idle and could not give that entry its Filename.
    merged.front().Node.Children.clear();
    Drain(rule->MigrateSequenceNode(content, tank));
    EXPECT_EQ(WriteEntry(tank), "tank:\n\tidle:\n") << "no merged copy of that name";
    MutableTextEntry truck = ParseEntry("truck:\n\tidle:\n");
    Drain(rule->MigrateSequenceNode(content, truck));
    EXPECT_EQ(WriteEntry(truck), "truck:\n\tidle:\n\t\tFilename: truck.img\n")
        << "the copy is the rule's own, untouched by changes to the list it was made from";
}

} // namespace ExplicitVariantNamesRuleTests
} // namespace Veltor::Common
