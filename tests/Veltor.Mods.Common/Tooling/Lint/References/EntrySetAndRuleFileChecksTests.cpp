// The entries a descriptor expects in the entry sets it names, and the
// inheritance written in the rule files.

#include "Veltor.Mods.Common/Tooling/Lint/References/EntrySetReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleFileReferenceCheck.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntryNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntrySetNameMarker.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleNameFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace EntrySetAndRuleFileChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::MemoryFileSystem;
using ::Veltor::Testing::LineHolds;
using ::Veltor::Testing::RuleNameRules;

// Test component whose two lists are tied together only by its markers: Sets holds entry set names
// and Entries the names expected inside those sets.
class SetUserConfig final : public ComponentConfig {
public:
    std::vector<std::string> Sets;
    std::vector<std::string> Entries;

    static const TypeInfo& StaticType() {
        using C = SetUserConfig;
        // A function-local static is built on the first call, and later calls return the same
        // description. The markers point at fields by text, so "Sets" and "Entries" must match the
        // names given to Field.
        static const TypeInfo& info = TypeInfo::Describe<C>("SetUserConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Sets", &C::Sets)
                                          .Field("Entries", &C::Entries)
                                          .Marker(EntrySetNameMarker{"Sets"})
                                          .Marker(EntryNameMarker{"Entries"})
                                          .Creatable();
        return info;
    }
    // Lets code that holds only a ComponentConfig pointer reach this class's own fields and
    // markers.
    const TypeInfo& Type() const override { return StaticType(); }
};

std::shared_ptr<ComponentConfig> Uses(std::vector<std::string> sets, std::vector<std::string> entries) {
    auto config = std::make_shared<SetUserConfig>();
    config->Sets = std::move(sets);
    config->Entries = std::move(entries);
    return config;
}

// Two sets with no entry in common, so an entry of one is missing from the other: 'red' is in
// colours but not in voices.
constexpr std::string_view EntrySets = "voices:\n    hello:\n    bye:\n"
                                       "colours:\n    red:\n";

TEST(EntrySetReferenceCheck, EveryNamedEntryMustBeInEveryNamedSet) {
    // The descriptor quiet names no set, so even "nope" is not reported. In tank the empty set
    // name and empty entry are passed over, "VOICES" finds voices, and only "Hello" fails. For
    // jeep, 'red' is in colours but is missed once for each of the two mentions of voices. That
    // makes 1 + 2 = 3 lines.
    auto rules = RuleNameRules({{"quiet", {Uses({}, {"hello", "nope"})}},
                                {"tank", {Uses({"VOICES", ""}, {"hello", "", "Hello"}), Uses({}, {"bye"})}},
                                {"jeep", {Uses({"voices", "colours", "voices"}, {"red"})}}},
                               {}, EntrySets);
    LintLines lines;
    EntrySetReferenceCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 3u) << ::testing::PrintToString(lines.Errors);
    // The set name is matched without regard to case but quoted as the configuration wrote it; the
    // entry name must match exactly.
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"tank", "'VOICES'", "'Hello'", "SetUserConfig"}));
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"jeep", "'voices'", "'red'"}));
    // The same line as the one before: a set named twice is checked twice, not merged.
    EXPECT_TRUE(LineHolds(lines.Errors[2], {"jeep", "'voices'", "'red'"}));

    LintLines asMap;
    EntrySetReferenceCheck check;
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    EXPECT_EQ(asMap.Errors, lines.Errors);

    // An unknown set ends the run after the reports made so far.
    LintLines unknown;
    // Descriptor a comes first and reports 'x' as missing from voices. Descriptor b then names the
    // undefined set music, which throws although b expects no entries at all.
    EXPECT_THROW(EntrySetReferenceCheck::Check(
                     unknown.OnError,
                     *RuleNameRules({{"a", {Uses({"voices"}, {"x"})}}, {"b", {Uses({"music"}, {})}}}, {}, EntrySets)),
                 KeyNotFoundError);
    // Lines go out through the callback as they are found, so the throw does not take back the one
    // already made for 'x'.
    EXPECT_EQ(unknown.Errors.size(), 1u);
}

// Parses text as if it came from the given file, so two calls with different names can stand for
// two rule files.
std::vector<TextEntry> Entries(std::string_view text, std::string_view file = "rules.yaml") {
    return ParseTextString(text, SharedText(std::string(file)), true);
}

TEST(RuleFileReferenceCheck, ValuesAreCollectedPerDefinitionAcrossFiles) {
    std::vector<TextEntry> entries = Entries("^base:\ntank:\n    Extends: ^base\n    Armour:\n        Extends: ^plate\n"
                                             "jeep:\n    Speed: 3\n");
    std::vector<TextEntry> more = Entries("tank:\n    Extends: ^wheels\n    Extends_b:\n", "more.yaml");
    // Both files go into one list, later file last; the index has to join the two tank blocks by
    // itself.
    entries.insert(entries.end(), more.begin(), more.end());
    const RuleFileReferenceCheck::KeyedValues index = RuleFileReferenceCheck::CollectionOf(entries);
    // Four top-level blocks give three definitions, because the second tank adds to the first.
    ASSERT_EQ(index.Count(), 3u);
    // A definition without parents still gets a key with an empty list. That is what tells a known
    // name such as ^base from an undefined one.
    EXPECT_TRUE(index.Get("^base").empty());
    EXPECT_TRUE(index.Get("jeep").empty());
    // The nested Extends under Armour counts for tank as well, values keep reading order across
    // the files, and the Extends_b line without a value adds nothing.
    EXPECT_EQ(index.Get("tank"), (std::vector<std::optional<std::string>>{"^base", "^plate", "^wheels"}));
}

TEST(RuleFileReferenceCheck, ValuesMustNameDefinitionsOnceEach) {
    LintLines lines;
    // tank has one good parent and one undefined one. jeep names ^base at its top and again under
    // Inner, which counts as a repeat within one definition; its last Extends has no value and
    // gives no line. Both tank and jeep inheriting ^base is no repeat.
    RuleFileReferenceCheck::CollectKeyedValues(
        lines.OnError, Entries("^base:\ntank:\n    Extends: ^base\n    Extends: ^gone\n"
                               "jeep:\n    Extends: ^base\n    Inner:\n        Extends: ^base\n    Extends:\n"));
    ASSERT_EQ(lines.Errors.size(), 2u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"tank", RuleFileReferenceCheck::UnknownParentLabel, "'^gone'"}));
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"jeep", RuleFileReferenceCheck::RepeatedParentLabel, "'^base'"}));

    LintLines none;
    // No entries at all is valid input and gives no report.
    RuleFileReferenceCheck::CollectKeyedValues(none.OnError, {});
    EXPECT_TRUE(none.Errors.empty());
}

TEST(RuleFileReferenceCheck, AFileThatDoesNotReadIsOneErrorAndTheOthersAreRead) {
    // Speed in bad.yaml is indented by eight spaces straight below a top-level key, two steps at
    // once, so the file does not parse. The parent that a.yaml needs is defined only in c.yaml,
    // the last file on the list.
    MemoryFileSystem files{
        {"a.yaml", "tank:\n    Extends: ^base\n"}, {"bad.yaml", "jeep:\n        Speed: 3\n"}, {"c.yaml", "^base:\n"}};
    std::vector<TextEntry> entries;
    LintLines lines;
    // Failures become report lines instead of exceptions, and the entries of the readable files
    // are added to the list passed in.
    RuleFileReferenceCheck::ReadRuleFiles(
        lines.OnError, files, std::vector<std::string>{"a.yaml", "bad.yaml", "missing.yaml", "c.yaml"}, entries);
    ASSERT_EQ(lines.Errors.size(), 2u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"bad.yaml"}));
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"missing.yaml"}));
    LintLines verified;
    RuleFileReferenceCheck::CollectKeyedValues(verified.OnError, entries);
    // Stays empty only if c.yaml was read after the two failures; otherwise ^base would be
    // reported as an unknown parent of tank.
    EXPECT_TRUE(verified.Errors.empty()) << ::testing::PrintToString(verified.Errors);
}

} // namespace EntrySetAndRuleFileChecksTests
} // namespace Veltor::Common
