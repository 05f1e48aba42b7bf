// The runner over a copy of the sample package: which entries a rule is
// given and in which order, which files it loads, leaves alone and writes.

#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"
#include "Veltor.Mods.Common/Migration/ResolvedSequencesHook.h"
#include "Veltor.Mods.Common/Migration/ResolvedWeaponsHook.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/FileText.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MigrationRunnerTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;
using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

// The prefix keeps the test's own entries apart from those the sample package brings, so the logs
// and counts below don't depend on what the sample holds. A template such as "^mig-base" starts
// with a caret and is not matched.
bool Ours(const MutableTextEntry& node) { return node.Key.View().starts_with("mig-"); }

// Says what it was given, in order; marks and reports the entries whose key
// starts with "mig-".
class RecordingRule : public MigrationRule,
                      public ResolvedEntityRulesHook,
                      public ResolvedWeaponsHook,
                      public ResolvedSequencesHook {
public:
    std::string Name() const override { return "recording"; }
    std::string Description() const override { return "Records what it is given."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }

    // A co_return without any co_yield still makes the body a coroutine, here one that yields no
    // message. The log entry is its only trace.
    Generator<std::string> BeforeMigration(ContentContext&) override {
        log.push_back("before");
        co_return;
    }
    Generator<std::string> AfterMigration(ContentContext&) override {
        log.push_back("after");
        co_return;
    }
    // Counts only the test's entries in the merged rules. "resolved 2" therefore means that two
    // "mig-" entries were merged, however many the sample adds.
    Generator<std::string> BeforeResolvedEntityRules(ContentContext&, std::vector<MutableTextEntry>& merged) override {
        const std::size_t ours = std::count_if(merged.begin(), merged.end(), Ours);
        log.push_back("resolved " + std::to_string(ours));
        co_return;
    }
    // Records only whether anything was merged, since the weapons are the sample's own and their
    // number doesn't matter here.
    Generator<std::string> BeforeResolvedWeapons(ContentContext&, std::vector<MutableTextEntry>& merged) override {
        log.push_back(merged.empty() ? "no weapons" : "weapons");
        co_return;
    }
    Generator<std::string> BeforeResolvedSequences(ContentContext&, std::vector<MutableTextEntry>& merged) override {
        log.push_back(merged.empty() ? "no sequences" : "sequences");
        co_return;
    }
    Generator<std::string> MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) override {
        return Visit("entity", node);
    }
    Generator<std::string> MigrateMapEntityNode(ContentContext&, MutableTextEntry& node) override {
        return Visit("placed", node);
    }

    // The kind is taken by value because this is a coroutine: the callers pass a temporary string
    // that is gone once they return, so a reference would dangle when the body runs. The node is a
    // reference on purpose, so that edits reach the caller's entry, which must outlive the
    // sequence.
    Generator<std::string> Visit(std::string kind, MutableTextEntry& node) {
        // Logged ahead of the filter below, so a keyless entry handed to the rule would show in
        // the log and fail the comparisons.
        if (!node.Key) log.push_back(kind + " without a key");
        // Placed entries pass whatever their key is, because the map's own placements, Start0 and
        // Start1, don't carry the prefix.
        if (!Ours(node) && kind != "placed") co_return;
        log.push_back(kind + " " + std::string(node.Key.View()));
        // Raised after the visit is logged but before the value is changed, so the entry that
        // fails stays unedited.
        if (failOn == node.Key.View()) throw InvalidOperationError("The rule gave up.");
        // The edit comes before the yield, so it is already in the tree when the runner receives
        // the message.
        MigrationNodeOps::SetValueText(node, SharedText("migrated"));
        co_yield "saw " + std::string(node.Key.View());
    }

    // Grows over all runs of one rule object and is never cleared, so a test that compares the
    // whole log needs a fresh rule.
    std::vector<std::string> log;
    // Compared with the whole key, so "mig-extra" stops a run at that one entry.
    std::string failOn;
};

// Counts our entries over one content's runs and says the count last.
class CountingRule : public MigrationRule {
public:
    std::string Name() const override { return "counting"; }
    std::string Description() const override { return "Counts."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }
    Generator<std::string> BeforeMigration(ContentContext& content) override {
        // Enter tells whether the run is for a content other than the last one. Resetting on every
        // run instead would lose the count that a mod run leaves for the map runs after it.
        if (identity_.Enter(content)) count_ = 0;
        co_return;
    }
    Generator<std::string> MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) override {
        count_ += Ours(node) ? 1 : 0;
        co_return;
    }
    // Yielded after all entries were visited, which makes the count the last message of the run.
    Generator<std::string> AfterMigration(ContentContext&) override { co_yield std::to_string(count_); }

private:
    MigrationContentIdentity identity_;
    int count_ = 0;
};

// Collects our keys and reports them last, emptying its list.
class CollectingRule : public MigrationRule {
public:
    std::string Name() const override { return "collecting"; }
    std::string Description() const override { return "Collects."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }
    Generator<std::string> MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) override {
        // Copies the key's text into a string, so the list doesn't depend on the entry once the
        // visit is over.
        if (Ours(node)) collected_.emplace_back(node.Key.View());
        co_return;
    }
    Generator<std::string> AfterMigration(ContentContext&) override {
        // The keys are taken out of the member before the first yield. The rule's list is thus
        // empty for the next run even if the caller stops reading the sequence halfway.
        std::vector<std::string> collected = std::move(collected_);
        collected_.clear();
        for (std::string& key : collected) co_yield std::move(key);
    }

private:
    std::vector<std::string> collected_;
};

// Overrides just the name, the description and the type, so every operation called on it is the
// default of the base class.
class BareRule final : public MigrationRule {
public:
    std::string Name() const override { return "bare"; }
    std::string Description() const override { return "Does nothing."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }
};

class MigrationRunnerTest : public SampleCommandFixture {
protected:
    // Runs before each test, as googletest builds a new fixture for every one. Tests can therefore
    // count on the unedited text of rules/extra.yaml.
    MigrationRunnerTest() {
        // A mod file no manifest list names, which two maps list; and one of
        // another package, which they list too.
        WriteFileText(Package() / "rules" / "extra.yaml", "# Ours.\n\nmig-extra:\n\tValue: 1\n");
        // Two maps list the same file so that a run over the mod has a duplicate to drop.
        for (const char* map : {"duel", "triad"}) {
            const fs::path file = Package() / "maps" / map / "map.txt";
            std::string text = ReadFileText(file);
            // A map without the section gets one at its end. In a map that has it, only the nine
            // characters of "Section1:" are replaced, so entries nested below the section stay
            // where they are.
            const std::size_t at = text.find("Section1:");
            if (at == std::string::npos)
                text += "\nSection1: sample|rules/extra.yaml, other|gone.yaml\n";
            else
                text.replace(at, 9, "Section1: sample|rules/extra.yaml, other|gone.yaml");
            WriteFileText(file, text);
        }
    }

    // A copy of the duel map whose rules section has an inline entry and
    // lists a file of its own, one of the mod and one nobody has.
    std::shared_ptr<WritableContentPackage> OwnMap(const char* sectionValue = "own.yaml, sample|rules/units.yaml") {
        // The default gives a section whose value lists two files and which has mig-inline as a
        // nested entry, so one node carries both listed files and inline rules.
        const std::string section = fmt::format("Section1: {}\n\tmig-inline:\n\t\tV: 1", sectionValue);
        // The text to replace must match, character for character, what the constructor wrote into
        // the duel map; change the two together.
        const fs::path folder =
            CopyDuelMap(temp_ / "own", std::vector<std::pair<std::string, std::string>>{
                                           {"Section1: sample|rules/extra.yaml, other|gone.yaml", section}});
        // Written into the copied folder before the package is opened from it below.
        WriteFileText(folder / "own.yaml", "mig-own:\n\tV: 2\n");
        // The cast gives null when the package found at the path can't be written, so callers that
        // use the map directly check it first.
        return std::dynamic_pointer_cast<WritableContentPackage>(
            RequireMapPackageAtPath(folder.string(), Content().FileSystem()));
    }

    // The lambda keeps this and reaches console only when a line is said. As console is declared
    // after the runner, it exists only once the fixture is built.
    MigrationRunner runner{[this](std::string_view line) { console.emplace_back(line); }};
    std::vector<std::string> console;
    // Receives the names of listed files that a run or a load leaves to another package.
    MigrationRunner::ExternalNames external;
};

// The mod run takes in files that only maps list, provided they belong to the mod.
TEST_F(MigrationRunnerTest, AModRunGivesEachMapListedModFileOnceAndLeavesOtherPackagesAlone) {
    RecordingRule rule;
    MigrationFileSet files;
    const std::vector<std::string> messages = runner.MigrateModContent(Content(), rule, files, external);
    // The merged rules hold none of our entries, as the manifest doesn't list rules/extra.yaml,
    // yet the file's entry is still migrated. It appears once although two maps list it.
    EXPECT_EQ(rule.log,
              (std::vector<std::string>{"before", "resolved 0", "entity mig-extra", "weapons", "sequences", "after"}));
    EXPECT_EQ(messages, std::vector<std::string>{"saw mig-extra"});
    // A file of another package is not loaded; only its name is handed back, and once for both
    // maps.
    EXPECT_EQ(external, (MigrationRunner::ExternalNames{"other|gone.yaml"}));
    // Every file the manifest lists was found in the package.
    EXPECT_EQ(console, std::vector<std::string>{});
    // The file set must hold the file once as well: two copies would be edited and saved apart
    // from each other.
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const MigrationFile& file) { return file.FileName == "rules/extra.yaml"; }),
              1);

    // The migrated value goes onto the key's own line, and the nested Value entry stays below it.
    runner.SaveChangedFiles(files);
    // Comments and blank lines are written back as they were.
    EXPECT_EQ(ReadFileText(Package() / "rules" / "extra.yaml"), "# Ours.\n\nmig-extra: migrated\n\tValue: 1\n");
    // What now is on disk is not written again.
    EXPECT_EQ(runner.SaveChangedFiles(files), 0);
}

// A map run covers the map's description and the files beside it, but not the mod's files.
TEST_F(MigrationRunnerTest, AMapRunMigratesPlacementsThenInlineEntriesThenListedFiles) {
    RecordingRule rule;
    MigrationFileSet files;
    const auto map = OwnMap();
    ASSERT_NE(map, nullptr);
    const std::vector<std::string> messages = runner.MigrateMapPackage(Content(), map, rule, files, external);
    // "resolved 2" counts mig-inline and mig-own, which are merged before either is migrated. The
    // weapon and sequence hooks leave no entry in this run.
    EXPECT_EQ(rule.log, (std::vector<std::string>{"before", "placed Start0", "placed Start1", "resolved 2",
                                                  "entity mig-inline", "entity mig-own", "after"}));
    // One message each for Start0, Start1, mig-inline and mig-own.
    EXPECT_EQ(messages.size(), 4u);
    // The mod's file is foreign to the map, so it is named here and not migrated.
    EXPECT_EQ(external, (MigrationRunner::ExternalNames{"sample|rules/units.yaml"}));

    // The two files are map.txt, which holds both the placements and the inline entry, and
    // own.yaml.
    EXPECT_EQ(runner.SaveChangedFiles(files), 2);
    const std::string description = ReadFileText(temp_ / "own" / "map.txt");
    // The leading tab shows that the inline entry was written back nested in its section.
    EXPECT_NE(description.find("\tmig-inline: migrated\n"), std::string::npos) << description;
    EXPECT_NE(description.find("\tStart0: migrated\n"), std::string::npos) << description;
    EXPECT_EQ(ReadFileText(temp_ / "own" / "own.yaml"), "mig-own: migrated\n\tV: 2\n");
}

TEST_F(MigrationRunnerTest, AMapSectionNamingMissingOrAlreadyMergedFilesIsResolvedWithEachFileOnce) {
    // A file the manifest lists gets a removal of an inherited property.
    WriteFileText(Package() / "rules" / "units.yaml",
                  ReadFileText(Package() / "rules" / "units.yaml") +
                      "\n^mig-base:\n\tA: 1\nmig-child:\n\tExtends: ^mig-base\n\t-A:\n\tB: 2\n");
    // The first value names a mod file that the manifest has already brought into the merge. The
    // second names two files that don't exist, one of the map and one of the mod.
    const char* const sections[] = {
        "own.yaml, sample|rules/units.yaml",
        "own.yaml, missing.yaml, sample|rules/nowhere.yaml",
    };
    for (const char* section : sections) {
        SCOPED_TRACE(section);
        // OwnMap copies into the same folder each time, so the copy of the previous pass has to go
        // first.
        fs::remove_all(temp_ / "own");
        RecordingRule rule;
        MigrationFileSet files;
        const auto map = OwnMap(section);
        ASSERT_NE(map, nullptr);
        runner.MigrateMapPackage(Content(), map, rule, files, external);
        // The three are mig-inline, mig-own and mig-child; ^mig-base doesn't match the prefix. The
        // count is the same for both sections because units.yaml comes in through the manifest
        // whether or not the map names it.
        EXPECT_EQ(rule.log, (std::vector<std::string>{"before", "placed Start0", "placed Start1", "resolved 3",
                                                      "entity mig-inline", "entity mig-own", "after"}));
    }
}

TEST_F(MigrationRunnerTest, ListedMapFilesAreLoadedFromTheMapOnly) {
    const auto map = OwnMap();
    // The section has a value but no nested entries, and the file of its own comes last, behind
    // two names that give no file.
    auto section = std::make_shared<MutableTextNode>(SharedText("missing.yaml, sample|rules/units.yaml, own.yaml"));
    const MigrationFileSet files = runner.LoadMapDefinitionFiles(Content(), map, section, external);
    // One for the section's inline entries, which get a place even when there are none, and one
    // for own.yaml.
    ASSERT_EQ(files.Size(), 2u);
    // A null package marks entries that belong to no file of their own, so saving passes them
    // over.
    EXPECT_EQ(files[0].Package, nullptr);
    // The addresses are compared, not the contents: the set shares the section's own list, so an
    // edit made through it lands in the map's description. A copy would lose the edit.
    EXPECT_EQ(&files[0].Entries(), &section->Children);
    EXPECT_EQ(files[1].FileName, "own.yaml");
    // The name of the mod's file is known; the missing one is dropped.
    EXPECT_EQ(external, (MigrationRunner::ExternalNames{"sample|rules/units.yaml"}));
}

TEST_F(MigrationRunnerTest, ARunThatRaisedHandsOutNoFiles) {
    RecordingRule rule;
    MigrationFileSet files;
    // A run that succeeds fills the set first, so that the failing run has something to clear.
    runner.MigrateModContent(Content(), rule, files, external);
    ASSERT_FALSE(files.Empty());
    rule.failOn = "mig-extra";
    // The error raised inside the rule's sequence passes through the runner to the caller.
    EXPECT_THROW(runner.MigrateModContent(Content(), rule, files, external), InvalidOperationError);
    EXPECT_TRUE(files.Empty());
    rule.failOn = "mig-inline";
    EXPECT_THROW(runner.MigrateMapPackage(Content(), OwnMap(), rule, files, external), InvalidOperationError);
    EXPECT_TRUE(files.Empty());
    EXPECT_EQ(runner.SaveChangedFiles(files), 0);
    // The first run changed this entry in memory, but nothing was saved, so the disk still has the
    // fixture's text.
    EXPECT_EQ(ReadFileText(Package() / "rules" / "extra.yaml"), "# Ours.\n\nmig-extra:\n\tValue: 1\n");
}

TEST_F(MigrationRunnerTest, ACollectingRuleRunTwiceReportsOnlyTheSecondRun) {
    CollectingRule rule;
    MigrationFileSet files;
    EXPECT_EQ(runner.MigrateModContent(Content(), rule, files, external), std::vector<std::string>{"mig-extra"});
    // Without the emptied list, mig-extra from the first run would come first here.
    EXPECT_EQ(runner.MigrateMapPackage(Content(), OwnMap(), rule, files, external),
              (std::vector<std::string>{"mig-inline", "mig-own"}));
}

TEST_F(MigrationRunnerTest, RuleStateLastsForOneContentsRunsAndStartsAfreshForAnother) {
    CountingRule rule;
    MigrationFileSet files;
    EXPECT_EQ(runner.MigrateModContent(Content(), rule, files, external), std::vector<std::string>{"1"});
    // The map run belongs to the same content, so its two entries add to the one of the mod run: 1
    // + 2 = 3.
    EXPECT_EQ(runner.MigrateMapPackage(Content(), OwnMap(), rule, files, external), std::vector<std::string>{"3"});

    // A second mod in the same process.
    const fs::path others = temp_ / "others";
    fs::create_directories(others);
    // The copy is taken after the constructor added rules/extra.yaml, so the second mod has one
    // entry of ours as well.
    fs::copy(Package(), others / "sample", fs::copy_options::recursive);
    Testing::SampleContentCopy second;
    second.Open(others, "sample", nullptr);
    EXPECT_EQ(runner.MigrateModContent(*second.content, rule, files, external), std::vector<std::string>{"1"});
    // Back at the first content the count is 1 and not 4, so only the content last entered is
    // remembered.
    EXPECT_EQ(runner.MigrateModContent(Content(), rule, files, external), std::vector<std::string>{"1"});
}

TEST_F(MigrationRunnerTest, DefaultOperationsYieldNothingAndChangeNothing) {
    BareRule rule;
    MutableTextEntry node(SharedText("Key"), SharedText("value"), SharedText());
    // A separate copy to compare with, since the operations get the node by reference and could
    // change it.
    const MutableTextEntry before = node;
    std::vector<Generator<std::string>> sequences;
    sequences.push_back(rule.BeforeMigration(Content()));
    sequences.push_back(rule.AfterMigration(Content()));
    // All these operations have one signature, so one list of member pointers can hold them, and a
    // call through such a pointer still picks an override if there is one.
    for (auto operation :
         {&MigrationRule::MigrateEntityRuleNode, &MigrationRule::MigrateWeaponNode, &MigrationRule::MigrateSequenceNode,
          &MigrationRule::MigrateListTwelveNode, &MigrationRule::MigrateLayoutNode, &MigrationRule::MigrateListFiveNode,
          &MigrationRule::MigrateMapEntityNode})
        sequences.push_back((rule.*operation)(Content(), node));
    // A sequence whose begin equals its end yields nothing.
    for (Generator<std::string>& sequence : sequences) EXPECT_TRUE(sequence.begin() == sequence.end());
    EXPECT_EQ(node, before);
    MigrationFileSet files;
    EXPECT_TRUE(runner.MigrateModContent(Content(), rule, files, external).empty());
}

TEST_F(MigrationRunnerTest, LayoutTreesAreWalkedPreOrderWithoutKeylessEntries) {
    std::vector<MutableTextEntry> parsed;
    // Other@X sits beside Children and not within it, so it tells a walk of the layout's children
    // from one over all nested entries.
    for (const TextEntry& entry : ParseTextString("Root@A:\n\tChildren:\n\t\tChild@B:\n\t\t\tChildren:\n"
                                                  "\t\t\t\tLeaf@C:\n\t\t# a note\n\t\tChild@D:\n\tOther@X:\n",
                                                  SharedText("layout.yaml"), false))
        parsed.push_back(MutableTextEntry::FromEntry(entry));
    // A keyless entry with children of its own: none of them is visited.
    MutableTextEntry keyless(SharedText(), SharedText(), std::vector<MutableTextEntry>{});
    keyless.Node.Children.push_back(MutableTextEntry(SharedText("Hidden@E"), SharedText(), SharedText()));
    // Placed last in the list that holds Child@B and Child@D, where the walk must pass it together
    // with Hidden@E.
    parsed[0].Node.FindEntry("Children")->Node.Children.push_back(std::move(keyless));

    MigrationFileSet files;
    files.Add({nullptr, "layout.yaml", std::make_shared<std::vector<MutableTextEntry>>(std::move(parsed))});
    std::vector<std::string> visited;
    // Notes the key when called and yields it too, so the visits and the messages can be compared.
    auto operation = [&](ContentContext&, MutableTextEntry& node) -> Generator<std::string> {
        visited.emplace_back(node.Key.View());
        co_yield std::string(node.Key.View());
    };
    std::vector<std::string> messages;
    for (const std::string& message : MigrationRunner::ApplyToLayoutTrees(Content(), files, operation))
        messages.push_back(message);
    // A parent comes before its children, and a subtree is finished before the next sibling:
    // Leaf@C precedes Child@D.
    EXPECT_EQ(visited, (std::vector<std::string>{"Root@A", "Child@B", "Leaf@C", "Child@D"}));
    EXPECT_EQ(messages, visited);
    // The top-level walk skips keyless entries too, and has nothing to do
    // without an operation.
    visited.clear();
    // The messages are dropped; the loop is there to run the sequence to its end.
    for (const std::string& message : MigrationRunner::ApplyToTopLevelNodes(Content(), files, operation))
        static_cast<void>(message);
    EXPECT_EQ(visited, std::vector<std::string>{"Root@A"});
    auto none = MigrationRunner::ApplyToTopLevelNodes(Content(), files, nullptr);
    EXPECT_TRUE(none.begin() == none.end());
}

TEST_F(MigrationRunnerTest, OnlyChangedFilesOfTheirOwnPackagesAreWritten) {
    auto package = std::make_shared<Veltor::Testing::MemoryPackage>(
        "memory",
        std::map<std::string, std::string>{{"same.yaml", "A: 1\n"}, {"changed.yaml", "A: 1\n"}, {"empty.yaml", ""}});
    // Gives each file a list of its own, parsed from text, so that its entries can equal or differ
    // from what the package holds.
    auto parse = [](std::string_view text) {
        auto entries = std::make_shared<std::vector<MutableTextEntry>>();
        for (const TextEntry& entry : ParseTextString(text, SharedText("x"), false))
            entries->push_back(MutableTextEntry::FromEntry(entry));
        return entries;
    };
    MigrationFileSet files;
    // Has the same text as the stored file, so it must not be written.
    files.Add({package, "same.yaml", parse("A: 1\n")});
    files.Add({package, "changed.yaml", parse("A: 2\n")});
    // The name points into another package, so it is not written even though a package is set, and
    // the console says so.
    files.Add({package, "other|changed.yaml", parse("A: 3\n")});
    // Without a package there is nowhere to write; this is passed over without a console line,
    // which is why just one is expected below.
    files.Add({nullptr, "inline.yaml", parse("A: 4\n")});
    // No entries: an empty file is as it was, not a line break.
    files.Add({package, "empty.yaml", parse("")});
    EXPECT_EQ(runner.SaveChangedFiles(files), 1);
    EXPECT_EQ(package->updates, std::vector<std::string>{"changed.yaml"});
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("other|changed.yaml"), std::string::npos) << console[0];
}

// A package whose writes fail, as a full disk's would.
class FailingPackage final : public WritableContentPackage {
public:
    std::string Name() const override { return "failing"; }
    std::vector<std::string> Contents() const override { return {"a.yaml"}; }
    // Reads give "A: 1" whatever the name, so an entry with another value counts as changed and a
    // write is tried.
    std::unique_ptr<Stream> GetStream(std::string_view) const override {
        return std::make_unique<MemoryStream>(std::vector<uint8_t>{'A', ':', ' ', '1', '\n'}, false);
    }
    bool Contains(std::string_view name) const override { return name == "a.yaml"; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Update(std::string_view, std::span<const uint8_t>) override { throw IoError("The disk is full."); }
    void Delete(std::string_view) override {}
    void Dispose() override {}
};

TEST_F(MigrationRunnerTest, AFailedWriteIsNotTakenForASavedFile) {
    auto entries = std::make_shared<std::vector<MutableTextEntry>>();
    // The value 2 differs from the stored 1; with equal text the save would skip the file and
    // never meet the error.
    entries->push_back(MutableTextEntry(SharedText("A"), SharedText("2"), SharedText()));
    MigrationFileSet files;
    files.Add({std::make_shared<FailingPackage>(), "a.yaml", entries});
    EXPECT_THROW(runner.SaveChangedFiles(files), IoError);
    // The edits are still there to save again.
    EXPECT_EQ(files[0].Entries().front().Node.Value, "2");
}

TEST_F(MigrationRunnerTest, FilesThatCannotBeWrittenAreSaidWithPrintableNames) {
    // The names go through the external filter first, and only what is left is loaded.
    const MigrationFileSet files = runner.LoadWritableTextFiles(
        Content(), MigrationRunner::SkipExternalFiles(Content(), {"rules/units.yaml", "no\x1b[2Jfile.yaml"}, external));
    ASSERT_EQ(files.Size(), 1u);
    EXPECT_EQ(files[0].FileName, "rules/units.yaml");
    ASSERT_EQ(console.size(), 1u);
    // The escape character is shown as a question mark, while the printable "[2J" after it stays.
    // Printed raw, the two together would clear many terminals.
    EXPECT_NE(console[0].find("no?[2Jfile.yaml"), std::string::npos) << console[0];
}

TEST_F(MigrationRunnerTest, SeparatorTextsAreNormalAndHaveAHyphenButNoSpace) {
    struct Case {
        const char* text;
        bool separator;
    };
    // The accented letter in composed form passes, while the same letter as an e with a combining
    // accent is not in normal form and fails. The last text is not valid UTF-8. A lone hyphen is
    // enough, and a space rules a text out even with a hyphen.
    const Case cases[] = {{"-", true},      {"a-b", true}, {"\xc3\xa9-", true}, {"e\xcc\x81-", false},
                          {"a - b", false}, {"ab", false}, {"", false},         {"\xff-", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runner.CheckSeparatorText(c.text), c.separator);
    }
    // Each text gets one console line, whether or not it is a separator.
    EXPECT_EQ(console.size(), std::size(cases));
    EXPECT_EQ(console[1], std::string("a-b") + std::string(MigrationRunner::SeparatorCheckSuffix));
}

} // namespace MigrationRunnerTests
} // namespace Veltor::Common
