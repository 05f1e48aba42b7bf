// The check that fields naming entity types, table C entries or table B1
// entries name ones the rule set defines.

#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceFieldCheck.h"

#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/EntityReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableB1ReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableCReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleNameFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ReferenceFieldCheckTests {

using ::Veltor::Testing::LineHolds;
using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::RuleNameRules;

// Names entity types in a list and in a dictionary's keys and values, and a
// sound that must be in both tables; Plain names things but is not marked.
class SpawnerConfig : public ComponentConfig {
public:
    std::vector<std::string> Spawns;
    OrderedMap<std::string, std::string> Upgrades;
    // Carries two markers, so one wrong value can give two lines, one for each table.
    std::string Sound;
    std::string Plain;

    static const TypeInfo& StaticType() {
        using C = SpawnerConfig;
        // The Sound markers stand before the Spawns and Upgrades ones, and table B1 before table
        // C. The reports below still follow the order of the fields and put table C first, so the
        // order of the Marker calls does not decide the order of the lines. The flags on Upgrades
        // ask for both the dictionary's keys and its values.
        static const TypeInfo& info =
            TypeInfo::Describe<C>("SpawnerConfig")
                .Base<ComponentConfig>()
                .Field("Spawns", &C::Spawns)
                .Field("Upgrades", &C::Upgrades)
                .Field("Sound", &C::Sound)
                .Field("Plain", &C::Plain)
                .Marker(TableB1ReferenceMarker{"Sound"})
                .Marker(TableCReferenceMarker{"Sound"})
                .Marker(EntityReferenceMarker{"Spawns"})
                .Marker(EntityReferenceMarker{"Upgrades", ReferenceKeys | ReferenceValuesOfEntries})
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Inherits the markers; its own field is listed before the inherited ones.
class HeavySpawnerConfig final : public SpawnerConfig {
public:
    std::string Escort;
    static const TypeInfo& StaticType() {
        using C = HeavySpawnerConfig;
        // The Base link is what brings in Spawns, Upgrades and Sound with their markers; none of
        // them is described again here.
        static const TypeInfo& info = TypeInfo::Describe<C>("HeavySpawnerConfig")
                                          .Base<SpawnerConfig>()
                                          .Field("Escort", &C::Escort)
                                          .Marker(EntityReferenceMarker{"Escort"})
                                          .Creatable();
        return info;
    }
    // Needed although the base class has one: without it an object of this class would present
    // itself as a SpawnerConfig, and Escort would not be seen.
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its default names match no definition in these tests, so a line about them would mean that
// unmarked fields are being read.
class UnmarkedConfig final : public ComponentConfig {
public:
    std::vector<std::string> Names{"nothing", "at all"};
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnmarkedConfig>("UnmarkedConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Names", &UnmarkedConfig::Names)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A marked number holds no names.
class CountedConfig final : public ComponentConfig {
public:
    // Undefined in the test that uses this class, so it yields one line before Count is reached.
    std::string Spawn = "boat";
    int32_t Count = 2;
    static const TypeInfo& StaticType() {
        using C = CountedConfig;
        // Spawn has to be described before Count: the test relies on the good field being checked
        // before the one that ends the run.
        static const TypeInfo& info = TypeInfo::Describe<C>("CountedConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Spawn", &C::Spawn)
                                          .Field("Count", &C::Count)
                                          .Marker(EntityReferenceMarker{"Spawn"})
                                          .Marker(TableCReferenceMarker{"Count"})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Upgrades maps one entity type to another, and both sides of a pair are references.
std::shared_ptr<SpawnerConfig> Spawner(std::vector<std::string> spawns, std::string sound,
                                       std::vector<std::pair<std::string, std::string>> upgrades = {}) {
    auto config = std::make_shared<SpawnerConfig>();
    config->Spawns = std::move(spawns);
    config->Sound = std::move(sound);
    // Set on purpose to a name no rule set here defines, so that reading the unmarked field would
    // add a line to the tests' counts.
    config->Plain = "undefined";
    for (auto& [from, to] : upgrades) config->Upgrades.Add(from, to);
    return config;
}

// Leaves Sound and Upgrades empty. Empty names are not looked up, so only Escort and Spawns can
// give lines.
std::shared_ptr<HeavySpawnerConfig> HeavySpawner(std::string escort, std::vector<std::string> spawns) {
    auto config = std::make_shared<HeavySpawnerConfig>();
    config->Escort = std::move(escort);
    config->Spawns = std::move(spawns);
    return config;
}

// Starts from fresh lines on each call, so results of separate rule sets never mix. An exception
// from the check passes through to the caller, and the lines gathered so far are lost with it.
std::vector<std::string> ErrorsOf(const RuleSet& rules) {
    LintLines lines;
    ReferenceFieldCheck::Check(lines.OnError, rules);
    return lines.Errors;
}

TEST(ReferenceFieldCheck, RulesWhoseReferencesAllResolveOrAreUnmarkedReportNothing) {
    // Handed to both table C and table B1, because a Sound must be found in each of them.
    const std::vector<std::string> voices{"voice"};
    // The jeep descriptor has no configurations; it must be accepted as well as the unmarked
    // fields of tank.
    auto unmarked = RuleNameRules({{"tank", {std::make_shared<UnmarkedConfig>()}}, {"jeep", {}}});
    EXPECT_TRUE(ErrorsOf(*unmarked).empty());

    // Here jeep exists only as a name to refer to, which is enough to resolve it. A descriptor may
    // also name itself, as tank does through Escort, and the empty item in Spawns is skipped.
    auto resolved = RuleNameRules(
        {{"tank", {Spawner({"jeep", ""}, "voice", {{"tank", "jeep"}}), HeavySpawner("tank", {})}}, {"jeep", {}}}, {},
        {}, {}, voices, voices);
    EXPECT_TRUE(ErrorsOf(*resolved).empty());
}

TEST(ReferenceFieldCheck, EveryMissingNameIsReportedOncePerMarkerInFieldAndMarkerOrder) {
    // First Spawner: 'Jeep' (wrong case) and 'boat' from the list, 'ship' and 'plane' from the
    // dictionary, 'horn' twice. The unmarked configuration gives nothing, the second Spawner gives
    // one line for 'voice', and jeep gives 'escort' and 'truck': 2 + 2 + 2 + 1 + 2 = 9.
    auto rules = RuleNameRules({{"tank",
                                 {Spawner({"jeep", "Jeep", "boat"}, "horn", {{"tank", "plane"}, {"ship", "jeep"}}),
                                  std::make_shared<UnmarkedConfig>(), Spawner({}, "voice")}},
                                {"jeep", {HeavySpawner("escort", {"truck"})}}},
                               {"horn"}, {}, {}, {"voice"}, {"tune"});
    const std::vector<std::string> errors = ErrorsOf(*rules);
    ASSERT_EQ(errors.size(), 9u) << ::testing::PrintToString(errors);
    // The line shows the type without its Config ending, followed by the field, then the
    // descriptor.
    EXPECT_TRUE(LineHolds(errors[0], {"entity type 'Jeep'", "Spawner.Spawns", "on tank"})) << errors[0];
    EXPECT_TRUE(LineHolds(errors[1], {"entity type 'boat'", "Spawner.Spawns"}));
    // The dictionary's keys, then its values.
    EXPECT_TRUE(LineHolds(errors[2], {"entity type 'ship'", "Spawner.Upgrades"}));
    // 'plane' belongs to the first pair and 'ship' to the second, so going pair by pair would have
    // put 'plane' first.
    EXPECT_TRUE(LineHolds(errors[3], {"entity type 'plane'", "Spawner.Upgrades"}));
    // Missing from both tables: once for each, table C first; table A does
    // not count.
    EXPECT_TRUE(LineHolds(errors[4], {"Table C", "'horn'", "Spawner.Sound", "on tank"})) << errors[4];
    EXPECT_TRUE(LineHolds(errors[5], {"Table B1", "'horn'", "Spawner.Sound", "on tank"})) << errors[5];
    // 'voice' is in table C but not in B1, so a half-resolved name gives just the line for the
    // table that lacks it.
    EXPECT_TRUE(LineHolds(errors[6], {"Table B1", "'voice'"}));
    // The derived class's field, then the inherited ones.
    EXPECT_TRUE(LineHolds(errors[7], {"entity type 'escort'", "HeavySpawner.Escort", "on jeep"})) << errors[7];
    EXPECT_TRUE(LineHolds(errors[8], {"entity type 'truck'", "HeavySpawner.Spawns", "on jeep"}));

    // One configuration alone gives its own lines.
    LintLines one;
    // The descriptor passed in serves a configuration built on the spot, not the one it holds.
    // 'tank' is added to the list to show that a defined name still gives no line here.
    ReferenceFieldCheck::CheckConfig(one.OnError, rules->Descriptors()["jeep"],
                                     *HeavySpawner("escort", {"truck", "tank"}), *rules);
    // Compared in full with the lines of the whole run, so the single form has to use the same
    // wording and order.
    EXPECT_EQ(one.Errors, (std::vector<std::string>{errors[7], errors[8]}));
}

TEST(ReferenceFieldCheck, TheRulesAndMapFormsReportAlike) {
    // Tables C and B1 are both empty, so 'horn' fails in each, and 'boat' adds a third line.
    auto rules = RuleNameRules({{"tank", {Spawner({"boat"}, "horn")}}});
    const std::vector<std::string> asRules = ErrorsOf(*rules);
    LintLines asMap;
    ReferenceFieldCheck check;
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    // Keeps the comparison below from passing on two empty lists.
    EXPECT_EQ(asRules.size(), 3u);
    EXPECT_EQ(asMap.Errors, asRules);
    EXPECT_TRUE(asMap.Warnings.empty());
}

TEST(ReferenceFieldCheck, AMarkedFieldThatHoldsNoNamesEndsTheRunWithTheKindsThatDo) {
    // The Spawner after the counted configuration has a bad name of its own, which would show up
    // as a second line if the run went on.
    auto rules = RuleNameRules({{"tank", {std::make_shared<CountedConfig>(), Spawner({"boat"}, "")}}});
    LintLines lines;
    try {
        ReferenceFieldCheck::Check(lines.OnError, *rules);
        // Reached only if nothing was thrown. It marks the test as failed and returns at once, so
        // the expectations after the catch block are not run.
        FAIL() << "a marked number was read as names";
    } catch (const InvalidCastError& error) {
        // The message has to name the field and list the four kinds of value that can hold names,
        // so that a modder or developer can see what to change.
        EXPECT_TRUE(LineHolds(error.what(), {"'Count'", "a text", "an optional text", "a list or set of texts",
                                             "a dictionary of texts to texts"}))
            << error.what();
    }
    // What came before the field is reported; nothing after it is checked.
    ASSERT_EQ(lines.Errors.size(), 1u);
    // Both configurations hold 'boat', so the field name is needed to show that the line comes
    // from the first one.
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"'boat'", "Counted.Spawn"}));
}

} // namespace ReferenceFieldCheckTests
} // namespace Veltor::Common
